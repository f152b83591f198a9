/*
 * Evaluates one two-input truth function picked by op; codes without a case, 0 included, return b
 * and ignore a.
 */
#include "engine/mod/logic/synth_dsp_mod_logical.h"

bool synth_dsp_mod_logical(uint8_t op, bool a, bool b) {
  switch (op) {
  case 1:
    return a || b;
  case 2:
    return a && b;
  case 3:
    return a != b;
  case 4:
    return !a || b;
  case 5:
    return !(a || b);
  case 6:
    return !(a && b);
  case 7:
    return a == b;
  case 8:
    return a && !b;
  default:
    return b;
  }
}

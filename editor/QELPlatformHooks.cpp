// The colour-scheme hooks for a system that reports no light or dark preference: automatic
// appearance is light.

#include "editor/QELColourScheme.h"

void QELOnLoad() {}

uint32_t QELSystemColourSchemeMode() {
  return 0;
}

bool QELSupportsSystemColourSchemeMode() {
  return false;
}

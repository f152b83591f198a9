#include "engine/mod/physics/synth_dsp_mod_spring_damper.h"

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

#include <iterator>

namespace {

// Listed tables, each with its last entry repeated for interpolation at the top position.
constexpr float stiffness[9] = {0.00001f, 0.0001f, 0.0005f, 0.001f, 0.0025f, 0.005f, 0.01f, 0.02f, 0.02f};
constexpr float damping[9] = {0.0f, 0.0001f, 0.001f, 0.005f, 0.01f, 0.025f, 0.1f, 0.15f, 0.15f};

} // namespace

void synth_dsp_mod_spring_damper::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_spring_damper_param;
  const synth_dsp_mod_slot s{p};
  const float x = s.source(b::input);
  // A new input source starts the spring at rest on it.
  const uint8_t byte = s.raw(b::input);
  if (byte != source && s.has_source(b::input)) {
    source = byte;
    position = previous_position = previous_input = x;
  }
  const float k =
      dsp_lut_interpolate(stiffness, std::size(stiffness), synth_dsp_mod_table_position(s.value(b::stiffness), 7.0f));
  const float d =
      dsp_lut_interpolate(damping, std::size(damping), synth_dsp_mod_table_position(s.value(b::damping), 6.0f));
  const float y = position + (1.0f - d) * ((position - previous_position) * 0.99548f + (previous_input - position) * k);
  previous_position = position;
  position = y;
  previous_input = x;
  p.out = dsp_clamp(y, 0.0f, 1.0f);
}

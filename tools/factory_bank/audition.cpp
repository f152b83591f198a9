/*
 * Renders patches through the engine block by block and measures the result in decibels. A held
 * render builds a fresh engine from a fixed seed, runs one discarded block, presses the notes and
 * collects stereo samples, which the measuring functions reduce to levels. One block counter
 * stamps both messages and blocks, so a message belongs to the block run next.
 */
#include "tools/factory_bank/audition.h"

#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace factory_bank {

namespace {

constexpr size_t block = synth_dsp_block_size;
constexpr double window_hop_ms = 10.0;
constexpr double silence_db = -300.0;

size_t samples_of(double ms) { return static_cast<size_t>(std::lround(ms * sample_rate / 1000.0)); }

} // namespace

// Amplitude 1 is 0 dB and 0.5 about -6.02. Zero gives silence_db instead of minus infinity, so
// callers can still subtract and compare levels.
double to_db(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : silence_db; }

namespace {

// Mean energy of the two channels, or of their difference from l0 and r0 when given, over the
// shortest length. 1.0 in one channel and silence in the other gives 0.5, about -3 dB. Empty audio
// gives 0.
double mean_square(const std::vector<float>& l, const std::vector<float>& r, const std::vector<float>* l0,
                   const std::vector<float>* r0) {
  const size_t n = std::min({l.size(), r.size(), l0 ? l0->size() : l.size(), r0 ? r0->size() : r.size()});
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double a = l[i] - (l0 ? (*l0)[i] : 0.0f), b = r[i] - (r0 ? (*r0)[i] : 0.0f);
    sum += 0.5 * (a * a + b * b);
  }
  return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

// The processor's rule with the global mode of a new instance (mono): polyphonic only when the
// patch's polyphony mode is "Polyphonic".
bool plays_polyphonic(const patch_t& patch) {
  // The byte may lie beyond the last value of the table, so it is checked before the lookup; such
  // a patch plays mono.
  const uint8_t mode = patch.data[metapatch_general_general_param::polyphony_mode];
  return mode < metapatch_type_polyphony_mode.value_count &&
         std::strcmp(metapatch_type_polyphony_mode.values[mode].key, "poly") == 0;
}

} // namespace

double rms_db(const stereo_t& audio) { return to_db(std::sqrt(mean_square(audio.left, audio.right, nullptr, nullptr))); }

double difference_db(const stereo_t& a, const stereo_t& b) {
  return to_db(std::sqrt(mean_square(a.left, a.right, &b.left, &b.right)));
}

namespace {

// Seeded before the voices are built: building them draws from the pool too, so a render would
// otherwise depend on whatever ran before it.
std::unique_ptr<synth_poly> seeded_poly(synth_mapping_t& mapping) {
  dsp_random_seed(audition_seed);
  return std::make_unique<synth_poly>(mapping);
}

} // namespace

audition_engine::audition_engine() : mapping_(synth_mapping_default()), poly_(seeded_poly(mapping_)) {
  poly_->set_polyphonic(false);
  poly_->set_polyphony(synth_poly::voice_count);
  poly_->set_master(static_cast<float>(default_master_volume) / 255.0f);
  poly_->set_tempo(default_tempo);
  poly_->set_limiter(false);
}

// The discarded block also sets the patch's polyphony mode before the notes arrive.
void audition_engine::start(const patch_t& patch, const std::vector<uint8_t>& notes, uint8_t velocity) {
  stereo_t silent;
  run(patch, 1, silent);
  for (const uint8_t note : notes)
    note_on(note, velocity);
}

void audition_engine::send(std::initializer_list<uint8_t> bytes) { poly_->process_midi(bytes.begin(), bytes.size(), now_); }

void audition_engine::run(const patch_t& patch, size_t blocks, stereo_t& out) {
  const dsp_denormal_guard denormals;
  float in_left[block]{}, in_right[block]{}, out_left[block], out_right[block];
  poly_->set_polyphonic(plays_polyphonic(patch));
  for (size_t b = 0; b < blocks; ++b) {
    poly_->process(patch.data, now_, static_cast<double>(now_), nullptr, 0, in_left, in_right, out_left, out_right);
    ++now_;
    out.left.insert(out.left.end(), out_left, out_left + block);
    out.right.insert(out.right.end(), out_right, out_right + block);
  }
}

stereo_t render_held(const patch_t& patch, const std::vector<uint8_t>& notes, uint8_t velocity, double hold_ms,
                     double length_ms) {
  audition_engine engine;
  engine.start(patch, notes, velocity);
  stereo_t out;
  // Milliseconds serve as block counts because a block lasts 1 ms. A hold of 500 and a length of
  // 2000 run 500 and then 1500 blocks; a length not above the hold leaves out the release.
  const auto hold_blocks = static_cast<size_t>(std::lround(hold_ms));
  engine.run(patch, hold_blocks, out);
  for (const uint8_t note : notes)
    engine.note_off(note);
  const auto length_blocks = static_cast<size_t>(std::lround(length_ms));
  if (length_blocks > hold_blocks)
    engine.run(patch, length_blocks - hold_blocks, out);
  return out;
}

level_t measure_level(const stereo_t& audio, double window_ms) {
  const size_t n = std::min(audio.left.size(), audio.right.size());
  // Prefix sums of the per-sample energy of both channels.
  std::vector<double> energy(n + 1, 0.0);
  double peak = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double l = audio.left[i], r = audio.right[i];
    energy[i + 1] = energy[i] + 0.5 * (l * l + r * r);
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
  }
  // A window longer than the audio shrinks to it. For empty audio it is 0, the loop is skipped and
  // both levels are silence_db.
  const size_t window = std::min(samples_of(window_ms), n);
  const size_t hop = samples_of(window_hop_ms);
  double loudest = 0.0;
  // Each window costs one subtraction of prefix sums. At 400 ms it spans 19200 samples and, over
  // one second of audio, starts at 0, 480 and so on up to 28800.
  for (size_t start = 0; window > 0 && start + window <= n; start += hop)
    loudest = std::max(loudest, (energy[start + window] - energy[start]) / static_cast<double>(window));
  return {to_db(std::sqrt(loudest)), to_db(peak)};
}

} // namespace factory_bank

#pragma once
// One direction of stereo sample-rate conversion over libsamplerate (medium-quality sinc).
//
// `setup` sizes every buffer for a largest input block and runs on the message thread; `process`
// runs on the audio thread and neither allocates nor blocks. Input the converter could not take in
// one call (its output buffer full) is kept and taken first by the next call, so no input frame
// is lost; the output buffers hold exactly the frames the converter produced.
//
// Silence costs nothing: once the converter has seen more silent frames than its filter spans,
// its output is exactly zero, so further silent blocks yield zeros at the ratio without running
// the filter, which then resumes from its all-silent history.

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

class samplerate_converter {
public:
  samplerate_converter();
  ~samplerate_converter();
  samplerate_converter(const samplerate_converter&) = delete;
  samplerate_converter& operator=(const samplerate_converter&) = delete;

  // Ratio toRate / fromRate. Buffers for blocks of up to maxFrames input frames; the converter is
  // primed with one such block of silence (its history is not reset, so a second setup continues
  // from the first). Returns the ratio.
  float setup(float fromRate, float toRate, uint64_t maxFrames);

  // Converts `frames` (at most maxFrames) stereo frames; the result lies in left() and right().
  // Returns the number of frames produced. At ratio 1 the input is only copied.
  uint64_t process(const float* left, const float* right, uint64_t frames);

  const float* left() const { return outLeft.data(); }
  const float* right() const { return outRight.data(); }
  uint64_t getMaxFrames() const { return maxFrames; }
  uint64_t getMaxOutFrames() const { return maxOutFrames; }
  bool isActive() const { return active; }

private:
  SRC_STATE* state = nullptr;
  float ratio = 1.0f;
  bool active = false;
  uint64_t maxFrames = 0;
  uint64_t maxOutFrames = 0;
  std::vector<float> interleavedIn;  // pending input frames first, then the new block
  std::vector<float> interleavedOut;
  std::vector<float> outLeft;
  std::vector<float> outRight;
  uint64_t pendingFrames = 0;        // input frames left over from the previous call
  uint64_t silentFrames = 0;         // trailing silent input frames the filter has seen
  double silentPosition = 0.0;       // output position within the frame while silence is skipped
};

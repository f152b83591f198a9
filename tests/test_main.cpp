#include "patch/dsp_denormals.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Tests run audio code exactly as the audio thread does: denormals flushed.
  dsp_denormal_guard denormals;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

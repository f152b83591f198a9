#pragma once
// The shared random pool (dsp_random) drawn from the framework's system random generator.
//
// Loading the plug-in code fills the pool once, before a processor can exist: 768 words, each the
// low half of one 64-bit draw, with the first word already taken, so the first dsp_random() call
// returns word 1. Later refills happen inside dsp_random() on whichever thread uses the pool up,
// the audio thread included. juce::Random::getSystemRandom() is one process-wide object without
// any guard, so the pool draws from its own juce::Random, seeded once from the system generator;
// dsp_random lets only one caller refill at a time, so that generator has one user at a time.

// Installs the generator and fills the pool; later calls do nothing. The load-time initialiser
// calls it, and the processor's constructor calls it too, which also keeps this unit linked.
void VelorRandomPoolInstall();

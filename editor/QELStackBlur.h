#pragma once
// Stack Blur (after Mario Klingemann's published algorithm): a blur whose kernel is a triangle of
// the given radius, run as a horizontal and then a vertical pass with a running sum, so its cost
// does not grow with the radius. Edges repeat the outermost pixel.

#include <juce_graphics/juce_graphics.h>

// Blurs `image` in place; radius 2..254 (other values are clamped to that range).
void GinApplyStackBlur(juce::Image& image, int radius);

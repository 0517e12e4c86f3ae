#pragma once
// Layouts measure in twips (1/1440 inch); widgets in device-independent pixels of a
// 96 DPI screen, 15 twips each. Qt scales those to the screen.

namespace runtimelang::forms::qt {

constexpr int kTwipsPerPixel = 15;

/// `twips` in device-independent pixels, rounded to the nearest.
constexpr int Pixels(int twips) {
  return (twips * 2 + (twips >= 0 ? kTwipsPerPixel : -kTwipsPerPixel)) / (2 * kTwipsPerPixel);
}

}  // namespace runtimelang::forms::qt

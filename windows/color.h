#pragma once
// Colours that a window gives its controls at run time: a red-green-blue colour, or a
// colour of the system's scheme, which the realisation takes from its palette.

#include <cstdint>

namespace runtimelang::forms {

struct Color {
  enum class System : std::uint8_t { None, ButtonFace, WindowText };

  System system = System::None;
  std::uint8_t red = 0, green = 0, blue = 0;

  static constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {System::None, red, green, blue};
  }
  static constexpr Color ButtonFace() { return {System::ButtonFace}; }
  static constexpr Color WindowText() { return {System::WindowText}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace runtimelang::forms

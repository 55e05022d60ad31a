#pragma once

#include <string>
#include <variant>

#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// What the player did to the window. Positions are on the virtual screen, and lie beyond it over the bars.
namespace WindowEvents {

struct PointerDown {
  Vec2 position{};
};
struct PointerMove {
  Vec2 position{};
};
struct PointerUp {
  Vec2 position{};
};
struct Wheel {
  Vec2 position{};
  // Up and right are positive.
  Vec2 notches{};
};
// Typed, pasted, or confirmed in the input method.
struct TextInput {
  std::string text;
};
// What the input method is still composing; it replaces the previous composition.
struct TextComposition {
  std::string text;
};
enum class Key { Backspace, Enter, Escape };
struct Pause {};
struct Resume {};
struct Quit {};

}  // namespace WindowEvents

using WindowEvent = std::variant<WindowEvents::PointerDown, WindowEvents::PointerMove, WindowEvents::PointerUp,
                                 WindowEvents::Wheel, WindowEvents::TextInput, WindowEvents::TextComposition,
                                 WindowEvents::Key, WindowEvents::Pause, WindowEvents::Resume, WindowEvents::Quit>;

}  // namespace Kelvo::Engine

#pragma once

namespace Kelvo::Engine {

// A component that holds off the taps of the hit areas on and below its node while they look ready, as a page that
// counts only the taps after its buttons have come in. A tap still reaches the area, whose owner ignores it.
struct ITapGate {
  virtual ~ITapGate() = default;
  virtual bool TakesTaps() const = 0;
};

}  // namespace Kelvo::Engine

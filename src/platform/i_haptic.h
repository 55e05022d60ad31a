/*
 * Declares the game's vibrations, from named ones without parameters to Custom, which takes a
 * length in milliseconds and an amplitude, together with the switch that turns them on and off.
 */
#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Services {

// Vibrations. None is played while disabled.
class IHaptic {
 public:
  virtual ~IHaptic() = default;

  virtual void Tap() = 0;
  virtual void ButtonClick() = 0;
  virtual void Success() = 0;
  virtual void Failure() = 0;
  virtual void Vibrate() = 0;
  virtual void Light() = 0;
  virtual void Medium() = 0;
  virtual void Heavy() = 0;
  virtual void Custom(int64_t milliseconds, int amplitude) = 0;

  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

}  // namespace Kelvo::Lumora::Services

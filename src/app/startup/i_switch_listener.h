#pragma once

namespace Kelvo::Lumora::App {

// A service of the process scope that has to start over after a soft restart. Binding it as this is enough.
class ISwitchListener {
 public:
  virtual ~ISwitchListener() = default;

  // The old scenes are gone, and the new ones not yet loaded.
  virtual void OnSwitched() = 0;
};

}  // namespace Kelvo::Lumora::App

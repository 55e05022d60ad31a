#pragma once

#include "platform/device.h"
#include "platform/i_haptic.h"

namespace Kelvo::Lumora::Services {

class Haptic final : public Object, public IHaptic {
 public:
  void Tap() override { Custom(TapHaptic.milliseconds, TapHaptic.amplitude); }
  void ButtonClick() override { Custom(ButtonClickHaptic.milliseconds, ButtonClickHaptic.amplitude); }
  void Success() override { Play(Pattern::Success); }
  void Failure() override { Play(Pattern::Failure); }
  void Vibrate() override { Play(Pattern::Vibrate); }
  void Light() override { Play(Pattern::Light); }
  void Medium() override { Play(Pattern::Medium); }
  void Heavy() override { Play(Pattern::Heavy); }
  void Custom(int64_t milliseconds, int amplitude) override {
    if (_isEnabled) _vibrator->Vibrate(milliseconds, amplitude);
  }

  void Enable() override { _isEnabled = true; }
  void Disable() override { _isEnabled = false; }

 private:
  using Pattern = Platform::IVibrator::Pattern;

  struct HapticEntry {
    int64_t milliseconds;
    int amplitude;
  };
  static constexpr HapticEntry TapHaptic{10, 130};
  static constexpr HapticEntry ButtonClickHaptic{7, 120};

  void Play(Pattern pattern) {
    if (_isEnabled) _vibrator->Play(pattern);
  }

  Inject<Platform::IVibrator> _vibrator{this};
  bool _isEnabled = true;
};

}  // namespace Kelvo::Lumora::Services

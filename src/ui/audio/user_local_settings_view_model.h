#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Popups {

// The player's switches on this device. Everything is on until it is switched off, and stays so for another player.
class UserLocalSettingsViewModel final : public Object {
 public:
  bool MusicEnabled() const { return IsOn(MusicKey); }
  bool SfxEnabled() const { return IsOn(SfxKey); }
  bool VibrationEnabled() const { return IsOn(VibrationKey); }
  void SetMusicEnabled(bool isOn) { Switch(MusicKey, isOn, MusicUpdated); }
  void SetSfxEnabled(bool isOn) { Switch(SfxKey, isOn, SfxUpdated); }
  void SetVibrationEnabled(bool isOn) { Switch(VibrationKey, isOn, VibrationUpdated); }

  // With whether the switch is now on.
  Event<bool> MusicUpdated;
  Event<bool> SfxUpdated;
  Event<bool> VibrationUpdated;

 private:
  // Each holds 1 while its switch is off.
  static constexpr const char* MusicKey = "Kelvo.Music";
  static constexpr const char* SfxKey = "Kelvo.Sfx";
  static constexpr const char* VibrationKey = "Kelvo.Vibration";

  bool IsOn(const char* key) const { return _persistence->GetInt(key) == 0; }
  void Switch(const char* key, bool isOn, const Event<bool>& updated) {
    if (isOn == IsOn(key)) return;
    _persistence->SetBool(key, !isOn, false);
    updated.Raise(isOn);
  }

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Popups

/*
 * Stores the chosen theme before asking the music switch, and starts themes and effects without
 * waiting for them, each under its own switch.
 */
#include "ui/audio/main_audio_controller.h"

#include "app/popups/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Ui {

void MainAudioController::PlayTheme(PmMusicType theme) {
  _lastTheme = theme;
  if (_localSettings->MusicEnabled()) _audio->PlayMusic({_themes->GetAudioItem(theme), /*loop=*/true}).RunSilent();
}

void MainAudioController::PlayEffect(PmSoundType effect) {
  if (_localSettings->SfxEnabled()) _audio->PlaySound(_sounds->GetAudioItem(effect)).RunSilent();
}

}  // namespace Kelvo::Lumora::Ui

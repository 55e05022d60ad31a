/*
 * Passes each call of the views straight on to the injected audio service. It holds no switch,
 * theme or clip itself, so what is heard is decided behind `IMainAudioService`.
 */
#pragma once

#include "ui/audio/i_main_audio_controller.h"
#include "ui/audio/main_audio_service.h"

namespace Kelvo::Lumora::Ui {

// What the views reach of the audio service.
class MainAudioController final : public Object, public IMainAudioController {
 public:
  void PlayMainThemeMusic() override { _mainAudioService->PlayMainThemeMusic(); }
  void PlayLevelTheme() override { _mainAudioService->PlayLevelThemeMusic(); }
  void PlayLastMusic() override { _mainAudioService->PlayLastMusic(); }
  void StopMusic() override { _mainAudioService->StopMusic(); }
  void PlayTileTap() override { _mainAudioService->PlayTileTap(); }
  void PlayTileMerge() override { _mainAudioService->PlayTileMerge(); }
  // These five do nothing by default in both interfaces. Without the overrides here, a sound that
  // the service gave to one of them would not be reached through this class.
  void PlayButtonClick() override { _mainAudioService->PlayButtonClick(); }
  void PlayTooltipOpen() override { _mainAudioService->PlayTooltipOpen(); }
  void PlayTooltipClose() override { _mainAudioService->PlayTooltipClose(); }
  void PlayMenuOpen() override { _mainAudioService->PlayMenuOpen(); }
  void PlayMenuHide() override { _mainAudioService->PlayMenuHide(); }

 private:
  Inject<IMainAudioService> _mainAudioService{this};
};

}  // namespace Kelvo::Lumora::Ui

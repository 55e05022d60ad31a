#pragma once

#include "foundation/net/i_network_checker.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::MainScene {

// A connection that the test sets, and no sound.
struct FakeDevice final : Object, INetworkChecker, Ui::IMainAudioController {
  void Init() override {}
  void UpdateToMaintenance() override {}
  NetworkStatus Status() const override { return status; }
  bool IsSlowConnection() const override { return false; }
  bool IsNotReachableToNetwork() const override { return false; }
  void PlayMainThemeMusic() override {}
  void PlayLevelTheme() override {}
  void PlayLastMusic() override {}
  void StopMusic() override {}
  void PlayTileTap() override {}
  void PlayTileMerge() override {}

  NetworkStatus status = NetworkStatus::Connected;
};

}  // namespace Kelvo::Lumora::MainScene

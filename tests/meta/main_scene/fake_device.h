/*
 * Replaces the audio, haptic and network interfaces for the main scene's tests. Most calls do
 * nothing; a test reads the tooltip counters and sets the connection through a plain field.
 */
#pragma once

#include "foundation/net/i_network_checker.h"
#include "platform/i_haptic.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::MainScene {

// No sound and no vibration; counts the tooltips that asked for their sounds.
struct SilentDevice : Object, Ui::IMainAudioController, Services::IHaptic {
  void PlayMainThemeMusic() override {}
  void PlayLevelTheme() override {}
  void PlayLastMusic() override {}
  void StopMusic() override {}
  void PlayTileTap() override {}
  void PlayTileMerge() override {}
  void PlayTooltipOpen() override { ++tooltipsOpened; }
  void PlayTooltipClose() override { ++tooltipsClosed; }
  void Tap() override {}
  void ButtonClick() override {}
  void Success() override {}
  void Failure() override {}
  void Vibrate() override {}
  void Light() override {}
  void Medium() override {}
  void Heavy() override {}
  void Custom(int64_t, int) override {}
  void Enable() override {}
  void Disable() override {}

  // The device never sets these back, so a test that looks at one step compares with the count
  // before it.
  int tooltipsOpened = 0;
  int tooltipsClosed = 0;
};

// A connection that the test sets, and no sound.
struct FakeDevice final : SilentDevice, INetworkChecker {
  void Init() override {}
  void UpdateToMaintenance() override {}
  // Follows the field below, while the two queries after it stay false whatever the status is.
  // Code that asks those instead will not notice a lost connection.
  NetworkStatus Status() const override { return status; }
  bool IsSlowConnection() const override { return false; }
  bool IsNotReachableToNetwork() const override { return false; }

  NetworkStatus status = NetworkStatus::Connected;
};

}  // namespace Kelvo::Lumora::MainScene

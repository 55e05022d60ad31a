#pragma once

#include "kit/header/game_header_settings.h"

namespace Kelvo::Lumora::MainScene {

// Spells out a header layout: `GameHeaderBuilder().Coin().CoinDrawOnTop().Build()`.
class GameHeaderBuilder {
 public:
  GameHeaderBuilder() = default;
  static GameHeaderBuilder FromSettings(GameHeaderSettings settings) { return GameHeaderBuilder(settings); }

  GameHeaderBuilder& Hammer() { return Set(_settings.enableHammer); }
  GameHeaderBuilder& Life() { return Set(_settings.enableLife); }
  GameHeaderBuilder& Coin() { return Set(_settings.enableCoin); }
  GameHeaderBuilder& Star() { return Set(_settings.enableStar); }
  GameHeaderBuilder& Settings() { return Set(_settings.enableSettings); }
  GameHeaderBuilder& Menu() { return Set(_settings.enableMainMenu); }
  GameHeaderBuilder& Exit() { return Set(_settings.enableExit); }
  GameHeaderBuilder& ExitRemove() { return Set(_settings.enableExit, false); }

  // These lift a counter above popups, but do not show it.
  GameHeaderBuilder& HammerDrawOnTop() { return Set(_settings.hammerDrawOnTop); }
  GameHeaderBuilder& LifeDrawOnTop() { return Set(_settings.lifeDrawOnTop); }
  GameHeaderBuilder& CoinDrawOnTop() { return Set(_settings.coinDrawOnTop); }
  GameHeaderBuilder& StarDrawOnTop() { return Set(_settings.starDrawOnTop); }

  // The home screen's: lives, coins, stars, and either the menu or the settings button.
  GameHeaderBuilder& ShowAll(bool withMenu) {
    return Life().Coin().Star().Set(_settings.enableMainMenu, withMenu).Set(_settings.enableSettings, !withMenu);
  }

  GameHeaderSettings Build() const { return _settings; }

 private:
  explicit GameHeaderBuilder(GameHeaderSettings settings) : _settings(settings) {}

  GameHeaderBuilder& Set(bool& flag, bool value = true) {
    flag = value;
    return *this;
  }

  GameHeaderSettings _settings;
};

}  // namespace Kelvo::Lumora::MainScene

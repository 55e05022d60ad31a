#pragma once

namespace Kelvo::Lumora::MainScene {

// Which parts of the header show, and which counters are drawn above popups. The default shows nothing.
struct GameHeaderSettings {
  bool operator==(const GameHeaderSettings&) const = default;

  bool enableHammer = false;
  bool enableLife = false;
  bool enableCoin = false;
  bool enableStar = false;
  bool enableSettings = false;
  bool enableExit = false;
  bool enableMainMenu = false;
  bool hammerDrawOnTop = false;
  bool lifeDrawOnTop = false;
  bool coinDrawOnTop = false;
  bool starDrawOnTop = false;
};

}  // namespace Kelvo::Lumora::MainScene

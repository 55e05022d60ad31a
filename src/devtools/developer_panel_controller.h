#pragma once

#include <optional>

#include "board/session/i_level_lifecycle.h"
#include "devtools/developer_panel_popup.h"
#include "engine/core.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/league/model/league_multiplier_view_data.h"
#include "meta/main_scene/i_icons_panel_controller.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Input;
class Settings;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Devtools {

class CarRaceCheatCommand;
class CardPackDebugger;
class CardRewardDebugger;
class ChestAnimationDebugger;
class LeaderboardCheatPanel;

// Opens the testers' panel from the button that it puts at the town's edge, and does what is chosen there: grants a
// card of a chosen book, pays test books and plays their completion, plays a test book's completion alone, flies in or
// opens a test pack of a chosen type, plays the opening of three test packs and of the four test chests from where
// each was pressed, chooses the league of the panel's league cheats (which change its local score and fill its group
// themselves), fills a chosen stars board with as many of the server's made-up players as typed, moves the bots
// of the running race on, moves the game's clock ahead, which the local server runs on (also across a relaunch), and
// lays out the endless offer's cell rewards. Its button comes and goes with the town's icons, and stays away while a
// level is on, whose board it would cover.
class DeveloperPanelController final : public Object,
                                       public IInitializable,
                                       public MainScene::IIconsPanelPart,
                                       public Game::ILevelLifecycle {
 public:
  static constexpr int BookCount = 12;
  static constexpr int RaceBotPoints = 5;

  explicit DeveloperPanelController(Ref<Node> overlay) : _overlay(std::move(overlay)) {}

  void Initialize() override;
  Task<> Open();
  Task<> Show(float duration) override;
  Task<> Hide(float duration) override;

  std::string_view LifecycleName() const override { return "DeveloperPanel"; }
  void OnPrepareLevel() override;
  Task<> OnBackInTown() override;

 private:
  void OnChosen(DeveloperAction action);
  void Refresh();
  // The chosen type, or a random one.
  Shop::CardPackType PackType() const;
  Task<> AfterDismissal(DeveloperAction action);

  Ref<Node> _overlay;
  Ref<Button> _button;
  Inject<IQueueController> _queue{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<Settings> _settings{this};
  Inject<Input> _input{this};
  Inject<CardPackDebugger> _packs{this};
  Inject<CardRewardDebugger> _cardRewards{this};
  Inject<ChestAnimationDebugger> _chests{this};
  Inject<LeaderboardCheatPanel> _stars{this};
  Inject<CarRaceCheatCommand> _race{this};
  Weak<DeveloperPanelPopup> _popup;
  // From the tap that asks for the panel until it has gone, also while it waits in the queue.
  bool _isOpen = false;
  int _book = 1;
  int _card = 1;
  // Random first, then each type of pack.
  int _packType = 0;
  // The league of the panel's league cheats, kept from one opening to the next.
  League::LeagueType _leagueType = League::LeagueType::DefaultLeague;
  // By the board type's value, from "None", which fills nothing.
  int _starsBoard = 0;
  // Where the pointer pressed the chest that opens once the panel has gone.
  Vec2 _chestFrom{0, 0};
  bool _inLevel = false;
  bool _iconsShown = false;
  std::optional<DeveloperAction> _afterDismissal;
};

}  // namespace Kelvo::Lumora::Devtools

#include "tools/drive/autoplayer.h"

#include <fmt/format.h>

#include <iterator>

#include "app/player/player_model.h"
#include "board/blockers/core_blockers_controller.h"
#include "board/core/board_core.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/cell_view.h"
#include "board/presentation/views/grid_view.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "meta/duel/scene/duel_scene_controller.h"
#include "ui/panels/scene_loader.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora;

constexpr float SecondsPerMove = 0.3f;
// With nothing to press for so long, the screen is taken to be waiting for a tap anywhere.
constexpr float SecondsUntilBlindTap = 3;
constexpr float SecondsPerLevelAtMost = 1800;
constexpr int HammersWorthBuilding = 5;
constexpr Vec2 EmptySpot{0, 760};
// The button that answers each popup of the ladybug's tutorial.
constexpr const char* LadyBugTutorialContinue = "LadyBugTutorialView/Bubble/Continue";

}  // namespace

Scope& Autoplayer::SceneScope(std::string_view name) const {
  const auto& scenes = _driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>();
  if (!_host.RunUntil([&] { return scenes.FindScene(name) != nullptr; }, Driver::Patience)) {
    throw std::runtime_error(fmt::format("The scene {} is not loaded.", name));
  }
  return scenes.FindScene(name)->GetScope();
}

Scope& Autoplayer::BoardScope() const {
  // During a duel the player's board is the one in play; it lives in a scope of its own below the duel's scene.
  const auto& scenes = _driver.GetRuntime().ProcessScope().Resolve<Ui::SceneLoader>();
  if (const Scene* duel = scenes.FindScene("Duel")) {
    if (auto* controller = duel->GetScope().Find<Duel::DuelSceneController>()) {
      if (Scope* board = controller->PlayerBoardScope()) return *board;
    }
  }
  return SceneScope("Game");
}

const BoardCore& Autoplayer::Board() const { return BoardScope().Resolve<BoardCore>(); }

Node& Autoplayer::CellNode(int cellId) const {
  return BoardScope().Resolve<Game::GridView>().GetCellView(cellId).GetNode();
}

std::vector<int> Autoplayer::TappableCells() const {
  const BoardCore& board = Board();
  std::vector<int> cells;
  if (!board.state->IsInProgress() || !board.interaction->GetBlockers().empty()) return cells;
  for (const auto& [id, view] : BoardScope().Resolve<Game::GridView>().cellViews) {
    const Game::CellModel* cell = board.level->FindCell(id);
    if (cell && board.blockers->CanTap(*cell) && _host.IsTappable(view->GetNode())) cells.push_back(id);
  }
  std::ranges::sort(cells);
  return cells;
}

Solution Autoplayer::LoadSolution(const AssetStore& assets, const std::string& levelId) {
  for (const std::string& key : assets.Keys("solutions")) {
    std::istringstream lines(assets.LoadText(key));
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with(levelId + " ")) continue;
      std::istringstream taps(line.substr(levelId.size()));
      return {std::istream_iterator<int>(taps), {}};
    }
  }
  return {};
}

std::optional<int> Autoplayer::Choose(Style style, const std::vector<int>& tappable) {
  const BoardCore& board = Board();
  if (style == Style::Losing) return ChooseLosing(board, tappable);
  if (style == Style::Solution && std::exchange(_generation, board.level->Generation()) != board.level->Generation()) {
    _remaining = LoadSolution(_driver.GetRuntime().ProcessScope().Resolve<AssetStore>(), board.level->LevelId());
  }
  Solution remaining = _remaining;
  const std::optional<int> planned = ChooseFromSolution(board, remaining);
  return planned ? planned : ChooseSimply(board, _random);
}

bool Autoplayer::Move(Style style) {
  const std::vector<int> tappable = TappableCells();
  if (tappable.empty()) return false;
  std::optional<int> cell = Choose(style, tappable);
  if (!cell) return false;
  if (std::ranges::count(tappable, *cell) == 0) {
    // Either the tile is not there yet, or a tutorial leaves no choice.
    if (_host.RunUntil([&] { return _host.IsTappable(CellNode(*cell)); }, SecondsPerMove)) return true;
    cell = tappable.front();
  }

  _host.Tap(CellNode(*cell).WorldPosition());
  if (const auto done = std::ranges::find(_remaining, *cell); done != _remaining.end()) _remaining.erase(done);
  _host.RunFor(SecondsPerMove);
  return true;
}

void Autoplayer::TapCell(int cellId) {
  if (!_host.RunUntil([&] { return std::ranges::count(TappableCells(), cellId) > 0; }, Driver::Patience)) {
    throw std::runtime_error(fmt::format("Cell {} cannot be tapped.", cellId));
  }
  _host.Tap(CellNode(cellId).WorldPosition());
}

bool Autoplayer::FinishLevel(Style style) {
  const auto& state = *Board().state;
  bool hasMoved = false;
  do {
    // The ladybug's tutorial holds the board until its popups are answered.
    const auto moveOrEnd = [&] {
      return (hasMoved && !state.IsInProgress()) || PressAny({LadyBugTutorialContinue}) || Move(style);
    };
    if (!_host.RunUntil(moveOrEnd, Driver::Patience)) throw std::runtime_error("The board takes no taps.");
    hasMoved = true;
  } while (state.IsInProgress());
  return state.IsWin();
}

bool Autoplayer::PressAny(std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    const Node* node = _host.FindVisible(path);
    if (!node || !_host.IsTappable(*node)) continue;
    _host.Tap(node->WorldRect().Center());
    _host.RunFor(SecondsPerMove);
    return true;
  }
  return false;
}

// Through the profile's avatars to the shop of bundles and back, as the tutorial points.
bool Autoplayer::FollowProfileTutorial() {
  if (PressAny({"DetailsTooltip/Continue", "BrowseTooltip/Continue"})) return true;
  if (_host.FindVisible("ProfileButtonTooltip") && PressAny({"MainMenuView/Profile"})) return true;
  if (_host.FindVisible("AddMoreTooltip") && PressAny({"PlayerProfilePopup/AddMore"})) return true;
  return PressAny({"ShopAvatars/Back"});
}

// From the star counter through the stars popup into the leaderboard, and out again, as the tutorial points.
bool Autoplayer::FollowLeaderboardTutorial() {
  if (_host.FindVisible("StarButtonTooltip") && PressAny({"Stars/Parent"})) return true;
  if (_host.FindVisible("LeaderboardButtonArrow") && PressAny({"StarsPopup/Leaderboard"})) return true;
  if (PressAny({"LeaderboardTooltip/GotIt"})) return true;
  return _host.FindVisible("LeaderboardScene") && PressAny({"Header/Dismiss"});
}

// From the unlock popup through the footer's button into the collection, its info page and first book, and out again.
bool Autoplayer::FollowCardCollectionTutorial() {
  if (PressAny({"CardCollectionUnlockedPopup/Dismiss", "InfoStep/Info", "Info/Back", "CollectAllTooltip/Continue"})) {
    return true;
  }
  if (_host.FindVisible("IconArrow") && PressAny({"CardCollectionIcon/Button"})) return true;
  if (_host.FindVisible("HighlightStep/Tooltip") && PressAny({"Cover"})) return true;
  return !_host.FindVisible("CollectAllTooltip") && PressAny({"CardPage/Back", "Bookshelf/Exit"});
}

bool Autoplayer::ActInTown() {
  const auto& player = SceneScope("Root").Resolve<Player::PlayerModel>();
  if (_host.FindVisible("GetHammersPopup")) _hammersAfterBuilding = player.Hammer();
  if (_host.FindVisible("GetLivesPopup")) _driver.GetRuntime().GetWallClock().Advance(std::chrono::hours(1));
  if (FollowProfileTutorial() || FollowLeaderboardTutorial() || FollowCardCollectionTutorial()) return true;
  // A new season's road opens by itself in the town; the pass that its first close offers is a popup. An ended
  // season's road opens so too, and closes only once what it still holds is collected. A won race opens on its cup,
  // and a lost knights' challenge tells so, each until it is taken. The ladybug bar's step celebrates until a tap, as
  // do the chest and the cards that it opens.
  if (PressAny({"PopupCanvas/Close", "PopupCanvas/Continue", "CloseShop", "JourneyInfoPopup/Close",
                "Journey/Header/Close", "Journey/Footer/CollectAll", "Track/Collect",
                "KnightsChallengeResultPopup/Lost/Continue", "LadyBugRewardAnimationView/Celebration/TapArea",
                "ChestAnimation/Shield", "CardPackAnimation/Shield"})) {
    return true;
  }

  const bool wantsToBuild = player.Hammer() >= _hammersAfterBuilding + HammersWorthBuilding;
  if (wantsToBuild || _host.FindVisible("HammerTooltip") || _host.FindVisible("BuildTooltip")) {
    if (PressAny(
            {"Item0/Upgrade", "Item1/Upgrade", "Item2/Upgrade", "Item3/Upgrade", "Item4/Upgrade", "BuildButton"})) {
      return true;
    }
  }
  _hammersAfterBuilding = std::min<int>(_hammersAfterBuilding, player.Hammer());
  return PressAny({"BackButton", "PlayButton"});
}

void Autoplayer::Play(int levelCount) {
  const auto level = [&] { return SceneScope("Root").Resolve<Player::PlayerModel>().NextLevel(); };
  int idleSteps = 0;
  for (int left = levelCount; left > 0; --left) {
    const int current = level();
    for (float seconds = 0; level() == current; seconds += SecondsPerMove) {
      if (seconds > SecondsPerLevelAtMost) throw std::runtime_error(fmt::format("Level {} does not get won.", current));
      // A web page that a careless tap opened covers everything until it is closed.
      const bool acted =
          PressAny({"PlatformSheet/Skip", "PlatformSheet/WatchToEnd", "PlatformSheet/Cancel", "PlatformSheet/ClosePage",
                    "Alright", "Claim", "OrderTutorial/Continue", LadyBugTutorialContinue,
                    "NewBlockerTutorialPopup/Play", "PlayOnPopup/Decline", "BlockerFailedPopup/GiveUp",
                    "LevelRetryPopup/Retry", "GameExitConfirmationPopup/Stay"}) ||
          ActInTown() || Move(Style::Solution);
      idleSteps = acted ? 0 : idleSteps + 1;
      if (acted) continue;
      _host.RunFor(SecondsPerMove);
      if (idleSteps * SecondsPerMove < SecondsUntilBlindTap) continue;
      idleSteps = 0;
      // A booster's tutorial waits for the button that wears its badge.
      const Node* badge = _host.FindVisible("FreeBadge");
      _host.Tap(badge ? badge->Parent()->WorldPosition() : EmptySpot);
    }
  }
}

}  // namespace Kelvo::Tools

// The steps that lead a new player through the opening levels.

#include "app/player/player_model.h"
#include "board/session/i_game_scene_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/game/game_tutorial_step.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/level_tutorial_config.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

// What the opening steps share. The config's lookups give null for a level without that lesson,
// and a step then ends without showing anything.
class OpeningLevelStep : public GameTutorialStep {
 protected:
  static constexpr float PopupDelay = 0.5f;

  Inject<LevelTutorialConfig> _config{this};
  Inject<Game::LevelModel> _level{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<TutorialModel> _tutorials{this};
  Inject<FirstLevelPointerController> _hand{this};
};

// Holds the board for PopupDelay, so that no tap gets in ahead of the popup. The hold is then
// dropped, because the popup's controller adds a blocker of its own.
class ShowTapToTilesStep final : public OpeningLevelStep {
  Task<> Perform() override {
    HoldBoard();
    co_await Wait(PopupDelay);
    ReleaseBoard();
    const TileTutorialData* data = _config->GetTapTilesData(_level->LevelId());
    if (!data) co_return;

    ClearHeader();
    _analytics->SendTutorialStart();
    co_await Await(ShowTileTutorial(*data));
    _analytics->SendTutorialFirstTileTap();
    // Not awaited, so the next step begins while the header is still coming back.
    ShowHeader().RunSilent();
  }

  void OnCancel() override { CancelTileTutorial(); }
};

// Looks at how many tiles are left, not at how many removals it has seen, so tiles removed before
// the step began count as well. With a limit of 9 it still waits at 10 tiles and ends at 9.
class WaitForFirstBlastStep final : public OpeningLevelStep {
  Task<> Perform() override {
    // A restart can bring the tutorial to a later level, which has nothing to teach.
    if (!_config->GetTapTilesData(_level->LevelId())) co_return;
    // The hand outlives this step. WaitForFirstLevelCompleteStep stops it, and until then a
    // cancelled step does.
    _hand->StartTutorial();
    while (_level->RemainingTileCount() > TilesLeftAfterFirstBlast()) co_await Await(_level->OnTileRemove.Next(this));
    _analytics->SendTutorialFirstTileMerge();
  }

  void OnCancel() override {
    _hand->StopTutorial();
    ReleaseBoard();
  }

  // The group with fewer opening levels has a larger first one.
  int TilesLeftAfterFirstBlast() const { return _tutorials->AlternativeTutorialMaxLevel() == 5 ? 6 : 9; }
};

class ShowContinueToBlastStep final : public OpeningLevelStep {
  static constexpr float ReadingTime = 1;

  Task<> Perform() override {
    const TileTutorialData* data = _config->GetContinueData(_level->LevelId());
    if (!data) co_return;
    HoldBoard();
    co_await Wait(PopupDelay);
    // Kept without being awaited, so that the board can be released after ReadingTime while the
    // popup is still up. Awaiting it here would hold the board until the popup had ended, and it
    // may be waiting for a tap.
    const Task<> popup = ShowTileTutorial(*data);
    co_await Wait(ReadingTime);
    ReleaseBoard();
    co_await popup;
  }

  void OnCancel() override {
    CancelTileTutorial();
    _hand->StopTutorial();
  }
};

class WaitForFirstLevelCompleteStep final : public OpeningLevelStep {
  Task<> Perform() override {
    // The next level rises above 1 once the first level has been won.
    co_await Until([this] { return _player->NextLevel() > 1; });
    // The lives are refilled before the header is told to update them.
    _player->SetToMaxLife();
    _analytics->SendTutorialLevelComplete(1);
    _header->UpdateLife(false).RunSilent();
    _hand->StopTutorial();
  }

  void OnCancel() override { _hand->StopTutorial(); }
};

// Has no OnCancel, since it holds neither the board nor the header while it waits.
class WaitForLastTutorialLevelOpen final : public OpeningLevelStep {
  Task<> Perform() override {
    // With a maximum of 5, this waits until the next level is 5 or higher; only then does it wait
    // for the level to finish opening.
    co_await Until([this] { return _player->NextLevel() >= _tutorials->AlternativeTutorialMaxLevel(); });
    co_await Until([this] { return _scene->LevelOpenFinished(); });
    KelvoLogger::Info("[WaitForLevel5Open] wait is over");
  }

  Inject<Game::IGameSceneController> _scene{this};
};

class ShowTileOrderStep final : public OpeningLevelStep {
  static constexpr float TooltipDelay = 1;

  Task<> Perform() override {
    const TileTutorialData* data = _config->GetOrderData(_level->LevelId());
    if (!data) co_return;
    HoldBoard();
    co_await Wait(TooltipDelay);
    ClearHeader();
    // The tooltip is started before the board is released, so there is no gap between the hold and
    // the tooltip.
    const Task<> tooltip = _tooltip->TryShow(Ref(Views().orderTutorial.Get()), *data);
    ReleaseBoard();
    co_await Await(tooltip);
    // Awaited, unlike in ShowTapToTilesStep, so the next tutorial is started only after the header
    // is back.
    co_await ShowHeader();
  }

  void OnCancel() override {
    // Does nothing if the step is cancelled during TooltipDelay, when no tooltip is waiting yet.
    _tooltip->Cancel();
    ReleaseBoard();
  }

  Inject<OrderTutorialController> _tooltip{this};
};

// As a tutorial's last step, chains the next tutorial to it.
class StartTutorialTask final : public TutorialTask {
 public:
  explicit StartTutorialTask(TutorialType type) : _type(type) {}

 private:
  Task<> Perform() override {
    // A start is refused until the running tutorial has ended.
    Complete();
    return _controller->StartTutorial(_type);
  }

  Inject<ITutorialController> _controller{this};
  TutorialType _type;
};

}  // namespace

// The last step leads on to LastTutorialLevel, so the two lists form one chain.
std::vector<TutorialStepEntry> MakeFirstLevelSteps(const Object& scene) {
  return {{0, scene.Make<ShowTapToTilesStep>()},
          {1, scene.Make<WaitForFirstBlastStep>()},
          {2, scene.Make<ShowContinueToBlastStep>()},
          {3, scene.Make<WaitForFirstLevelCompleteStep>()},
          {4, scene.Make<StartTutorialTask>(TutorialType::LastTutorialLevel)}};
}

// TownBuild has no entry in GameSceneTutorialHelper's table, so that helper adds no steps to it.
std::vector<TutorialStepEntry> MakeLastTutorialLevelSteps(const Object& scene) {
  return {{0, scene.Make<WaitForLastTutorialLevelOpen>()},
          {1, scene.Make<ShowTileOrderStep>()},
          {2, scene.Make<StartTutorialTask>(TutorialType::TownBuild)}};
}

}  // namespace Kelvo::Lumora::Tutorials

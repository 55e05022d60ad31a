// The steps that present a new booster and guide its first, free use.

#include "board/core/core_controller.h"
#include "board/presentation/animation/animation_base.h"
#include "board/session/i_boosters_controller.h"
#include "board/session/i_game_scene_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/game/game_tutorial_step.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

// Each step builds on what those before it have set up, so a cancel in any of them takes everything down.
class BoosterStep : public GameTutorialStep {
 protected:
  // Called once the step's data has been filled in. It may return a finished task when there is
  // nothing to wait for.
  virtual Task<> Teach() = 0;

  BoosterTutorialView& View() const { return *Views().boosterTutorial; }

  // Shared by the normal end and by a cancel, which differ only in the animation. The header is
  // not awaited, since OnCancel is no coroutine. The free use is withdrawn here too, so it does
  // not outlast the lesson.
  void HandBackControls(bool animate) {
    _boosters->UnblockAllBoosters();
    ReleaseBoard();
    ShowHeader().RunSilent();
    View().HideBoosterTutorial(_data.boosterType, animate);
    _boosters->RemoveBoosterFromFreeSpend(_data.boosterType);
  }

  Inject<Game::CoreController> _core{this};
  Inject<Game::IBoostersController> _boosters{this};
  Inject<Game::IBoostersView> _bar{this};
  Inject<Game::TileAnimationSkipController> _skip{this};
  Inject<BoosterTutorialController> _intro{this};
  BoosterTutorialData _data;

 private:
  Task<> Perform() final {
    const BoosterTutorialData* data = _boosters->GetTutorialData();
    if (!data) {
      // Without data the type is still None. The step takes down what may be set up and completes,
      // so the executor moves on instead of waiting.
      OnCancel();
      return Completed();
    }
    // Copied, so that the step and its cancel work on the same values across all waits.
    _data = *data;
    return Teach();
  }

  void OnCancel() final {
    _intro->CancelIntroView();
    HandBackControls(false);
    _bar->SetCountBadgeActive(_data.boosterType, true);
    _skip->SetSkipMode(false);
  }
};

class BoosterTutorialPrepareStep final : public BoosterStep {
  static constexpr float SkipDuration = 1.f / 30;

  Task<> Teach() override {
    // Skip mode is on only while the tray is being filled, and it has to be set before the taps
    // below. An empty list leaves it off.
    _skip->SetSkipMode(!_data.tilesInRack.empty());
    for (const int cellId : _data.tilesInRack) _core->OnCellUp(cellId);
    // The callback holds the skip controller and not the step, because this step completes right
    // away and may be gone when the 1/30 second is over.
    _skip->After(SkipDuration, [skip = _skip.Get()] { skip->SetSkipMode(false); }, Clock::Unscaled);

    ClearHeader();
    _bar->SetCountBadgeActive(_data.boosterType, false);
    View().ShowFreeBoosterBadge(_data.boosterType, _data.waitForFirstMove);
    return Completed();
  }
};

class ShowBoosterIntroStep final : public BoosterStep {
  static constexpr float CardDelay = 0.4f;
  static constexpr float CardExitDuration = 0.6f;

  Task<> Teach() override {
    // This step does not release the board on its normal path; the hold is meant to last into the
    // steps that follow.
    HoldBoard();
    co_await Wait(CardDelay);
    co_await Await(_intro->ShowIntroView(Ref(&View()), _data));
    co_await Wait(CardExitDuration);
  }
};

class WaitForLevelOpen final : public BoosterStep {
  Task<> Teach() override {
    co_await Until([this] { return _scene->LevelOpenFinished(); });
    KelvoLogger::Info("[WaitForSecondLevelOpen] wait is over");
  }

  Inject<Game::IGameSceneController> _scene{this};
};

class ShowBoosterTutorialStep final : public BoosterStep {
  static constexpr float PauseAfterFirstMove = 0.35f;

  Task<> Teach() override {
    const BoosterType type = _data.boosterType;
    HoldBoard();
    _boosters->BlockAllBoosters();
    // Ends skip mode for certain before the player takes part, whatever became of the timer set in
    // the first step.
    _skip->SetSkipMode(false);
    if (_data.waitForFirstMove) co_await AllowOneMove();

    // Granted before the lesson is shown and so before the button reacts, which makes the use that
    // is awaited below the free one.
    _boosters->AddBoosterToFreeSpend(type);
    co_await Await(View().ShowBoosterTutorial(_data));
    // The board stays held; only this one button reacts.
    _boosters->UnblockBoosterInput();
    _boosters->UnblockBooster(type);
    // There is no wait between unblocking the button and this subscription, so a use cannot slip
    // in unnoticed.
    co_await Await(_boosters->OnBoosterUsed.Next(this));

    _analytics->SendBoosterUse(type);
    HandBackControls(true);
    _bar->PlayCountBadgeShowAnimation(type);
    // Reached only when the booster was used. A cancel throws out of one of the waits above, so a
    // cancelled lesson is not reported as completed.
    _tutorials->OnBoosterTutorialCompleted(type);
  }

  // Opens the board until the next game state update and closes it again at once, before the badge
  // and the header change, so that further taps cannot follow during the 0.35 second pause.
  Task<> AllowOneMove() {
    co_await Await(ShowHeader({.enableSettings = true}));
    ReleaseBoard();
    co_await Await(_core->OnGameStateUpdated.Next(this));
    HoldBoard();
    View().ShowFreeBoosterBadge(_data.boosterType, false);
    co_await Await(ShowHeader({}));
    co_await Wait(PauseAfterFirstMove);
  }

  Inject<TutorialModel> _tutorials{this};
};

}  // namespace

// The executor runs these by index and waits at a gap, so the indices have to stay consecutive
// from 0 and agree with the step count given to BuildTutorial.
std::vector<TutorialStepEntry> MakeBoosterSteps(const Object& scene) {
  return {{0, scene.Make<BoosterTutorialPrepareStep>()},
          {1, scene.Make<ShowBoosterIntroStep>()},
          {2, scene.Make<WaitForLevelOpen>()},
          {3, scene.Make<ShowBoosterTutorialStep>()}};
}

}  // namespace Kelvo::Lumora::Tutorials

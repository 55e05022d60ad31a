// The steps that explain the ladybug: its landing on the tray, then its catch into the jar.

#include "board/blockers/i_timer_blocker_controller.h"
#include "board/model/game_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/i_lady_bug_game_controller.h"
#include "meta/ladybug/i_lady_bug_tutorial_controller.h"
#include "tutorials/game/game_tutorial_step.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

class LadyBugStep : public GameTutorialStep {
 protected:
  // Holds the board with the header empty and the clock still, and then gives all three back. A step that ends early,
  // or is cancelled, gives them back too: a level that goes on after a play-on would otherwise take no taps.
  void Hold() {
    HoldBoard();
    ClearHeader();
    _clock->Pause(/*pauseAnimations=*/true);
    _clock->SetTopBarVisibility(false);
    _isHolding = true;
  }

  Task<> Release() {
    if (!std::exchange(_isHolding, false)) co_return;
    ReleaseBoard();
    _clock->SetTopBarVisibility(true);
    _clock->Resume();
    co_await Await(ShowHeader());
  }

  void ReleaseAtOnce() {
    if (!std::exchange(_isHolding, false)) return;
    ReleaseBoard();
    _clock->SetTopBarVisibility(true);
    _clock->Resume();
    _header->SetHeaderSettings({.enableSettings = true, .enableExit = true});
  }

  Inject<LadyBug::ILadyBugGameController> _ladyBug{this};
  Inject<LadyBug::ILadyBugTutorialController> _popups{this};
  Inject<Game::ITimerBlockerController> _clock{this};
  Inject<Game::GameModel> _game{this};

 private:
  bool _isHolding = false;
};

class ShowLadyBugCollectableAreaStep final : public LadyBugStep {
  Task<> Perform() override {
    constexpr float LandingPause = 0.25f;
    std::optional<int> landed;
    _ladyBug->OnMovedToCollectableAreaEvent.Subscribe(this, [&landed](int index) { landed = index; });
    Hold();
    co_await Until([&landed] { return landed.has_value(); });
    _ladyBug->OnMovedToCollectableAreaEvent.Unsubscribe(this);
    co_await Wait(LandingPause);
    const Task<bool> popup = _popups->ShowCollectableAreaPopup(*landed);
    co_await Until([&popup] { return popup.IsDone(); });
    co_await Release();
  }

  void OnCancel() override {
    _ladyBug->OnMovedToCollectableAreaEvent.Unsubscribe(this);
    _popups->Hide();
    ReleaseAtOnce();
  }
};

class ShowLadyBugJarStep final : public LadyBugStep {
  Task<> Perform() override {
    constexpr float JarFlight = 1.6f;
    bool caught = false;
    _ladyBug->MoveToJarEvent.Subscribe(this, [&caught] { caught = true; });
    co_await Until([&caught] { return caught; });
    _ladyBug->MoveToJarEvent.Unsubscribe(this);
    Hold();
    co_await Wait(JarFlight);
    if (!_game->IsInProgress()) {
      KelvoLogger::Info("[ShowLadyBugJarStep][MoveToJar] early exit due to fail before popup show");
      ReleaseAtOnce();
      co_await Until([] { return false; });
    }
    const Task<bool> popup = _popups->ShowJarPopup();
    co_await Until([&popup] { return popup.IsDone(); });
    co_await Release();
  }

  void OnCancel() override {
    _ladyBug->MoveToJarEvent.Unsubscribe(this);
    _popups->Hide();
    ReleaseAtOnce();
  }
};

}  // namespace

std::vector<TutorialStepEntry> MakeLadyBugSteps(const Object& scene) {
  return {{0, scene.Make<ShowLadyBugCollectableAreaStep>()}, {1, scene.Make<ShowLadyBugJarStep>()}};
}

}  // namespace Kelvo::Lumora::Tutorials

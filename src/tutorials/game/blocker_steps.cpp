// The steps that explain a blocker.

#include "board/session/i_single_player_blockers_controller.h"
#include "tutorials/game/game_tutorial_step.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

class BlockerStep : public GameTutorialStep {
 protected:
  // Takes the data by value, so that the coroutine has its own copy across its waits. The board is
  // held only for the first 0.25 seconds and is released before the tutorial is awaited: a
  // tutorial that is completed by taps on cells could not end while the board was held.
  Task<> Explain(TileTutorialData data) {
    constexpr float HoldDuration = 0.25f;
    HoldBoard();
    ClearHeader();
    const Task<> tutorial = ShowTileTutorial(data);
    co_await Wait(HoldDuration);
    ReleaseBoard();
    co_await Await(tutorial);
    co_await Await(ShowHeader());
  }

  void OnCancel() override { CancelTileTutorial(); }

  Inject<Game::ISinglePlayerBlockersController> _blockers{this};
};

class ShowBlockerTutorialStep final : public BlockerStep {
  Task<> Perform() override {
    const TileTutorialData* data = _blockers->GetTutorialData();
    if (!data) co_return;
    // The level is still opening and holds the board, but the tutorial needs the player's taps.
    const auto held = _interaction->GetBlockers();
    // The loop goes over a copy of the list, which is also what puts the same blockers back after
    // the explanation.
    for (const auto blocker : held) _interaction->RemoveBlocker(blocker);
    co_await Explain(*data);
    for (const auto blocker : held) _interaction->AddBlocker(blocker);
  }
};

class ShowBlockerRangeTutorialStep final : public BlockerStep {
  Task<> Perform() override {
    const TileTutorialData* data = _blockers->GetRangeTutorialData();
    // Without data the step completes at once, and the executor goes on to the next index or ends
    // the tutorial.
    return data ? Explain(*data) : Completed();
  }
};

}  // namespace

std::vector<TutorialStepEntry> MakeBlockerSteps(const Object& scene) {
  // Index 0 is where the executor starts, and this is the only step, so the tutorial has to be
  // built with a step count of 1.
  return {{0, scene.Make<ShowBlockerTutorialStep>()}};
}

std::vector<TutorialStepEntry> MakeBombSteps(const Object& scene) {
  return {{0, scene.Make<ShowBlockerRangeTutorialStep>()}};
}

}  // namespace Kelvo::Lumora::Tutorials

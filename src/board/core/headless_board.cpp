/*
 * Runs a complete board without a screen, for callers that tap cells from code. The constructor
 * builds a runtime and a scope with the rules and the instant presentation, and `Load` must then
 * start a level before taps make sense. `Tap` sends a release through the normal input path and
 * steps the runtime until the board is at rest, so `TappableCells` and `Outcome` can be read right
 * after it.
 */
#include "board/core/headless_board.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/core_controller.h"
#include "board/core/game_input.h"
#include "board/core/i_interaction_controller.h"
#include "board/core/instant_presentation.h"
#include "board/core/level_generator.h"
#include "board/history/game_recorder.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Game {
namespace {

// Records the result in the `GameModel` and blocks input, so later taps are refused until `Load`
// lifts the `Level` reason.
class HeadlessCoreController final : public CoreController {
 public:
  void LevelFail() override {
    _gameModel->Fail();
    _interaction->AddBlocker(GameInteractionBlocker::Level);
  }

  void LevelComplete() override {
    _gameModel->Win();
    _interaction->AddBlocker(GameInteractionBlocker::Level);
  }

 private:
  Inject<IInteractionController> _interaction{this};
};

}  // namespace

HeadlessBoard::HeadlessBoard(uint64_t seed, const std::function<void(Scope&)>& install)
    : _runtime(std::make_unique<Runtime>(RuntimeOptions{.seed = seed, .now = DateTime()})) {
  const std::shared_ptr<Scope> scope = _runtime->ProcessScope().CreateChild("Board");
  InstallBoardRules(*scope);
  InstallInstantPresentation(*scope);
  scope->Bind<HeadlessCoreController, CoreController>();
  // Runs after the standard bindings and before `Build`, so the caller can still add to them or
  // replace them.
  if (install) install(*scope);
  scope->Build();

  _core = &scope->Resolve<BoardCore>();
  // `Tap` compares this count to learn whether the rules took the tap.
  _core->core->OnCellUpValidated.Subscribe(_core, [this] { ++_acceptedTapCount; });
}

// Defined here because destroying the `unique_ptr` needs the complete `Runtime` type.
HeadlessBoard::~HeadlessBoard() = default;

void HeadlessBoard::Load(const LevelDescription& level, int frogSeed) {
  _core->logicTray->ResetGameOverLimit();
  _core->viewTray->ResetGameOverLimit();
  // The steps below work on the finished level, so the build has to be complete first.
  _core->generator->GenerateLevel(level).Result();
  _core->blockers->InitSeeds(frogSeed);
  _core->state->Start();
  _core->state->OnStarted();
  _core->recorder->Start(level.levelName);
  _core->interaction->RemoveBlocker(GameInteractionBlocker::Level);
  _core->tileMakers->HandleLevelShow();
  Settle();
}

std::vector<int> HeadlessBoard::TappableCells() const {
  const CoreBlockersController& blockers = *_core->blockers;
  std::vector<int> ids;
  for (const CellModel* cell : _core->level->CellModels()) {
    if (blockers.CanTap(*cell)) ids.push_back(cell->id);
  }
  return ids;
}

bool HeadlessBoard::Tap(int cellId) {
  const int acceptedBefore = _acceptedTapCount;
  _core->input->OnPointerUp(cellId);
  Settle();
  // The count, unlike a look at the board, also tells a refused tap from one that was blocked at
  // the input: both leave it unchanged and give false.
  return _acceptedTapCount > acceptedBefore;
}

void HeadlessBoard::Settle() {
  // Tile makers and blockers can finish only as time advances, so the loop moves the runtime on by
  // its largest step.
  while (_core->tileMakers->IsBusy() || _core->blockers->IsAnyBlockerInProgress())
    _runtime->Step(Runtime::MaxDeltaTime);
}

BoardOutcome HeadlessBoard::Outcome() const {
  if (_core->state->IsWin()) return BoardOutcome::Won;
  return _core->state->IsFailed() ? BoardOutcome::Lost : BoardOutcome::Playing;
}

}  // namespace Kelvo::Lumora::Game

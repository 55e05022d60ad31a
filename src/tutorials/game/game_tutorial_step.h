#pragma once

#include "board/core/i_interaction_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "tutorials/game/game_scene_tutorial_helper.h"

namespace Kelvo::Lumora::Tutorials {

// What the steps on the board share.
class GameTutorialStep : public TutorialTask {
 protected:
  const GameSceneTutorialTemplateReferenceHelper& Views() const { return _scene->Views(); }

  void HoldBoard() { _interaction->AddBlocker(Game::GameInteractionBlocker::Tutorial); }
  void ReleaseBoard() { _interaction->RemoveBlocker(Game::GameInteractionBlocker::Tutorial); }

  void ClearHeader() { _header->SetHeaderSettings({}); }
  // By default with a level's usual buttons, once their pictures can be drawn: made ready as the level opened, they
  // may have been given back while a lesson kept the header away.
  Task<> ShowHeader(MainScene::GameHeaderSettings settings = {.enableSettings = true, .enableExit = true}) {
    constexpr float Duration = 0.35f;
    if (const Task<> ready = _header->PicturesReady(settings); !ready.IsDone()) co_await ready;
    co_await _header->SetHeaderSettings(settings).Show(Duration, 0);
  }

  Task<> ShowTileTutorial(const TileTutorialData& data) {
    _tileTutorial->Init(Ref(Views().tileTutorial.Get()));
    return _tileTutorial->TryShow(data);
  }
  void CancelTileTutorial() {
    _tileTutorial->Cancel();
    ReleaseBoard();
  }

  Inject<Game::IInteractionController> _interaction{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Analytics::TutorialAnalytics> _analytics{this};

 private:
  Inject<GameSceneTutorialHelper> _scene{this};
  Inject<TileTutorialController> _tileTutorial{this};
};

// Each makes the steps of one tutorial in the scope of `scene`.
std::vector<TutorialStepEntry> MakeFirstLevelSteps(const Object& scene);
std::vector<TutorialStepEntry> MakeLastTutorialLevelSteps(const Object& scene);
std::vector<TutorialStepEntry> MakeBlockerSteps(const Object& scene);
std::vector<TutorialStepEntry> MakeBombSteps(const Object& scene);
std::vector<TutorialStepEntry> MakeBoosterSteps(const Object& scene);
std::vector<TutorialStepEntry> MakeLadyBugSteps(const Object& scene);

}  // namespace Kelvo::Lumora::Tutorials

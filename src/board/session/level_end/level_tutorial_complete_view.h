#pragma once

#include "board/session/level_end/level_end_page.h"
#include "board/session/level_end/level_progress_bar_view.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}
namespace Kelvo::Lumora::Ui {
struct ISwipeManager;
}

namespace Kelvo::Lumora::Game {

// The page after each of the opening levels: a bar that their hammers fill until the town unlocks.
class LevelTutorialCompleteView final : public LevelEndPage {
 public:
  LevelTutorialCompleteView() : LevelEndPage("LevelTutorialCompleteView") {}

  void PrepareForReuse();
  // `isCompleted` is for the last of those levels.
  Task<> PlayComplete(bool isCompleted);

 private:
  std::string GetClaimText(bool isCompleted) const;
  Task<> PlayLevelTutorialCompleteAnimation();

  Child<ProgressBarParticleAnimation> _progress{this, "Progress"};
  Child<ProgressBarCompleteAnimation> _completeAnimation{this, "TownUnlocked"};

  Inject<Terms> _terms{this};
  Inject<Ui::ISwipeManager> _swipeManager{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
};

}  // namespace Kelvo::Lumora::Game

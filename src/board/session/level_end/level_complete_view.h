/*
 * Puts the celebration, two further pages and one set of buttons behind a single interface, so
 * that callers choose a layout and a page without knowing the parts. A layout acts on the buttons
 * alone, and has to be applied before the page that shows them plays.
 */
#pragma once

#include "board/session/level_end/i_level_complete_view.h"
#include "board/session/level_end/level_complete_anim.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "board/session/level_end/level_feature_unlock_view.h"
#include "board/session/level_end/level_tutorial_complete_view.h"
#include "engine/view.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Game {

// Holds the pages that follow a won level. Its template is "LevelCompleteScreen".
class LevelCompleteView final : public Component, public ILevelCompleteView {
 public:
  void SetDelegate(Weak<ILevelViewDelegate> levelDelegate) override;
  void Init() override;
  void PrepareForReuse() override;

  void ApplyLayout(bool canShowAd, float adRewardMultiplier) override;
  void ApplyTutorialLayout() override;
  void ApplyFeatureUnlockLayout(bool canShowAd, float adRewardMultiplier) override;

  Task<> PlayLevelComplete() override;
  Task<> PlayTutorialComplete(bool isCompleted) override;
  Task<> PlayNewBlockerTutorial(bool isCompleted, bool canShowAd) override;
  // The data comes by value because the coroutine still reads it after its first wait, when a
  // reference might no longer be valid.
  Task<> PlayFeatureUnlock(Player::FeatureUnlockData unlockData, bool canShowAd) override;

  Task<> FinishLevelComplete() override;
  void FinishTutorialComplete() override;
  Task<> FinishFeatureUnlockComplete(Player::FeatureUnlockData unlockData) override;
  Task<> FinishNewBlockerComplete(bool isInProgress) override;

  void OnLevelCompleteAdWatchSuccess(float rewardMultiplier) override;
  void OnLevelCompleteAdWatchFail() override;

 private:
  void Close();

  // Opens for every page, so switching it off closes whichever one is up.
  Child<LevelCompleteAnim> _levelCompleteAnim{this, "Celebration"};
  Child<LevelTutorialCompleteView> _tutorialPage{this, "TutorialPage"};
  Child<LevelFeatureUnlockView> _unlockPage{this, "UnlockPage"};
  // Shared by all pages, so the layout applied last holds for the next one played.
  Child<LevelCompleteButtonManager> _buttons{this};
  Inject<Terms> _terms{this};
  // Asked for the next level when a feature page closes.
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Game

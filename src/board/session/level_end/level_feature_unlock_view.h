#pragma once

#include "board/session/level_end/level_end_page.h"
#include "board/session/level_end/unlock_bar_view.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Player {
class FeatureUnlockConfig;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Tutorials {
struct NewBlockerTutorialModel;
}

namespace Kelvo::Lumora::Game {

// The page that counts the levels to the next blocker or feature, or through a run of practice levels.
//
// Each <icon type sprite fill-length> inside it gives a look. Its poses, "x y scale rotation" each, are icon-on-bar,
// icon-start, icon-end, text-on-bar, text-start and text-end; those that it lacks are the page's own attributes.
class LevelFeatureUnlockView final : public LevelEndPage {
 public:
  LevelFeatureUnlockView() : LevelEndPage("LevelFeatureUnlockView") {}

  void PrepareForReuse();
  Task<> PlayFeature(Player::FeatureUnlockData unlockData, bool canShowAd);
  Task<> PlayNewBlockerTutorial(bool isCompleted, bool canShowAd);

 private:
  // What the bar leads to, and where it stood before this win.
  struct Goal {
    Player::FeatureUnlockCategory category;
    Player::FeatureUnlockType type;
    int amount;
    int current;
    int max;
    bool isReached;
  };

  void Configure(const Attributes& attributes) override;
  Task<> PlayGenericAnimation(Goal goal, bool canShowAd);
  Task<> PlaySuccessAnimation(Goal goal);
  Task<> AwaitClaimForCompleteAnimation();
  void SetInfoTexts(const Goal& goal);
  void ShowBar(const Goal& goal);
  const FeatureUnlockBarConfigData* GetIconConfigData(Player::FeatureUnlockType type) const;

  Child<UnlockBarView> _bar{this, "UnlockBar"};
  Child<UnlockBarCompleteAnim> _barCompleteAnim{this, "Unlocked"};
  Child<Text> _unlockText{this, "UnlockText"};
  Child<Node> _playNextLevelText{this, "PlayNextLevel"};
  std::vector<FeatureUnlockBarConfigData> _iconConfigs;

  Inject<Terms> _terms{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::FeatureUnlockConfig> _unlockConfig{this};
  Inject<Tutorials::NewBlockerTutorialModel> _newBlockerRun{this};
};

}  // namespace Kelvo::Lumora::Game

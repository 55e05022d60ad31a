#pragma once

#include "board/session/level_end/level_end_page.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderView;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Town {
class ITownCanvasView;
}

namespace Kelvo::Lumora::Game {

class LumoraParticleSystem;

// The plate with the coins of a won level.
class LevelCompleteRewardView final : public Component {
 public:
  void Init(int amount);
  void Show() { SetActive(true); }
  void Hide();
  Task<> PlayMultiplierAnimation(float rewardMultiplier);

 private:
  Child<Animator> _animator{this};
  Child<Text> _amountText{this, "Amount"};
  Child<Text> _multiplierText{this, "Multiplier"};
  int _amount = 0;
};

// The title, the hammer and the coins of a won level. It is the plain page, and the stage for the other pages.
//
// The player already owns what it shows: it lowers the header's counters first, and its flights raise them again.
class LevelCompleteAnim final : public LevelEndPage {
 public:
  LevelCompleteAnim() : LevelEndPage("LevelCompleteAnim") {}

  void Init();
  void PrepareForReuse();

  // The plain page, up to the claim; and its closing over the town.
  Task<> Play();
  Task<> Complete();

  // The other pages open with this, and go on with the steps below.
  Task<> PlayEntranceAnimHammerHeader();
  Task<> PlayCoinMultiplyAnimation(float rewardMultiplier);
  void PlayTextClaimAnimation();
  void PlayClaimWithOverlay();
  // Starts the coins' flight to the header. Ends a moment later, as the hammer starts after them.
  Task<> FlyPrizesToHeader(bool setToModel);
  void PlayRewardCoinParticle(int64_t rewardCoins, bool setToModel);
  // Takes away the title and the overlay, which those pages keep to their end.
  void ClearStage();

 private:
  Task<> PlayEntranceAnim();
  // The header shows the win's coins and hammer only as they land.
  void ShowEarnedCoins();
  void SetOverlay(bool show);
  Task<> LaunchCoins(bool setToModel);
  void FlyCoins(int64_t amount, const Node& from, bool setToModel);
  void FlyHammer(Vec2 target, float endScale, std::function<void()> onArrival);

  Child<Animator> _animator{this};
  Child<Animator> _title{this, "Title"};
  Child<Node> _hammer{this, "Hammer"};
  Child<Animator> _hammerAnimator{this, "HammerBody"};
  Child<Node> _shadow{this, "HammerShadow"};
  Child<LevelCompleteRewardView> _rewardView{this, "RewardPlate"};
  Child<Node> _rewardSpawn{this, "RewardSpawn"};
  Child<Image> _overlay{this, "Overlay"};

  Inject<MainScene::IGameHeaderView> _headerView{this};
  Inject<LumoraParticleSystem> _particleSystem{this};
  Lazy<Town::ITownCanvasView> _townCanvas{this};

  Tween _overlayFade;
  int64_t _earnedCoinCount = 0;
};

}  // namespace Kelvo::Lumora::Game

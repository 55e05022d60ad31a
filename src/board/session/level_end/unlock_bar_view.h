#pragma once

#include "app/player/unlocks/feature_unlock_model.h"
#include "board/session/level_end/level_progress_bar_view.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Game {

// A node's pose in its parent.
struct UnlockTransformData {
  void ApplyTo(Node& node) const;
  void TweenTo(Node& node) const;

  Vec2 position{0, 0};
  float rotation = 0;
  float scale = 1;
};

// How one unlockable thing looks on the bar, and as it grows out of it.
struct FeatureUnlockBarConfigData {
  struct Poses {
    UnlockTransformData onBar;
    UnlockTransformData completeStart;
    UnlockTransformData completeEnd;
  };

  Player::FeatureUnlockType unlockType = Player::FeatureUnlockType::None;
  Poses icon;
  Poses text;
  Sprite sprite;
  // 0 keeps the bar's own.
  float progressFillLength = 0;
};

// A ribbon in one of several looks, which are the children of "Labels" and the sprites of the same place.
//
// Attribute: sprites.
class SpriteBannerView final : public Component {
 public:
  // An index beyond the choice leaves that side as it is.
  void Choose(size_t spriteIndex, size_t textIndex);
  void SetText(std::string text);
  void PrepareForReuse() { GetNode().SetAlpha(1); }
  void Hide(float duration);

 private:
  void Configure(const Attributes& attributes) override { _spriteNames = attributes.GetWords("sprites"); }

  Child<Image> _ribbon{this, "Ribbon"};
  Children<Text> _texts{this, "Labels"};
  std::vector<std::string> _spriteNames;
  Ref<Text> _text;
};

// The progress bar towards the next unlock.
//
// Attributes: fill-on-start and fill-on-complete (sprites), fill-length-on-complete.
class UnlockBarView final : public Component {
 public:
  void PrepareForReuse();
  // An amount below 1 is not shown.
  void Init(int current, int max, const FeatureUnlockBarConfigData& config, int amount);
  void SetBanner(size_t index, std::string text);
  void Show();
  void Hide(float duration);
  void HideIcon();
  // Ends when the bar starts to move.
  Task<> PlayProgressBarParticleAnim(int delta, int current, int max);

 private:
  void Configure(const Attributes& attributes) override;
  void ShowAsFull();

  Child<ProgressBarParticleAnimation> _progress{this, "Progress"};
  Child<LevelProgressBarView> _bar{this, "Bar"};
  Child<Image> _icon{this, "GoalIcon"};
  Child<Text> _amountText{this, "GoalAmount"};
  Child<SpriteBannerView> _banner{this, "Banner"};
  Sprite _fillBgOnStart;
  Sprite _fillBgOnComplete;
  float _fillLengthOnComplete = Units(6);
};

// The unlocked thing, growing out of the bar.
class UnlockBarCompleteAnim final : public Component {
 public:
  void PlayEnter(const FeatureUnlockBarConfigData& config, int amount);
  void PlayExit();

 private:
  Child<ProgressBarCompleteAnimation> _animation{this};
  Child<Image> _icon{this, "Prize"};
  Child<Text> _amountText{this, "PrizeAmount"};
};

}  // namespace Kelvo::Lumora::Game

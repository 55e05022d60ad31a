#pragma once

#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "engine/widgets/slider.h"
#include "kit/header/game_header_settings.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/cards/controller/i_set_complete_controller.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderView;
class IRewardClaimController;
struct RewardAnimationParams;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Ui {
struct ISwipeManager;
class PanelManager;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Cards {

// Whoever flies a completed book's rewards home.
class IBookCompleteViewDelegate {
 public:
  virtual ~IBookCompleteViewDelegate() = default;
  virtual Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) = 0;
};

// The completed book's rewards: they pop out of the book, then float above it until the book closes. One floats
// alone, two rise together, and the third and fourth float against the first two.
class SetCompleteRewardAnimation final : public Component {
 public:
  // The local heights, above the book's middle, between which the rewards float.
  static constexpr float Top = 517;
  static constexpr float Bottom = 453;

  int Count() const { return _rewards.Count(); }
  Shop::GenericRewardView& operator[](int index) const { return _rewards[index]; }
  // Pops out the first `count` rewards, laid out for their number; they float once they are out.
  void Play(int count);
  // Stops the rewards where they are.
  void Kill();

 private:
  void OnBurstAnimEnded(int count);
  // Down to the bottom and back, for as long as the book is open.
  void Loop(int index);
  // Up to the top and back.
  void LoopReverse(int index);
  // Once up to the top, and then the loop.
  void RiseThenLoop(int index);

  Children<Shop::GenericRewardView> _rewards{this};
  std::vector<Tween> _tweens;
};

class CardCache;

// The completed book: it opens, bursts out coins and floats its rewards above it until the player taps; then it closes
// and shrinks away. Its art is a skin of the book's group, named by the book's place in it, from the group's downloaded
// animation; the shipped cover stands in while that is not on the device.
class SetCompleteBookAnimation final : public Component {
 public:
  // Ends once the book's animation has loaded, or `CardCache::Timeout` has passed without.
  Task<> SetData(SetCompleteModel model);
  Task<> PlayScaleIn();
  Task<> PlayBookOpenAnimation();
  Task<> PlayCloseBook();
  Task<> ScaleOut(float duration);
  std::vector<Vec2> GetRewardPositions() const;
  void ResetState();

 private:
  float ClipLength(std::string_view clip) const { return _bookAnimation->ClipLength(clip); }
  // The group's clips and skins on the book, or the shipped ones when they cannot be had.
  Task<bool> LoadAnimation(int bookId);

  Inject<CardCache> _cache{this};
  Child<Animator> _bookAnimation{this, "Book"};
  Child<Image> _cover{this, "Book/Cover"};
  Child<Image> _open{this, "Book/Open"};
  std::shared_ptr<const ClipSet> _shippedClips;
  Sprite _shippedCover;
  Sprite _shippedOpen;
  int _loadedGroup = 0;
  Child<Node> _glowParent{this, "Book/Glow"};
  Child<ParticleEmitter> _burstParticleSystem{this, "Burst"};
  Child<SetCompleteRewardAnimation> _rewards{this, "Rewards"};
  SetCompleteModel _model;
};

// The bar that counts a completed book's cards up to full, and leaves by its own clip.
class SetCompleteSliderAnimation final : public Component {
 public:
  static constexpr std::string_view HideClip = "Play";

  void SetData(const SetCompleteModel& model);
  Task<> PlaySliderAnimation();
  // Ends with the clip.
  Task<> Hide();
  void ResetState();

 private:
  void AdjustSlider(float current, int total);

  Child<Slider> _fill{this, "Bar"};
  Child<Text> _text{this, "Ratio"};
  Child<Animator> _animator{this};
  SetCompleteModel _model;
};

// Presents a book that a pack completed, over the dimmed screen: its name and count, its opening and rewards, and
// after a tap the rewards' flight to the header, which ends as it was unless told otherwise.
class SetCompleteView final : public Component {
 public:
  void SetDelegate(Weak<IBookCompleteViewDelegate> delegate) { _delegate = std::move(delegate); }
  Task<> SetDataAndShow(SetCompleteModel model, MainScene::HeaderState postHeaderState, float overlayDelay);
  // As a dismissing tap, and back to the start pose; nothing while hidden.
  void Disable();

 private:
  Task<> Show(MainScene::HeaderState postHeaderState, float overlayDelay);
  Task<> OpenAnimation(float duration);
  Task<> WaitForDismiss();
  void OnDismissClicked();
  Task<> CloseAnimation(float duration, float overlayDelay);
  Task<> PlayParticleAnimation(int delayMilliseconds);
  void ResetState();

  Inject<Ui::ISwipeManager> _swipeManager{this};
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<MainScene::IGameHeaderView> _gameHeaderView{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Ui::RibbonView> _ribbon{this, "Ribbon"};
  Child<Text> _bookName{this, "BookName"};
  Child<SetCompleteBookAnimation> _setCompleteBookAnimation{this, "BookAnimation"};
  Child<SetCompleteSliderAnimation> _sliderAnim{this, "Slider"};
  Child<Ui::TapToContinueView> _tapToContinueView{this, "Continue"};
  Weak<IBookCompleteViewDelegate> _delegate;
  SetCompleteModel _model;
  Completion<> _tcs;
  bool _isShown = false;
  MainScene::GameHeaderSettings _previousHeaderSettings;
};

}  // namespace Kelvo::Lumora::Cards

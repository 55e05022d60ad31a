#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tween.h"
#include "engine/runtime/cancellation.h"
#include "engine/scene/view_pool.h"
#include "engine/view.h"
#include "kit/header/game_header_settings.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/view/card_content_provider.h"
#include "meta/cards/view/card_pack_grid.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Game {
class IPebblemoorParticleSystem;
}
namespace Kelvo::Lumora::MainScene {
class IFooterIconsView;
class IGameHeaderView;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Ui {
struct ISwipeManager;
class PanelManager;
class TapToContinueView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Cards {

// The face of one card of an opened pack: its large picture, its name, its stars, bright while the card is new, and
// the ribbon of a new card.
class CardPackCardView final : public Component {
 public:
  // False when the card has no picture to show.
  bool Init(const CardModel& card);
  void ShowNew() { _ribbon->SetActive(_card.isNew); }
  // The world positions of the card's stars.
  std::vector<Vec2> GetStarPositions() const;
  void UpdateStarState(bool isActive);
  void Reset();
  // The picture goes back to the provider once the card has gone.
  void ReleaseContent() { _content.Release(*_contentProvider); }

 private:
  void OnAwake() override;
  // Again whenever the language changes.
  void ShowName();

  Inject<ICardContentProvider> _contentProvider{this};
  Inject<Terms> _terms{this};
  Child<Node> _picture{this, "Picture"};
  Child<Text> _name{this, "Name"};
  Children<Image> _stars{this, "Stars"};
  Child<Node> _ribbon{this, "New"};
  CardModel _card;
  CardContentSlot _content;
};

// One pooled card of an opened pack. The opening moves `StampParent` along the card's way out of the pack, and the
// item itself on the way to the collection's icon.
class CardPackCardAnimation final : public Component {
 public:
  bool Init(const CardModel& card, int index);
  const CardModel& Card() const { return _card; }
  Node& StampParent() const { return *_stampParent; }
  // The appearance made for a grid of three or of four columns.
  void SetAnimationType(bool isGridFourItem);
  void SkipToCompleteAnimationState(bool isGridFourItem);
  void ShowNew() { _face->ShowNew(); }
  std::vector<Vec2> GetStarPositions() const { return _face->GetStarPositions(); }
  void UpdateStarState(bool isActive) { _face->UpdateStarState(isActive); }
  void ResetView();

 private:
  Child<Node> _stampParent{this, "StampParent"};
  Child<Animator> _animator{this, "StampParent/Appear"};
  Child<CardPackCardView> _face{this, "StampParent/Appear/Face"};
  CardModel _card;
};

// The pack's own movement: dressed by its pack type, its opening, and the small burst as each card leaves it. Each play
// ends when its clip's time is up.
class CardPackSpine final : public Component {
 public:
  static constexpr std::string_view OpenAnimationName = "pack_open";
  static constexpr std::string_view BurstAnimationName = "stamp_burst";

  // Shown, dressed as that pack and at rest.
  void Init(Shop::CardPackType type);
  void SetSkin(Shop::CardPackType type);
  static std::string_view GetSkinName(Shop::CardPackType type);
  void ResetAnimation();
  Task<> PlayOpenAnimation();
  Task<> PlayAnimation(std::string name);
  Task<> PlayBurstAnimation();

 private:
  Child<Animator> _animator{this};
};

// The pack itself: its movement, and the shine around it.
class CardPackView final : public Component {
 public:
  void InitView(Shop::CardPackType type);
  Task<> PlayOpenAnimation();
  void PlayShineParticle(float delay);
  void StopShineParticle();
  void ClearShineParticle();
  void DisableSpine() { _spine->GetNode().SetActive(false); }
  void PlayBurstAnimation();

 private:
  Child<CardPackSpine> _spine{this, "Spine"};
  Child<ParticleEmitter> _shine{this, "Shine"};
  Child<ParticleEmitter> _openBurst{this, "OpenBurst"};
  Tween _delayedShine;
  Tween _delayedBurst;
};

// The opening of a card pack in front of the current screen: the pack flies to the middle and opens, its cards pop
// out one by one into a grid, a tap places them all at once, and the tap to continue sends them to the collection's
// icon while the stars of new cards fly to the header.
class CardPackAnimation final : public Component, public ICardPackAnimation {
 public:
  Task<> Show(std::shared_ptr<Shop::CardPackRewardModel> model, CardPackAnimationData data,
              MainScene::HeaderState duringAnimationHeaderState) override;
  void Disable() override;

 private:
  void OnAwake() override;
  void SetInitialPosition();
  Vec2 ToLocal(Vec2 worldPosition) const;
  Task<> TransitionToOpenPosition();
  bool InitStampAnimations();
  Task<> StampPicturesReady();
  Task<> PlayStampAnimations();
  Task<> WaitUnlessSkipped(float seconds);
  bool IsGridFourItem() const { return _items.size() > ThreeItemCountLimit; }
  void OnTap();
  void SetStampToLastState(CardPackCardAnimation& item, const Tween& sequence);
  Task<> WaitForDismiss();
  Task<> HideCardBox();
  void OnDismissClicked();
  Task<> Dismiss();
  void HideCardViews();
  void AnimateStars(const CardPackCardAnimation& item);
  Task<> HideHeaderAndReset(float duration, float delay, MainScene::GameHeaderSettings previous, bool hide);
  void ClearAnimations();
  void Finish();

  static constexpr size_t ThreeItemCountLimit = 9;

  Inject<Ui::ISwipeManager> _swipes{this};
  Inject<PictureGate> _pictures{this};
  Inject<Ui::PanelManager> _panels{this};
  Inject<Game::IPebblemoorParticleSystem> _particles{this};
  Inject<MainScene::IFooterIconsView> _footer{this};
  Inject<MainScene::IGameHeaderView> _header{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<CardPackView> _pack{this, "Pack"};
  Child<Node> _animationParent{this, "Cards"};
  Child<Node> _spawnPoint{this, "SpawnPoint"};
  Child<Node> _firstWayPoint{this, "WayPoint"};
  Child<Node> _initialDrop{this, "InitialDrop"};
  Child<Node> _finalDrop{this, "FinalDrop"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "Continue"};
  std::unique_ptr<ViewPool<CardPackCardAnimation>> _pool;

  CardPackGridInfo _threeColumnGrid{
      .hPadding = 60, .hSpacing = 30, .vSpacing = 30, .height = 400, .width = 300, .columnCount = 3};
  CardPackGridInfo _fourColumnGrid{};

  std::shared_ptr<Shop::CardPackRewardModel> _model;
  CardPackAnimationData _data;
  bool _isActive = false;
  bool _hasNewCard = false;
  bool _shouldShowHeader = false;
  bool _shouldShowCollectionIcon = false;
  bool _cardsGone = false;
  std::vector<Ref<CardPackCardAnimation>> _items;
  std::vector<Tween> _sequences;
  CancellationSource _skip;
  Completion<> _dismissed;
  Tween _completionTimer;
};

}  // namespace Kelvo::Lumora::Cards

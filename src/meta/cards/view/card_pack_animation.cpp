/*
 * Plays the opening of a card pack as one coroutine, Show: the pack flies in and opens, pooled
 * cards are stamped into a grid, and a touch then starts Dismiss, which sends them to the
 * collection's icon. Show waits on _dismissed, which Dismiss resolves once the timer behind the
 * last card has set _cardsGone. A tap during the stamping cancels _skip, which cuts the waits
 * between cards short. Disable can end the opening from outside, and _isActive lets Show and
 * WaitForDismiss see that it has. Finish gives back the pooled cards, the blocker and the icon's
 * order.
 */
#include "meta/cards/view/card_pack_animation.h"

#include <cmath>

#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_view.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Cards {
namespace {

using MainScene::FooterIconType;
using MainScene::HeaderState;

constexpr char BlockerName[] = "CardPackAnimation";
constexpr char CardTemplate[] = "CardPackCard";
constexpr int InitialPoolSize = 4;
constexpr int BaseSortingOrder = 101;

// The approach of the pack.
constexpr float MoveDuration = 0.6f;
constexpr float RotationDuration = 0.5f;
constexpr float ScaleDuration = 0.6f;
constexpr float DropDistance = Units(0.5f);
constexpr float DropDuration = 0.025f;
// The pack starts opening this long after it has set off.
constexpr float SpineWaitDuration = 0.125f;
constexpr float ShineDelay = 0.4f;
// A pack that starts lower than this above its drop point arcs over it.
constexpr float PackMoveAnimationMinVerticalDistance = Units(3.f);
constexpr float ScaleInDuration = 1.f / 6;
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayFade = 0.25f;
constexpr float SlideDownDuration = 0.4f;

// The cards' way out: one leaves every 400 ms and flies for 0.85 s.
constexpr float BurstWait = 0.1f;
constexpr float ToWayPointDuration = 0.25f;
constexpr float ToCellDuration = 0.5f;
constexpr float RibbonPause = 0.1f;
constexpr float NextCardWait = 0.3f;
constexpr float AfterLastCardWait = 0.45f;

// The pack leaves before the prompt.
constexpr float HideBoxDistance = Units(4.f);
constexpr float HideBoxDuration = 0.35f;
constexpr float HideBoxDelay = 0.15f;

// The cards' way to the collection's icon: world distance times this many seconds.
constexpr float FlightSecondsPerUnit = 0.01f;
constexpr float FlightStagger = 0.05f;
constexpr float IconOffsetX = 15;
constexpr float StarWaitEach = 0.05f;
constexpr float ShopStarWait = 0.2f;
constexpr float StarWait = 1.2f;
constexpr float HeaderSlide = 0.35f;
constexpr float HeaderSlideDelay = 0.25f;
// Above the opening's own layer, and back to the footer's.
constexpr int IconOrderAbove = 1340;
constexpr int IconOrderDefault = 120;

const Color DefaultStarColor(0.62f, 0.6f, 0.68f, 1);
const Color ActiveStarColor(1, 1, 1, 1);
const Color NameColor(0, 0, 0, 1);

const ViewRegistration<CardPackAnimation, CardPackView, CardPackSpine, CardPackCardAnimation, CardPackCardView>
    Registration;

// Signed by the side of the icon that the card is on.
float FlightAngle(Vec2 target, Vec2 from) {
  const float lengths = glm::length(target) * glm::length(from);
  // A vector of no length has no direction, and the division below would be by zero.
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(target, from) / lengths, -1.f, 1.f);
  const float degrees = Degrees(std::acos(cosine));
  // The sign is that of the cross product. With the target at (0, -800), a card at (300, 0) gives
  // 240000 and so +90 degrees, and one at (-300, 0) gives -90.
  return from.y * target.x - from.x * target.y >= 0 ? degrees : -degrees;
}

}  // namespace

void CardPackCardView::OnAwake() { _terms->LanguageChanged.Subscribe(this, &CardPackCardView::ShowName); }

void CardPackCardView::ShowName() { _name->SetText(CardCollectionUtils::GetName(*_terms, _card.id)); }

bool CardPackCardView::Init(const CardModel& card) {
  _card = card;
  Reset();
  ShowName();
  _name->SetColor(NameColor);
  // Stars past the card's rating are switched off here, and GetStarPositions later relies on that
  // to tell how many the card has.
  for (int star = 0; star < _stars.Count(); ++star) _stars[star].SetActive(star < card.Star());
  UpdateStarState(card.isNew);
  // The name and stars are already drawn at this point. The false travels through
  // InitStampAnimations to Show, which then skips the stamping of the whole pack.
  if (card.book <= 0 || card.number <= 0) return false;
  _content.Show(*_contentProvider, card, CardSizeVariant::Size1024, *_picture);
  _picture->SetRotation(0);
  return true;
}

std::vector<Vec2> CardPackCardView::GetStarPositions() const {
  std::vector<Vec2> positions;
  for (int star = 0; star < _stars.Count(); ++star) {
    if (_stars[star].GetNode().IsActiveSelf()) positions.push_back(_stars[star].GetNode().WorldPosition());
  }
  return positions;
}

void CardPackCardView::UpdateStarState(bool isActive) {
  for (int star = 0; star < _stars.Count(); ++star)
    _stars[star].SetColor(isActive ? ActiveStarColor : DefaultStarColor);
}

void CardPackCardView::Reset() {
  _ribbon->SetActive(false);
  _name->SetAlpha(1);
}

bool CardPackCardAnimation::Init(const CardModel& card, int index) {
  _card = card;
  // Each card of a pack gets an order of its own: index 2 sorts at 103.
  GetNode().SetSortingOrder(BaseSortingOrder + index);
  return _face->Init(card);
}

void CardPackCardAnimation::SetAnimationType(bool isGridFourItem) {
  _animator->Play(isGridFourItem ? "Four Item" : "Three Item");
}

void CardPackCardAnimation::SkipToCompleteAnimationState(bool isGridFourItem) {
  _animator->Play(isGridFourItem ? "Four Item Complete" : "Three Item Complete");
}

// Runs both when an item is taken from the pool and before it goes back. The stamping moves the
// stamp parent and the flight moves the item itself, so each node has to return to its neutral
// pose.
void CardPackCardAnimation::ResetView() {
  _face->Reset();
  _face->ReleaseContent();
  for (Node* node : {&_face->GetNode(), &GetNode(), _stampParent.Get()}) {
    // Tweens go first, since one still running could move the node again after the reset.
    Tweens::Kill(*node);
    node->SetLocalPosition({0, 0});
    node->SetScale(1);
    node->SetRotation(0);
  }
  SetActive(false);
}

void CardPackView::InitView(Shop::CardPackType type) {
  _spine->Init(type);
  _openBurst->SetActive(false);
}

Task<> CardPackView::PlayOpenAnimation() {
  _delayedBurst.Kill();
  // The burst runs beside the clip, 0.6 s after its start; the task itself ends with the clip.
  _delayedBurst = Tweens::DelayedCall(*this, 0.6f, [this] {
    _openBurst->SetActive(true);
    _openBurst->Play();
  });
  co_await _spine->PlayOpenAnimation();
}

void CardPackView::PlayShineParticle(float delay) {
  _delayedShine.Kill();
  _delayedShine = Tweens::DelayedCall(*this, delay, [this] { _shine->Play(); });
}

void CardPackView::StopShineParticle() {
  // A shine still waiting for its delay would otherwise start after the stop.
  _delayedShine.Kill();
  _shine->Stop();
  _openBurst->Stop();
  _openBurst->SetActive(false);
}

void CardPackView::ClearShineParticle() {
  _shine->Clear();
  _openBurst->Clear();
}

// Not awaited: the clip plays on while PlayStampAnimations keeps its own timing.
void CardPackView::PlayBurstAnimation() { _spine->PlayBurstAnimation().RunSilent(); }

void CardPackSpine::Init(Shop::CardPackType type) {
  // DisableSpine switches this node off at dismissal, so the next opening has to switch it on
  // again.
  GetNode().SetActive(true);
  SetSkin(type);
  ResetAnimation();
}

void CardPackSpine::SetSkin(Shop::CardPackType type) { _animator->SetSkin(GetSkinName(type)); }

std::string_view CardPackSpine::GetSkinName(Shop::CardPackType type) {
  switch (type) {
    case Shop::CardPackType::Jumbo:
      return "jumbo";
    case Shop::CardPackType::Big:
      return "Big";
    default:
      return "Classic";
  }
}

void CardPackSpine::ResetAnimation() { _animator->Stop(); }

Task<> CardPackSpine::PlayOpenAnimation() {
  GetNode().SetActive(true);
  co_await PlayAnimation(std::string(OpenAnimationName));
}

// The name is taken by value so that the coroutine owns it. PlayBurstAnimation returns the task
// without awaiting it, and a reference to its temporary string would dangle by then.
Task<> CardPackSpine::PlayAnimation(std::string name) {
  _animator->Play(name, false);
  // Also when the next card's burst replaces this one.
  co_await _animator->Finished();
}

Task<> CardPackSpine::PlayBurstAnimation() { return PlayAnimation(std::string(BurstAnimationName)); }

void CardPackAnimation::OnAwake() {
  _pool = std::make_unique<ViewPool<CardPackCardAnimation>>(CardTemplate, GetNode());
  _pool->Prewarm(InitialPoolSize);
}

Task<> CardPackAnimation::Show(std::shared_ptr<Shop::CardPackRewardModel> model, CardPackAnimationData data,
                               HeaderState duringAnimationHeaderState) {
  KelvoLogger::Info("[CardPackAnimation]: Card Pack Animation Show Started {0}", model ? model->LogData() : "null");
  if (!model) co_return;
  // Kept in a member for the steps that read it later, such as HideCardViews counting the new
  // stars.
  _model = model;
  _data = std::move(data);
  _hasNewCard = std::ranges::any_of(model->cards, &CardModel::isNew);

  _panels->AddBlocker(BlockerName);
  _isActive = true;
  SetActive(true);
  // At scale 0 the pack stays unseen through the delay, until SetInitialPosition gives it its
  // starting scale.
  _pack->GetNode().SetScale(0);
  _pack->InitView(model->packType);
  // Only new cards send stars to the header, so a pack of duplicates leaves the header alone even
  // when it may be shown.
  _shouldShowHeader = duringAnimationHeaderState == HeaderState::Show && _hasNewCard;
  _shouldShowCollectionIcon = duringAnimationHeaderState == HeaderState::Show;
  if (_data.onStart) _data.onStart();
  if (_data.delay > 0) co_await Delay(_data.delay);

  SetInitialPosition();
  if (_data.shouldScaleIn) {
    Tweens::Scale(_pack, _data.startScale, ScaleInDuration).From(0.f).SetEase(Ease::Linear);
  }
  _overlay->SetAlpha(0);
  if (_data.showOverlay) Tweens::Fade(_overlay, OverlayAlpha, OverlayFade).SetDelay(_data.overlayDelay);

  co_await TransitionToOpenPosition();
  if (_isActive) co_await _pack->PlayOpenAnimation();
  Tweens::LocalMoveY(_pack, _finalDrop->LocalPosition().y, SlideDownDuration).SetEase(Ease::OutBack);
  _pack->PlayShineParticle(ShineDelay);

  // Unless disabled on the way in.
  if (_isActive) {
    if (InitStampAnimations()) {
      co_await StampPicturesReady();
      co_await PlayStampAnimations();
      co_await WaitForDismiss();
    } else {
      KelvoLogger::Info("[CardPackAnimation]: Card Pack Animation Init Failed");
    }
  }
  // Reached after a dismissal, after a failed init and after Disable alike, so the claim does not
  // depend on how the opening ended.
  if (_data.onClaim) _data.onClaim();
  // Disable has already run Finish when the flag is down.
  if (_isActive) Finish();
  KelvoLogger::Info("[CardPackAnimation]:Card Pack Show Completed {0}", model->LogData());
}

Vec2 CardPackAnimation::ToLocal(Vec2 worldPosition) const { return GetNode().ToLocal(worldPosition); }

void CardPackAnimation::SetInitialPosition() {
  Node& pack = _pack->GetNode();
  pack.SetLocalPosition(ToLocal(_data.startScreenPos));
  pack.SetScale(_data.startScale);
  pack.SetRotation(_data.startRotation);
}

Task<> CardPackAnimation::TransitionToOpenPosition() {
  const Vec2 start = ToLocal(_data.startScreenPos);
  const Vec2 drop = _initialDrop->LocalPosition();
  const bool arcsOver = std::abs(start.y - drop.y) < PackMoveAnimationMinVerticalDistance || start.y < drop.y;
  // With the drop point at height 0, a start 1 unit up is nearer than 3 units, so the middle point
  // is raised to 3 units. A start 5 units up keeps its own height there. A start below the drop
  // point arcs over it at whatever distance.
  const Vec2 middle((drop.x + start.x) / 2, arcsOver ? drop.y + PackMoveAnimationMinVerticalDistance : start.y);
  // The curve stops half a unit above the drop point, and the move inserted at 0.6 s covers the
  // rest in 0.025 s as a short, hard landing.
  const Vec2 aboveDrop = drop + Vec2(0, DropDistance);

  Node& pack = _pack->GetNode();
  pack.SetLocalPosition(start);
  Tweens::Sequence(*this)
      .Append(Tweens::LocalMoveAlong(pack, {start, middle, aboveDrop}, MoveDuration).SetEase(Ease::InCubic))
      .Join(Tweens::Rotate(pack, _initialDrop->Rotation(), RotationDuration).SetEase(Ease::Linear))
      .Join(Tweens::Scale(pack, _initialDrop->Scale(), ScaleDuration).SetEase(Ease::Linear))
      .Insert(MoveDuration, Tweens::LocalMove(pack, drop, DropDuration).SetEase(Ease::Linear));
  // Only this wait is awaited, not the sequence: Show goes on after 0.125 s while the pack flies
  // for 0.6 s and then drops.
  co_await Delay(SpineWaitDuration);
}

bool CardPackAnimation::InitStampAnimations() {
  bool allReady = true;
  for (size_t i = 0; i < _model->cards.size(); ++i) {
    const Ref<CardPackCardAnimation> item = _pool->Spawn(*_animationParent);
    item->ResetView();
    // Init stands left of the && so that it runs for each card, even after an earlier one has
    // failed.
    allReady = item->Init(_model->cards[i], static_cast<int>(i)) && allReady;
    // Stored even when its Init failed, because ClearAnimations hands back to the pool just what
    // is in this list.
    _items.push_back(item);
  }
  return allReady;
}

// The cards come out one by one, each drawing its picture at a size that no other screen draws: decoded and uploaded in
// the frame that showed each card, they took it 24-29 ms.
Task<> CardPackAnimation::StampPicturesReady() {
  std::vector<Task<>> ready;
  for (const Ref<CardPackCardAnimation>& item : _items) {
    // Where each comes out, on the screen: what lies off it is not waited for.
    item->StampParent().SetLocalPosition(_spawnPoint->LocalPosition());
    ready.push_back(_pictures->Ready(Ref(&item->GetNode())));
  }
  // When all the pictures are ready already, the await is left out and the stamping follows
  // without suspending.
  if (const Task<> all = WhenAll(std::move(ready)); !all.IsDone()) co_await all;
}

Task<> CardPackAnimation::PlayStampAnimations() {
  // Must come before the first wait: a source still cancelled from an earlier opening would make
  // each wait return at once and place all the cards together.
  _skip.Renew();
  _swipes->OnTouchDown.Subscribe(this, &CardPackAnimation::OnTap);
  _sequences.clear();
  // Nine cards still use three columns and ten use four. The same answer picks the grid here and
  // the clip names in the item.
  const bool isGridFourItem = IsGridFourItem();
  const int count = static_cast<int>(_items.size());
  for (int i = 0; i < count; ++i) {
    CardPackCardAnimation& item = *_items[i];
    const Vec2 target = ToLocal(
        CardPackAnimationGridManager::GetPosition(i, count, isGridFourItem ? _fourColumnGrid : _threeColumnGrid));
    item.StampParent().SetLocalPosition(_spawnPoint->LocalPosition());
    item.SetActive(true);
    item.SetAnimationType(isGridFourItem);
    // Once skipped, the remaining cards go through this loop with no burst and no pause.
    if (!_skip.IsCancelled()) {
      _pack->PlayBurstAnimation();
      co_await WaitUnlessSkipped(BurstWait);
    }
    const Ref<CardPackCardAnimation> held(&item);
    const Tween sequence =
        Tweens::Sequence(item)
            .Append(Tweens::LocalMove(item.StampParent(), _firstWayPoint->LocalPosition(), ToWayPointDuration)
                        .SetEase(Ease::Linear))
            .Append(Tweens::LocalMove(item.StampParent(), target, ToCellDuration))
            .AppendInterval(RibbonPause)
            .AppendCallback([held] { held->ShowNew(); });
    if (!_skip.IsCancelled()) {
      // Stored in card order and only until a skip, so that _sequences[i] belongs to _items[i], as
      // OnTap expects.
      _sequences.push_back(sequence);
      co_await WaitUnlessSkipped(NextCardWait);
    }
    // A tap during the burst wait comes before this card's sequence is stored, so OnTap cannot
    // reach it. It is completed here, as are the cards after it.
    if (_skip.IsCancelled()) SetStampToLastState(item, sequence);
  }
  _pack->StopShineParticle();
  // The last card set off 0.3 s ago, so this wait ends 0.75 s into its way, just as it reaches its
  // cell. A tap can still complete it meanwhile.
  co_await WaitUnlessSkipped(AfterLastCardWait);
  _swipes->OnTouchDown.Unsubscribe(this, &CardPackAnimation::OnTap);
}

// The cancellation is caught here, so a tap shortens the wait but does not throw out of Show.
Task<> CardPackAnimation::WaitUnlessSkipped(float seconds) {
  if (_skip.IsCancelled()) co_return;
  try {
    co_await Delay(seconds, _skip.Token());
  } catch (const Cancelled&) {
    // A tap placed every card at once.
  }
}

void CardPackAnimation::OnTap() {
  // There may be fewer sequences than items, as one is added for each card that has set off.
  for (size_t i = 0; i < _sequences.size() && i < _items.size(); ++i) {
    SetStampToLastState(*_items[i], _sequences[i]);
  }
  _sequences.clear();
  _pack->ClearShineParticle();
  // Cancelled last: when the stamping loop goes on, the cards under way already stand in their
  // cells and the list is empty.
  _skip.Cancel();
}

void CardPackAnimation::SetStampToLastState(CardPackCardAnimation& item, const Tween& sequence) {
  sequence.Kill(/*complete=*/true);
  // Called outright, whether or not the sequence had reached its callback; setting the ribbon
  // twice changes nothing.
  item.ShowNew();
  item.SkipToCompleteAnimationState(IsGridFourItem());
}

// The touch is subscribed only after the pack has left and the prompt is up, so touches before
// that do not dismiss the cards.
Task<> CardPackAnimation::WaitForDismiss() {
  if (!_isActive) co_return;
  co_await HideCardBox();
  co_await _tapToContinue->Show(0);
  // Disable may have run during the two waits above. It would have resolved the old completion,
  // and the new one made below would leave Show waiting.
  if (!_isActive) co_return;
  _dismissed = Completion<>();
  // The local copy stays with this opening's completion even if the member is replaced.
  const Completion<> dismissed = _dismissed;
  _swipes->OnTouchDown.Subscribe(this, &CardPackAnimation::OnDismissClicked);
  co_await dismissed;
}

Task<> CardPackAnimation::HideCardBox() {
  Node& pack = _pack->GetNode();
  co_await Tweens::LocalMoveY(pack, pack.LocalPosition().y - HideBoxDistance, HideBoxDuration)
      .SetEase(Ease::InBack)
      .SetDelay(HideBoxDelay);
  pack.SetScale(0);
}

void CardPackAnimation::OnDismissClicked() {
  // Unsubscribed first, so that a second touch cannot start another Dismiss.
  _swipes->OnTouchDown.Unsubscribe(this, &CardPackAnimation::OnDismissClicked);
  Dismiss().RunSilent();
}

Task<> CardPackAnimation::Dismiss() {
  if (_data.onDismissClicked) _data.onDismissClicked();
  _tapToContinue->Hide(0).RunSilent();
  const MainScene::GameHeaderSettings previous = _header->Settings();
  // What was already showing before the pack opened stays showing after it.
  const bool headerWasVisible = _header->IsVisible();
  const bool footerWasVisible = _footer->IsVisible();
  // Must be cleared before HideCardViews starts the timer that sets it. Left true from an earlier
  // opening, it would let the wait below pass while the cards are still flying.
  _cardsGone = false;
  HideCardViews();
  _pack->DisableSpine();

  if (_shouldShowHeader) {
    MainScene::GameHeaderSettings during = MainScene::GameHeaderBuilder().Star().StarDrawOnTop().Build();
    // A hidden header comes in with the star alone; a visible one keeps its own settings and has
    // the star added.
    if (headerWasVisible) {
      during = previous;
      during.enableStar = true;
      during.starDrawOnTop = true;
    }
    _header->SetGameHeaderSettings(during);
    _header->ShowHeader(HeaderSlide, HeaderSlideDelay).RunSilent();
  }
  if (_shouldShowCollectionIcon) {
    // Raised before the footer slides in, since the cards are already on their way to this icon.
    _footer->SetCustomCanvasOrder(FooterIconType::CardCollection, IconOrderAbove);
    co_await _footer->TrySetLeftSideVisibility(true, HeaderSlide, HeaderSlideDelay);
  }
  const float fade = _shouldShowCollectionIcon ? 0.35f : 0.2f;
  const float fadeDelay = _shouldShowCollectionIcon ? 1.f : 0.2f;
  if (_data.showOverlay) Tweens::Fade(_overlay, 0, fade).From(OverlayAlpha).SetDelay(fadeDelay);
  // Not awaited, so that the header and the footer leave over the same time.
  if (_shouldShowHeader) HideHeaderAndReset(fade, fadeDelay, previous, !headerWasVisible).RunSilent();
  if (_shouldShowCollectionIcon && !footerWasVisible)
    co_await _footer->TrySetLeftSideVisibility(false, fade, fadeDelay);
  co_await WaitUntil([this] { return _cardsGone; });
  // Wakes WaitForDismiss, after which Show reports the claim and calls Finish.
  _dismissed.Resolve();
}

void CardPackAnimation::HideCardViews() {
  Vec2 target = ToLocal(_footer->GetIconPosition(FooterIconType::CardCollection));
  if (_shouldShowCollectionIcon) target.x += IconOffsetX;
  // Time for the stars to land after the last card. A NewStarCount of 3 gives 0.15 + 0.2 = 0.35 s
  // in the shop and 0.15 + 1.2 = 1.35 s elsewhere.
  const float starWait =
      static_cast<float>(_model->NewStarCount()) * StarWaitEach + (_data.inShop ? ShopStarWait : StarWait);
  const auto startCompletionTimer = [this, starWait] {
    _completionTimer.Kill();
    _completionTimer = Tweens::DelayedCall(*this, starWait, [this] { _cardsGone = true; });
  };
  // A pack without cards has no last arrival to wait for.
  if (_items.empty()) startCompletionTimer();

  for (size_t i = 0; i < _items.size(); ++i) {
    const Ref<CardPackCardAnimation> item = _items[i];
    // The stamping moved only the stamp parent, so the item still stands at its origin and the
    // card hangs off it by an offset. Scaling the item to 0 shrinks that offset too, and the card
    // ends on the target.
    const Vec2 from = ToLocal(item->StampParent().WorldPosition());
    // A card 12 units away flies for 0.12 s.
    const float duration = glm::distance(target, from) / Units(1.f) * FlightSecondsPerUnit;
    const bool isLast = i + 1 == _items.size();
    Tweens::Sequence(*item)
        .Append(Tweens::LocalMove(*item, target, duration).SetEase(Ease::InBack).OnStart([this, item] {
          if (!item->Card().isNew) return;
          // Called as the flight starts, while the stars still stand at their places in the grid;
          // the particles set out from there and the card's own stars go dim.
          AnimateStars(*item);
          Tweens::DelayedCall(*item, 0, [item] { item->UpdateStarState(false); });
        }))
        .Join(Tweens::Rotate(*item, FlightAngle(target, from), duration / 2).SetEase(Ease::InBack))
        .Join(Tweens::Scale(*item, 0.f, duration).SetEase(Ease::InBack))
        .SetDelay(static_cast<float>(i) * FlightStagger)
        .OnComplete([this, isLast, startCompletionTimer] {
          // The last card in the list starts the timer that ends the dismissal, in place of the
          // icon's hit.
          if (isLast) {
            startCompletionTimer();
          } else {
            _footer->PlayHitAnimation(FooterIconType::CardCollection);
          }
        });
  }
}

void CardPackAnimation::AnimateStars(const CardPackCardAnimation& item) {
  const std::vector<Vec2> stars = item.GetStarPositions();
  for (size_t j = 0; j < stars.size(); ++j) {
    // Each further star of a card is a little slower, 2 for the first and 1.68 for the fifth, so
    // they do not travel as one clump.
    const float speed = 2 - 0.08f * static_cast<float>(j);
    _particles->CreateStarParticle(1, stars[j], speed).Play().RunSilent();
  }
}

// The previous settings are passed by value because Dismiss does not await this task, which needs
// a copy of its own.
Task<> CardPackAnimation::HideHeaderAndReset(float duration, float delay, MainScene::GameHeaderSettings previous,
                                             bool hide) {
  if (hide) {
    co_await _header->HideHeader(duration, delay);
  } else {
    // A header that stays visible waits just as long, so its old settings return when a hidden one
    // would have gone.
    co_await Delay(duration + delay);
  }
  _header->SetGameHeaderSettings(previous);
}

void CardPackAnimation::ClearAnimations() {
  // A timer left running could set _cardsGone during a later opening.
  _completionTimer.Kill();
  for (const auto& item : _items) {
    item->ResetView();
    _pool->Despawn(item);
  }
  _items.clear();
  _sequences.clear();
  // HideCardBox left the pack at scale 0.
  _pack->GetNode().SetScale(1);
  _pack->StopShineParticle();
  _pack->ClearShineParticle();
  _overlay->SetAlpha(0);
}

void CardPackAnimation::Finish() {
  ClearAnimations();
  _panels->RemoveBlocker(BlockerName);
  _isActive = false;
  SetActive(false);
  _footer->SetCustomCanvasOrder(FooterIconType::CardCollection, IconOrderDefault);
}

// Ends the opening at whatever stage it is in, which is why both touch handlers are removed. A
// second call, or one with no opening running, does nothing.
void CardPackAnimation::Disable() {
  if (!_isActive) return;
  _swipes->OnTouchDown.Unsubscribe(this, &CardPackAnimation::OnTap);
  _swipes->OnTouchDown.Unsubscribe(this, &CardPackAnimation::OnDismissClicked);
  _skip.Cancel();
  if (_data.onDismissClicked) _data.onDismissClicked();
  // Frees the two waits that may be pending: Dismiss waits for this flag and WaitForDismiss for
  // the completion.
  _cardsGone = true;
  _dismissed.Resolve();
  Finish();
}

}  // namespace Kelvo::Lumora::Cards

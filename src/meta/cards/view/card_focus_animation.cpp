/*
 * Runs the close-up of one card as a chain of awaited steps, with fades and scales running beside
 * them. Show stores the card, a weak reference to its page view and that view's position, and both
 * the opening and the way home work from these. An owned card flies by moving one parent node,
 * which holds the book's flight and a plain copy of the card side by side. The flight is used only
 * if CacheSkeletonAnimation has brought it by then. OnExitClicked undoes the opening and turns the
 * close-up off last.
 */
#include "meta/cards/view/card_focus_animation.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/view/card_page_view.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<CardFocusAnimation> Registration;

constexpr float OverlayAlpha = 0.65f;
constexpr float OverlayFadeSeconds = 0.25f;
// The large card of an owned card, and the smaller empty frame of a missing one.
constexpr float NormalStampScale = 1.9f;
constexpr float EmptyStampScale = 1.6f;
// The rarity's height above the middle, over the large card or the empty frame.
constexpr float DefaultTopOffset = 510;
constexpr float EmptyTopOffset = 440;
// The card lifts out of the page ("up", which lasts at least as long as the growth that overlaps its end) and
// settles back ("down").
constexpr float LiftScale = NormalStampScale / 1.33f;
constexpr float UpSeconds = 0.35f;
constexpr float DownSeconds = 0.2f;
// Multiplies with LiftScale, as the lift node sits inside the flying one: 1.33 * (1.9 / 1.33) =
// 1.9, the scale of the large card that replaces the plain one. The 1.33 in LiftScale has to
// change with this.
constexpr float SkeletonScaleAmount = 1.33f;
constexpr float SkeletonScaleSeconds = 0.3f;
constexpr float FadeInSeconds = 0.1f;
constexpr float PopFromScale = 0.7f;
constexpr float PopSeconds = 0.15f;

// The page's ribbon marks the cards that this visit brought; the close-up shows the card itself.
CardModel WithoutRibbon(CardModel card) {
  card.isNew = false;
  return card;
}

float Distance(Vec2 from, Vec2 to) {
  const Vec2 delta = to - from;
  return std::sqrt((delta.x * delta.x) + (delta.y * delta.y));
}

}  // namespace

// Up to 600 pixels take 0.3 s and 1000 or more take 0.5 s; between them the speed holds, so 800
// pixels take 0.4 s.
float CardFocusAnimation::GetMoveAnimationDuration(float distance) {
  return std::clamp(distance / MoveSpeed, MinMoveSeconds, MaxMoveSeconds);
}

void CardFocusAnimation::CacheSkeletonAnimation(int bookId) {
  // Setting the same page again neither reloads a flight that is there nor starts a second load
  // beside a running one.
  if (HasSkeletonAnimation(bookId) || _loadingBook == bookId) return;
  LoadSkeletonAnimation(bookId).RunSilent();
}

Task<> CardFocusAnimation::LoadSkeletonAnimation(int bookId) {
  _loadingBook = bookId;
  // Only one flight is held, and the old one goes before the wait, so cards fly plain until the
  // new one has come.
  if (_flight) {
    _flight->GetNode().Destroy();
    _flight = nullptr;
    _flightBook = 0;
  }
  const bool loaded = co_await _cache->LoadStampFocusTemplate(bookId);
  // Another book's page may have been set meanwhile: its own load decides.
  if (_loadingBook != bookId) co_return;
  // Cleared on failure too, so that the next call for this book tries again.
  _loadingBook = 0;
  if (!loaded) co_return;
  _flight = Instantiate<Animator>(*this, CardCollectionUtils::GetStampFocusKey(bookId), *_flightParent);
  // Stays off until PlayFlight, so that it doesn't show beside the plain card when that one flies.
  _flight->GetNode().SetActive(false);
  _flightBook = bookId;
}

// Needs a loaded flight: callers check HasSkeletonAnimation first.
Task<> CardFocusAnimation::PlayFlight(std::string clip, float speed) {
  _flight->GetNode().SetActive(true);
  _flight->SetSpeed(speed);
  _flight->Play(clip, false);
  co_await _flight->Finished();
}

void CardFocusAnimation::OnAwake() {
  _closeButton->Clicked.Subscribe(this, [this] { OnExitClicked().RunSilent(); });
  _sendButton->Clicked.Subscribe(this, &CardFocusAnimation::ShowComingSoon);
  _askButton->Clicked.Subscribe(this, &CardFocusAnimation::ShowComingSoon);
}

Task<> CardFocusAnimation::Show(CardModel card, Ref<CardView> view) {
  Reset();
  _currentCardModel = card;
  _currentCardView = view;
  // Read once, as the start of the flight and its way home, so closing can still fly back if the
  // view has gone.
  _currentSkeletonScreenPosition = view->GetNode().WorldPosition();
  SetActive(true);
  // Hides the content while the card flies; PlayFadeInAnimation brings it in.
  _canvasGroup->SetAlpha(0);
  Tweens::Fade(_overlay, OverlayAlpha, OverlayFadeSeconds).From(0.f);
  if (card.IsEmpty()) {
    _currentAnimType = FocusAnimType::NoAnimation;
    ShowEmptyStamp();
    co_return;
  }
  _currentAnimType = FocusAnimType::Skeleton;
  co_await ShowStamp();
}

void CardFocusAnimation::Reset() {
  _large->SetActive(false);
  _typeText->SetActive(false);
  _askButton->SetActive(false);
  _sendButton->SetActive(false);
  _infoText->SetActive(false);
  _emptyStamp->SetActive(false);
  _skeleton->SetActive(false);
}

void CardFocusAnimation::ShowEmptyStamp() {
  _closeButton->SetInteractable(true);
  SetTypeText(/*isDefaultPosition=*/false);
  _cardView->SetData(WithoutRibbon(_currentCardModel));
  _large->SetScale(EmptyStampScale);
  _large->SetActive(true);
  _typeText->SetActive(true);
  _emptyStamp->SetActive(true);
  ShowButtonOrInfo(*_askButton);
  PlayFadeInAnimation();
}

Task<> CardFocusAnimation::ShowStamp() {
  // No closing during the flight: the way home starts from the middle, at full size.
  _closeButton->SetInteractable(false);
  co_await PlaySkeletonOpenAnimation();
  _large->SetScale(NormalStampScale);
  _cardView->SetData(WithoutRibbon(_currentCardModel));
  _skeleton->SetActive(false);
  SetTypeText(/*isDefaultPosition=*/true);
  _large->SetActive(true);
  _typeText->SetActive(true);
  ShowButtonOrInfo(*_sendButton);
  PlayFadeInAnimation();
  _closeButton->SetInteractable(true);
}

// Legendary cards cannot be traded with friends, so they show why instead of the button.
void CardFocusAnimation::ShowButtonOrInfo(Button& button) {
  const bool isLegendary = _currentCardModel.rarity == Rarity::Legendary;
  // Reset has turned both buttons off, so the one not passed here stays hidden.
  button.SetActive(!isLegendary);
  _infoText->SetActive(isLegendary);
}

Task<> CardFocusAnimation::PlaySkeletonOpenAnimation() {
  _skeleton->SetWorldPosition(_currentSkeletonScreenPosition);
  // The last flight may have left both nodes enlarged.
  _skeleton->SetScale(1);
  _skeletonLift->SetScale(1);
  // The book's own flight if it has come by now; the page's card flies in its place otherwise.
  _isFlightShown =
      HasSkeletonAnimation(_currentCardModel.book) && _flight->HasSkin(std::to_string(_currentCardModel.number));
  _skeletonLift->SetActive(!_isFlightShown);
  if (_isFlightShown) {
    // Skins are named by the card's number in plain digits, so card 7 wears skin "7".
    _flight->SetSkin(std::to_string(_currentCardModel.number));
    if (Node* nameNode = _flight->GetNode().Find("Lift/Name");
        Text* name = nameNode ? nameNode->TryGet<Text>() : nullptr) {
      name->SetText(CardCollectionUtils::GetName(*_terms, _currentCardModel.id));
      name->SetColor(Color(0, 0, 0, 1));
    }
  } else {
    _skeletonCard->SetData(_currentCardModel);
  }
  _skeleton->SetActive(true);
  // The card's place on the page stays empty while the card is out.
  if (const auto view = _currentCardView.Lock()) view->ShowEmpty();

  if (_isFlightShown) {
    PlayFlight(UpAnimation, DefaultAnimationSpeed).RunSilent();
    // The growth and the move begin 0.3 s before the clip ends: a clip of 1.2 s plays in 0.8 s at
    // speed 1.5, so the wait is 0.5 s.
    co_await Delay(_flight->ClipLength(UpAnimation) / DefaultAnimationSpeed - SkeletonScaleSeconds);
  } else {
    Tweens::Scale(_skeletonLift, LiftScale, UpSeconds).SetEase(Ease::OutQuad);
    // Waits 0.05 s, so that the lift and the growth end together at 0.35 s.
    co_await Delay(UpSeconds - SkeletonScaleSeconds);
  }
  const Vec2 center = _stampCenterPosition->WorldPosition();
  const float duration = GetMoveAnimationDuration(Distance(_skeleton->WorldPosition(), center));
  Tweens::Scale(_skeleton, SkeletonScaleAmount, SkeletonScaleSeconds);
  Tweens::Move(_skeleton, center, duration);
  // Returns just before the card arrives, so ShowStamp swaps in the large card without a
  // standstill.
  co_await Delay(duration - 0.025f);
}

void CardFocusAnimation::PlayFadeInAnimation() {
  Tweens::Fade(_canvasGroup, 1, FadeInSeconds).From(0.f);
  // Exactly one of the two buttons and the info text is on, so popping all of them needs no case
  // for which.
  for (Node* node : {&_sendButton->GetNode(), &_askButton->GetNode(), &_typeText->GetNode(), &_infoText->GetNode()}) {
    Tweens::Scale(*node, 1, PopSeconds).From(PopFromScale).SetEase(Ease::OutBack);
  }
}

void CardFocusAnimation::SetTypeText(bool isDefaultPosition) {
  _typeText->SetTerm(CardCollectionUtils::GetLocalizedTypeTerm(_currentCardModel.rarity));
  const Vec2 position = _typeText->GetNode().LocalPosition();
  _typeText->GetNode().SetLocalPosition(
      {position.x, _stampCenterPosition->LocalPosition().y + (isDefaultPosition ? DefaultTopOffset : EmptyTopOffset)});
}

Task<> CardFocusAnimation::OnExitClicked() {
  // Until the next close-up.
  _closeButton->SetInteractable(false);
  _textNotification->KillAnimations(/*complete=*/true);
  Reset();
  Tweens::Fade(_overlay, 0, OverlayFadeSeconds);
  // A missing card never left the page, so it has no flight home.
  if (_currentAnimType == FocusAnimType::Skeleton) co_await PlaySkeletonCloseAnimation();
  if (const auto view = _currentCardView.Lock()) view->ShowAfterFocus();
  SetActive(false);
}

Task<> CardFocusAnimation::PlaySkeletonCloseAnimation() {
  const Vec2 center = _stampCenterPosition->WorldPosition();
  // Sets the pose in which the opening flight ended, as the large card has stood in its place
  // since.
  _skeleton->SetWorldPosition(center);
  _skeleton->SetScale(SkeletonScaleAmount);
  _skeletonLift->SetScale(LiftScale);
  // Home as it came: a page set meanwhile may have replaced the book's flight.
  const bool isFlightShown = _isFlightShown && HasSkeletonAnimation(_currentCardModel.book);
  _skeletonLift->SetActive(!isFlightShown);
  if (isFlightShown) _flight->GetNode().SetActive(true);
  _skeleton->SetActive(true);
  const float duration =
      GetMoveAnimationDuration(Distance(center, _currentSkeletonScreenPosition)) / SkeletonCloseSpeedModifier;
  Tweens::Scale(_skeleton, 1, SkeletonScaleSeconds);
  Tweens::Move(_skeleton, _currentSkeletonScreenPosition, duration);
  // The settling starts 0.15 s before the card is home. For 800 pixels the move takes 0.4 / 1.25 =
  // 0.32 s, so the wait is 0.17 s; the shortest move, 0.24 s, still leaves 0.09 s. The plain
  // card's 0.2 s settling thus ends 0.05 s after the move.
  co_await Delay(duration - 0.15f);
  if (isFlightShown) {
    co_await PlayFlight(DownAnimation, DefaultAnimationSpeed * SkeletonCloseSpeedModifier);
    _flight->GetNode().SetActive(false);
  } else {
    co_await Tweens::Scale(_skeletonLift, 1, DownSeconds).SetEase(Ease::InQuad);
  }
  _skeleton->SetActive(false);
}

// Send and ask both end here; a notice still running is finished by OnExitClicked.
void CardFocusAnimation::ShowComingSoon() {
  _textNotification->ShowTextOnly(_terms->Get("CardCollection/coming_soon"), _textNotificationOrigin->WorldPosition())
      .RunSilent();
}

}  // namespace Kelvo::Lumora::Cards

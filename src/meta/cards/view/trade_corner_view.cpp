/*
 * Shows three gift boxes, their buttons and the star balance, all drawn from one model that the
 * delegate fetches. Opening the panel, a finished countdown and a box's return after a trade each
 * go through FetchAndUpdateView, which replaces the model and redraws. Buttons report taps as
 * events that carry their box: an active one is bought through the delegate if the stars suffice,
 * a locked one makes its picture shake. Data is dealt out by position in the model, but shine and
 * shake by box type, so the gifts have to come in type order.
 */
#include "meta/cards/view/trade_corner_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/time/countdown_timer.h"
#include "kit/time/time_model.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/text_effects.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<TradeCornerView, GiftButton, GiftView> Registration;

constexpr float ShineSeconds = 0.6f;
constexpr float ShineAlpha = 0.85f;
constexpr float ShowFadeSeconds = 0.25f;
constexpr float ShowStartScale = 0.8f;
constexpr float ShowWobbleSeconds = 1;
constexpr float ShowWidthDelay = 0.05f;

}  // namespace

void GiftButton::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    // A tap raises nothing without a box, nor while the box waits for its timer.
    if (!_giftBoxModel) return;
    if (_giftBoxModel->state == TradeBoxState::Active) OnActiveButtonClicked.Raise(*_giftBoxModel);
    if (_giftBoxModel->state == TradeBoxState::Locked) OnLockedButtonClicked.Raise(*_giftBoxModel);
  });
}

void GiftButton::ResetButton() {
  _locked->SetActive(false);
  _active->SetActive(false);
  _waiting->SetActive(false);
  SetShineAnimation(false);
}

void GiftButton::SetData(const GiftBoxModel* box) {
  // Everything goes off first, so at most one of the three states shows. The shine goes too, and
  // the owner has to turn it on again after this call.
  ResetButton();
  _shadow->SetActive(true);
  _giftBoxModel.reset();
  if (!box) return;
  // Kept as a copy, because the pointer leads into the view's model, which the next fetch
  // replaces.
  _giftBoxModel = *box;
  switch (box->state) {
    case TradeBoxState::WaitTimer:
      // The countdown compares the game clock, so its end is counted on the same clock.
      _countdownTimer->OnCompleted.Unsubscribe(this);
      _countdownTimer->OnCompleted.Subscribe(this, &GiftButton::OnTimerCompleted);
      _waiting->SetActive(true);
      _countdownTimer->SetActive(true);
      _countdownTimer->SetEndDate(Player::SecondsAfter(_time->CountsFrom(), box->remainingTimeSeconds));
      _button->SetInteractable(false);
      break;
    case TradeBoxState::Active:
      _activeText->SetText(fmt::format("<sprite name=star> {0}", box->starCost));
      _active->SetActive(true);
      _button->SetInteractable(true);
      break;
    case TradeBoxState::Locked:
      _lockedText->SetTerm("CardCollection/gift_unlock_level", box->minLevel);
      _locked->SetActive(true);
      _button->SetInteractable(true);
      break;
    default:
      break;
  }
}

void GiftButton::OnTimerCompleted() {
  _countdownTimer->SetActive(false);
  // Unsubscribed before the event goes up, since the fetch that it starts may set a new wait and
  // subscribe again.
  _countdownTimer->OnCompleted.Unsubscribe(this);
  if (_giftBoxModel) TimerCompleted.Raise(*_giftBoxModel);
}

void GiftButton::SetShineAnimation(bool canShine) {
  // The old loop ends first, so two never drive the same node.
  _shineLoop.Kill();
  _shine->SetActive(canShine);
  if (!canShine) return;
  // Alpha climbs from 0.2 to 0.85 in 0.6 s and falls back in the next 0.6 s, until killed.
  _shineLoop = Tweens::Fade(_shine, ShineAlpha, ShineSeconds).From(0.2f).SetLoops(LoopForever, LoopType::Yoyo);
}

bool GiftButton::IsInteractable() const { return _button->IsInteractable(); }

void GiftButton::SetInteractable(bool isInteractable) { _button->SetInteractable(isInteractable); }

void GiftView::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    if (_isLocked) OnLockClicked().RunSilent();
  });
}

void GiftView::SetData(const GiftBoxModel& box, int index) {
  _index = index;
  // The skeleton numbers boxes from 1, the view from 0: index 2 is box 3.
  _skeleton->SetBox(index + 1);
  _isLocked = box.state == TradeBoxState::Locked;
  // Once shown, the chains stay until the box is drawn afresh.
  _chain->SetActive(_isLocked);
}

Task<> GiftView::OnLockClicked() {
  // exchange sets the flag and returns its old value, so a tap during a shake ends here and the
  // running one goes on undisturbed.
  if (std::exchange(_isShaking, true)) co_return;
  _skeleton->SetActive(true);
  _box->SetActive(false);
  co_await _skeleton->PlayLockAnimation(_index + 1);
  _skeleton->SetActive(false);
  _box->SetActive(true);
  _isShaking = false;
}

void GiftView::PlayShowAnimation() {
  // Undoes HideGiftBox, which turned this same node off.
  _box->SetActive(true);
  Tweens::Fade(_box, 1, ShowFadeSeconds).From(0.f);
  // Both axes start small at once, although the width's tween waits 0.05 s. That delay puts width
  // and height out of step, which makes the wobble.
  _box->GetNode().SetScale(ShowStartScale);
  Tweens::ScaleX(_box, 1, ShowWobbleSeconds).From(ShowStartScale).SetDelay(ShowWidthDelay).SetEase(Ease::OutElastic);
  Tweens::ScaleY(_box, 1, ShowWobbleSeconds).From(ShowStartScale).SetEase(Ease::OutElastic);
}

void TradeCornerView::OnAwake() {
  _back->Clicked.Subscribe(this, [this] {
    ResetTextNotification();
    if (const auto delegate = _delegate.Lock()) delegate->TradeCornerOnBackPressed();
  });
  _exit->Clicked.Subscribe(this, [this] {
    ResetTextNotification();
    if (const auto delegate = _delegate.Lock()) delegate->TradeCornerOnExitScenePressed();
  });
  for (Button* friends : {_trade.Get(), _ask.Get(), _send.Get()}) {
    friends->Clicked.Subscribe(
        this, [this] { ShowTextNotification("CardCollection/coming_soon", *_textNotificationParentButtons); });
  }
  _extraCardsInfo->Clicked.Subscribe(this, [this] { _tooltip->ToggleTooltip(/*autoDismiss=*/true); });
  for (const auto& button : _giftButtons) {
    button->OnActiveButtonClicked.Subscribe(
        this, [this](const GiftBoxModel& box) { OnActiveGiftButtonClicked(box).RunSilent(); });
    button->OnLockedButtonClicked.Subscribe(this, &TradeCornerView::OnLockedGiftButtonClicked);
    button->TimerCompleted.Subscribe(this, [this](const GiftBoxModel&) { FetchAndUpdateView().RunSilent(); });
  }
  _loadingCircleView->Hide();
}

Task<> TradeCornerView::Show(float fadeInDuration) {
  // The fade runs alongside the fetch instead of before it. The delegate hears that the corner is
  // open only after the fetch has ended, even if it brought nothing.
  CardCollectionPanel::Show(fadeInDuration).RunSilent();
  co_await FetchAndUpdateView();
  if (const auto delegate = _delegate.Lock()) delegate->TradeCornerDidOpen();
}

std::vector<Ref<Node>> TradeCornerView::TurnedOnAsItShows() const { return {Ref(&_loadingCircleView->GetNode())}; }

Task<> TradeCornerView::Dismiss(float fadeOutDuration) {
  _textNotification->KillAnimations(false);
  co_await CardCollectionPanel::Dismiss(fadeOutDuration);
}

Task<> TradeCornerView::FetchAndUpdateView() {
  _loadingCircleView->Show();
  if (const auto delegate = _delegate.Lock()) {
    // An empty answer replaces the model as well: the buttons keep only their shadows, the balance
    // turns to a dash and the pictures stay as they were. It also leaves room for ShowLateFetch.
    _model = co_await delegate->FetchTradeCorner();
    ConfigureView();
  }
  _loadingCircleView->Hide();
}

void TradeCornerView::ShowLateFetch(TradeCornerViewModel model) {
  // A model already drawn wins, so a late answer cannot overwrite it.
  if (_model) return;
  _model = std::move(model);
  ConfigureView();
}

void TradeCornerView::ConfigureView() {
  UpdateButtonsData();
  UpdateGiftBoxesData();
  SetBalanceText();
}

void TradeCornerView::UpdateButtonsData() {
  for (std::size_t index = 0; index < _giftButtons.size(); ++index) {
    GiftButton& button = *_giftButtons[index];
    if (!_model || index >= _model->gifts.size()) {
      button.SetData(nullptr);
      continue;
    }
    const GiftBoxModel& box = _model->gifts[index];
    button.SetData(&box);
    const auto type = static_cast<std::size_t>(box.type);
    // The cast turns a negative type into a huge number, so this one comparison rejects both ends
    // of the range.
    if (type < _giftButtons.size()) _giftButtons[type]->SetShineAnimation(CanBuyGiftBox(box));
  }
}

void TradeCornerView::UpdateGiftBoxesData() {
  for (std::size_t index = 0; index < _giftViews.size(); ++index) {
    // Pictures without a gift keep their last look, unlike the buttons, which are cleared.
    if (!_model || index >= _model->gifts.size()) return;
    _giftViews[index]->SetData(_model->gifts[index], static_cast<int>(index));
  }
}

void TradeCornerView::SetBalanceText() {
  if (!_model) {
    _balanceText->SetText("-");
    return;
  }
  _balanceText->SetTerm("CardCollection/your_star_balance", _model->totalStarCount);
}

bool TradeCornerView::CanBuyGiftBox(const GiftBoxModel& box) const {
  // A balance equal to the cost is enough: 50 stars buy a box for 50, 49 do not.
  return _model && !_model->gifts.empty() && _model->totalStarCount >= box.starCost &&
         box.state == TradeBoxState::Active;
}

// The box is taken by value, because a reference from the event could dangle once the coroutine
// suspends.
Task<> TradeCornerView::OnActiveGiftButtonClicked(GiftBoxModel box) {
  if (!CanBuyGiftBox(box)) {
    ShowTextNotification("CardCollection/trade_corner_not_enough_star", *_textNotificationParentBoxes);
    co_return;
  }
  // All the buttons go off, not just the tapped one, so no second purchase starts while this one
  // is awaited.
  SetGiftButtonEnable(false);
  if (const auto delegate = _delegate.Lock())
    co_await delegate->TradeCornerOnBuyGiftBoxButtonClicked(static_cast<int>(box.type));
  SetGiftButtonEnable(true);
}

void TradeCornerView::OnLockedGiftButtonClicked(const GiftBoxModel& box) {
  const auto type = static_cast<std::size_t>(box.type);
  if (type < _giftViews.size()) _giftViews[type]->OnLockClicked().RunSilent();
}

void TradeCornerView::SetGiftButtonEnable(bool isEnabled) {
  for (const auto& button : _giftButtons) button->SetInteractable(isEnabled);
}

GiftBoxAnimationData TradeCornerView::GetGiftBoxAnimationData(int index) const {
  const Node& box = _giftViews.at(static_cast<std::size_t>(index))->Box();
  // The width is as drawn: a box 200 wide at a world scale of 0.5 gives 100. The rewards stay
  // empty here.
  return {.startPosition = box.WorldPosition(), .startWidth = box.Size().x * box.WorldScale().x, .targetScale = 1};
}

void TradeCornerView::HideGiftBox(int index) { _giftViews.at(static_cast<std::size_t>(index))->Box().SetActive(false); }

Task<> TradeCornerView::ShowGiftBoxAndReloadButtons(int index) {
  // Not awaited, so the box wobbles in while the fetch is under way.
  _giftViews.at(static_cast<std::size_t>(index))->PlayShowAnimation();
  co_await FetchAndUpdateView();
}

void TradeCornerView::ShowTextNotification(std::string_view term, Node& parent) {
  _textNotification->ShowTextOnly(_terms->Get(term), parent.WorldPosition()).RunSilent();
}

void TradeCornerView::ResetTextNotification() {
  // Any running animation is stopped before the notice is hidden, as the player leaves by back or
  // exit.
  _textNotification->KillAnimations(false);
  _textNotification->SetActive(false);
}

}  // namespace Kelvo::Lumora::Cards

/*
 * Runs a single event icon: taps and the timer's expiry go to a weakly held delegate, while the
 * column decides where the icon stands. `Init` stores the data and hides the node; `TranslateShow`
 * later places it in the column and makes it visible, and `TranslateHide` slides it out. Both
 * movements go through `TranslateMove`, which keeps the current one in `_moveTween`.
 */
#include "kit/icons/icon_view_base.h"

#include "engine/motion/tweens.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_extensions.h"
#include "foundation/util/view_extensions.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float XOffset = 15;
constexpr float OffScreenGap = 10;
constexpr float MoveDuration = 0.5f;

const ViewRegistration<IconViewBase> Registration;

}  // namespace

void IconViewBase::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    if (_isInteractable && _delegate) _delegate->OnIconClicked().RunSilent();
  });
}

void IconViewBase::Init(IconData data, Weak<IIconViewDelegate> delegate) {
  _data = std::move(data);
  _delegate = std::move(delegate);
  SetActive(false);
  if (!_countdownTimer) return;
  _countdownTimer->SetEndDate(_data.expireDate);
  // Subscribing after the end date is set means that a completion raised by setting it finds no
  // listener here.
  _countdownTimer->OnCompleted.Subscribe(this, &IconViewBase::OnTimerFinished);
}

void IconViewBase::UpdateTimer(DateTime expireDate) {
  if (_countdownTimer) _countdownTimer->SetEndDate(expireDate);
}

void IconViewBase::OnTimerFinished() {
  KelvoLogger::Info("[IconViewBase] OnTimerFinished: {}", GetNode().Name());
  if (_delegate) _delegate->OnIconTimerExpired();
}

void IconViewBase::SetStatusWord(Text& status, std::string term) {
  // The term is empty until the first word is set, so replacing one word with another does not
  // subscribe a second time.
  if (_statusTerm.empty()) GetScope().Resolve<Terms>().LanguageChanged.Subscribe(this, &IconViewBase::ShowStatusWord);
  _statusWord = Weak<Text>(&status);
  _statusTerm = std::move(term);
  ShowStatusWord();
}

void IconViewBase::ShowStatusWord() {
  if (const Ref<Text> status = _statusWord.Lock()) {
    status->SetText(KelvoLib::ToEnLocaleUpper(GetScope().Resolve<Terms>().Get(_statusTerm)));
  }
}

void IconViewBase::OnConnectionStatusChanged(bool isConnected) {
  SetActiveSafe(_noConnectionImage.Get(), !isConnected);
}

bool IconViewBase::IsVisibleInScene(std::string_view scene) const {
  return _isMarkedAsActive && std::ranges::find(_data.activeInScene, scene) != _data.activeInScene.end();
}

std::string IconViewBase::ToString() const {
  return fmt::format("{0}, Data: Priority: {1}, IsMarkedAsActive : {2}", GetNode().Name(), EnumName(_data.priority),
                     BoolText(_isMarkedAsActive));
}

void IconViewBase::TranslateShow(Node& column, bool isColumnVisible, float yPos, float delay, float scale) {
  Node& root = GetNode();
  if (root.Parent() != &column) {
    const Vec2 corner{_data.side == IconSide::Left ? 0 : 1, 1};
    root.SetParent(column, Keep::LocalPose);
    root.SetAnchors(corner, corner);
    root.SetPivot(corner);
    // Starts a new icon past the edge: on the left, 100 wide at scale 1, it stands at x = -110 and
    // then glides to 15; on the right, 110 and then -15.
    root.SetAnchoredPosition({Outwards() * (root.Size().x * scale + OffScreenGap), -yPos});
  }
  root.SetScale(scale);
  // Most layouts leave an icon where it stands; moving it there would run frames that change nothing.
  if (const Vec2 to{-Outwards() * XOffset, -yPos}; _moveTween.IsActive() || root.AnchoredPosition() != to) {
    // A move under way is replaced even if the icon is at the target right now, as it could be
    // heading elsewhere. In a hidden column the move takes no time.
    TranslateMove(to, isColumnVisible ? MoveDuration : 0, delay);
  }
  root.SetActive(true);
}

void IconViewBase::TranslateHide(float delay, std::function<void()> onComplete) {
  // Outwards by its own width at its present height: a left icon 100 wide goes to x = -100.
  const Vec2 outside{Outwards() * GetNode().Size().x, GetNode().AnchoredPosition().y};
  TranslateMove(outside, MoveDuration, delay).OnComplete(std::move(onComplete));
}

Tween IconViewBase::TranslateMove(Vec2 to, float duration, float delay) {
  // Finishes the earlier move first, so that two tweens do not pull at the position together.
  _moveTween.Complete();
  _moveTween = Tweens::AnchoredMove(*this, to, duration).SetEase(Ease::OutBack).SetDelay(delay);
  return _moveTween;
}

void IconViewBase::OnIconVisibilityWillChange(bool willShow) {
  if (_delegate) willShow ? _delegate->OnIconWillShow() : _delegate->OnIconWillHide();
}

void IconViewBase::OnIconVisibilityDidChange(bool didShow) {
  if (_delegate) didShow ? _delegate->OnIconDidShow() : _delegate->OnIconDidHide();
}

}  // namespace Kelvo::Lumora::MainScene

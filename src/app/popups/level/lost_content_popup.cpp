/*
 * Leads the player through the panels that plead for the level, one for each decline, until none
 * is left. A derived popup fills `_contents` before `Show`; `ShowNextContent` then takes panels
 * from the front of its queue, and `Decline` either asks for the next one or raises `Declined`.
 * Panels for streaks and events are instantiated from templates and drawn by the features'
 * entries, while other contents, or a failed load, use a panel that the popup owns.
 */
#include "app/popups/level/lost_content_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Content = PlayOnTryAgainContent;

const ViewRegistration<PopupContentPanel, TimerPanel, EventsLoseContent, MultiplierPopupPanel> Registration;

constexpr float StreakResetSeconds = 0.5f;

}  // namespace

void PopupContentPanel::Show(float duration, float delay) {
  // A fade still running would go on changing the alpha that is set here.
  _fade.Kill();
  SetActive(true);
  GetNode().SetAlpha(duration > 0 ? 0 : 1);
  if (duration > 0) _fade = Tweens::Fade(GetNode(), 1, duration).SetDelay(delay);
}

void PopupContentPanel::Hide(float duration) {
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 0, duration);
}

void TimerPanel::Init(std::string term, int addDuration) {
  _infoText->SetTerm(std::move(term), addDuration);
  _timeText->SetText(fmt::format("+{}", addDuration));
}

// `contents` comes by value because the coroutine can be suspended in `Draw`, while the popup's
// own contents may change or go away.
Task<> EventsLoseContent::Init(LostContents contents) {
  _infoText->SetText("");
  for (const Ref<ILostContentEntry>& entry : contents.eventEntries) {
    if (co_await entry->Draw(Ref(_entries.Get()), Ref(_infoText.Get()), contents)) co_return;
  }
}

Task<> MultiplierPopupPanel::Init(LostContents contents) {
  _entry = contents.streakEntry;
  // The entry is kept only if it drew something, so `ResetMultiplier` does not play a loss on an
  // undrawn strip.
  if (_entry && !co_await _entry->Draw(Ref(_strip.Get()), Ref(_messageText.Get()), contents)) _entry = nullptr;
}

void MultiplierPopupPanel::ResetMultiplier() {
  if (_entry) _entry->PlayLoss(*_strip);
}

void LostContentPopup::OnAwake() {
  OnTap(*_stayButton, [this] { StayClicked.Raise(); });
  OnTap(*_declineButton, [this] { Decline().RunSilent(); });
}

Task<> LostContentPopup::Show() {
  co_await ShowNextContent();
  co_await Popup::Show();
}

Task<> LostContentPopup::Decline() {
  // Off until the next panel is in, so that a quick second press cannot skip one. After the last
  // panel it stays off.
  _declineButton->SetInteractable(false);
  if (IsStreak(_currentContent) && _multiplierPanel) {
    // The streak is as good as gone: nothing may be bought or taken back while it runs down.
    _stayButton->SetInteractable(false);
    _multiplierPanel->ResetMultiplier();
    co_await Delay(StreakResetSeconds);
  }
  if (_contents.showQueue.empty()) co_return Declined.Raise();

  _stayButton->SetInteractable(true);
  co_await ShowNextContent();
  _declineButton->SetInteractable(true);
}

Task<> LostContentPopup::ShowNextContent() {
  if (_contents.showQueue.empty()) co_return;
  _currentContent = _contents.showQueue.front();
  _contents.showQueue.pop_front();

  const Task<Ref<PopupContentPanel>> next = GetContentPanel(_currentContent);
  const bool hasOldPanel = static_cast<bool>(_activePanel);
  if (hasOldPanel) {
    _activePanel->Hide(FadeSeconds);
    co_await OnPanelChanging();
  }
  _activePanel = co_await next;
  // The first panel gets a duration of 0 and appears at once; `Show` ignores the delay then.
  _activePanel->Show(hasOldPanel ? FadeSeconds : 0, FadeInDelay);
}

Task<Ref<PopupContentPanel>> LostContentPopup::GetContentPanel(Content content) {
  const Ref<Node> parent(_contentParent.Get());
  Ref<PopupContentPanel> panel;
  if (IsStreak(content)) {
    // Assigned even when loading fails: the null tells `Decline` that there is no strip to run
    // down.
    panel = _multiplierPanel =
        co_await Services::InstantiateComponent<MultiplierPopupPanel>(*this, "LeagueMultiplierContainer", parent);
    if (panel) co_await _multiplierPanel->Init(_contents);
  } else if (content == Content::Events) {
    const auto events = co_await Services::InstantiateComponent<EventsLoseContent>(*this, "EventsLoseContent", parent);
    if (events) co_await events->Init(_contents);
    panel = events;
  }
  if (!panel) co_return Ref(&GetOwnPanel(content));
  // Invisible until `Show`, as the old panel may still be fading. The popup's own panels have
  // returned above and keep their alpha.
  panel->GetNode().SetAlpha(0);
  co_return panel;
}

bool LostContentPopup::IsStreak(Content content) const {
  return _contents.streak && (content == Content::League || content == Content::LadyBugLeague);
}

}  // namespace Kelvo::Lumora::Popups

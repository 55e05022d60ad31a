/*
 * Plays the menu panel's entrance and exit and keeps the completion that others await for its
 * dismissal. Show settles the former completion and opens a fresh one, PlayHideAnimation only
 * takes the panel away, and Hide resolves the completion as well. Both animations share one tween
 * handle, so starting either kills the other.
 */
#include "meta/main_scene/menu/main_menu_view.h"

#include "app/services/social/i_facebook_controller.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/view_highlighter.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float OverlayAlpha = 0.7f;
constexpr float ShowDuration = 0.23f;
constexpr float HideDuration = 0.15f;
constexpr float PanelFadeDelay = 0.07f;
constexpr float PanelFadeDuration = 0.04f;
constexpr int HighlightOrder = 750;
constexpr const char* RewardTerm = "Menu/get_coins";

const ViewRegistration<MainMenuView> Registration;

}  // namespace

void MainMenuView::OnAwake() {
  _closeButton->Clicked.Subscribe(this, &MainMenuView::OnCloseClicked);
  _overlayButton->Clicked.Subscribe(this, &MainMenuView::OnCloseClicked);
  for (const Ref<Button>& button : _panel->FindAll<Button>(/*includeInactive=*/true)) {
    // Rows are bound by node name: a button on a node named "Shop" raises MenuEntry::Shop. A name
    // that does not parse is skipped, so renaming a node cuts its row off without an error.
    if (const auto entry = ParseEnum<MenuEntry>(button->GetNode().Name())) {
      button->Clicked.Subscribe(this, [this, entry] { EntryClicked.Raise(*entry); });
    }
  }
}

void MainMenuView::ShowConnection(Services::FacebookConnectionState state, const Shop::RewardList& rewards) {
  using enum Services::FacebookConnectionState;
  // Shadow keeps the row but hides the reward text, while a state other than None and Shadow drops
  // the row.
  _connectRow->SetActive(state == None || state == Shadow);
  _rewardText->SetActive(state != Shadow && !rewards.empty());
  if (rewards.empty()) return;
  // Without the term the bare number is shown, so an amount of 50 reads "50".
  if (_terms->Find(RewardTerm)) {
    _rewardText->SetTerm(RewardTerm, rewards.front().amount);
  } else {
    _rewardText->SetText(std::to_string(rewards.front().amount));
  }
}

void MainMenuView::SetAvatar(Ui::ProfilePictureParams picture, Ui::IPMProfilePictureProvider& provider) {
  _avatar->PrepareForReuse();
  _avatar->SetAvatar(std::move(picture), provider);
}

void MainMenuView::HighlightProfileButton() { Highlight(*_profile, HighlightOrder); }

void MainMenuView::RemoveHighlightOnProfileButton() { RemoveHighlighter(*_profile); }

Task<> MainMenuView::Show() {
  // Whoever still waits for the former dismissal is let go.
  std::exchange(_dismissal, {}).Resolve();
  _animation.Kill();
  // Its entrance starts once its pictures can be drawn without holding a frame up: the first in the town to draw the
  // kit's largest page, it decoded and uploaded that in its first frame (about 100 ms in a window).
  if (const Task<> ready = _pictures->Ready(Ref(&GetNode())); !ready.IsDone()) co_await ready;
  _isClosable = true;
  SetActive(true);
  // The exit fades the panel to 0 and the entrance tweens only its scale, so its alpha has to be
  // restored here.
  _panel->SetAlpha(1);
  _animation = Tweens::Sequence(*this)
                   .Append(Tweens::Fade(_overlay, OverlayAlpha, ShowDuration).From(0.f))
                   .Join(Tweens::Scale(_panel, 1, ShowDuration).From(0.f).SetEase(Ease::OutBack));
  co_await _animation;
  KelvoLogger::Info("[MainMenuView] ShowMenu");
}

Task<> MainMenuView::PlayHideAnimation() {
  _animation.Kill();
  HideAnimationStarted.Raise();
  _isClosable = false;
  // The panel's fade runs from 0.07 s to 0.11 s, so it is unseen before its shrinking ends at 0.15
  // s.
  _animation = Tweens::Sequence(*this)
                   .Append(Tweens::Scale(_panel, 0, HideDuration))
                   .Join(Tweens::Fade(_overlay, 0, HideDuration).From(OverlayAlpha))
                   .Insert(PanelFadeDelay, Tweens::Fade(_panel, 0, PanelFadeDuration))
                   .OnComplete([this] { SetActive(false); });
  return _animation;
}

Task<> MainMenuView::Hide() {
  co_await PlayHideAnimation();
  CompleteDismissTask();
}

void MainMenuView::OnCloseClicked() {
  // PlayHideAnimation clears the flag, so a second click during the exit neither raises the event
  // nor hides again.
  if (!_isClosable) return;
  DismissClicked.Raise();
  Hide().RunSilent();
}

}  // namespace Kelvo::Lumora::MainScene

/*
 * Queues notifications and shows them in turn on one banner. Enqueue creates the banner at first
 * need and starts the ShowQueued loop if none is running; the loop awaits Show for the front
 * entry, then drops it. Show slides the banner in, waits for the time to pass or for Hide to clear
 * _isWanted, and slides it out.
 */
#include "ui/widgets/in_game_notification.h"

#include "engine/motion/tweens.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "platform/i_haptic.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<InGameNotificationView, InGameNotificationPresenter> Registration;

constexpr float ShownY = 10;
constexpr float SlideDuration = 0.3f;
constexpr float DisplaySeconds = 5;

}  // namespace

void InGameNotificationView::OnAwake() {
  _input->Flicked.Subscribe(this, [this](const Input::Drag& flick) {
    // Only an upward flick dismisses, wherever on the screen it is made.
    if (flick.position.y > flick.start.y) Hide();
  });
}

std::string InGameNotificationView::Describe(const InGameNotificationViewData& data) const {
  // A missing term gives an empty text rather than a failure.
  const auto term = [this](std::string_view key) { return _terms->Find(key).value_or(""); };
  switch (data.type) {
    using enum InGameNotificationType;
    case Feedback:
      return term("Popup/feedback_sent");
    case ChangeName:
      return term("Popup/change_name_notify");
    case SetupProfile:
      return term("Popup/setup_profile_notify");
    case UnlockAvatarBundle:
      return term("Popup/unlock_avatar_success_message");
    case ChangeAvatar:
      return term("Popup/change_avatar_notify");
    case CardAssetLoading:
      return _terms->Find("Popup/loading_card_asset").value_or("Loading");
    case DuelOpponentLeft:
      return fmt::format(fmt::runtime(term("Popup/duel_opponent_left")), data.opponentName);
    case KC:
      // The count selects the term and the points fill it: a gameCount of 2 looks up
      // "KnightsChallenge/notif_2".
      return fmt::format(fmt::runtime(term(fmt::format("KnightsChallenge/notif_{0}", data.gameCount))), data.nextPoint);
    case ProgressNotSaved:
      return term("Popup/progress_not_saved");
    case ProgressNotWritable:
      return term("Popup/progress_not_writable");
    case ProgressSavedAgain:
      return term("Popup/progress_saved_again");
  }
  return {};
}

Task<> InGameNotificationView::Show(InGameNotificationViewData data) {
  _description->SetText(Describe(data));
  // Set before the slide, so that a Hide during it is remembered and ends the wait below at once.
  _isWanted = true;
  SetActive(true);
  _haptic->Medium();
  co_await Tweens::AnchoredMoveY(*this, ShownY, SlideDuration).SetEase(Ease::OutBack);

  const Task<int> over = WhenAny(DelayUnscaled(DisplaySeconds), WaitWhile([this] { return _isWanted; }));
  co_await over;
  co_await Tweens::AnchoredMoveY(*this, GetNode().Size().y, SlideDuration).SetEase(Ease::InBack);
  SetActive(false);
}

void InGameNotificationPresenter::Enqueue(InGameNotificationViewData data) {
  if (!_banner) _banner = Instantiate<InGameNotificationView>(*this, "Generic", GetNode());
  _queue.push_back(std::move(data));
  // The showing entry stays in the queue, so a size of 1 means that no loop is running. A second
  // entry makes it 2 and is left to the running loop; starting another would drive the same banner
  // twice.
  if (_queue.size() == 1) ShowQueued().RunSilent();
}

void InGameNotificationPresenter::ForceHideCurrent() {
  // Only the current notification is cut short; the loop goes on to the next.
  if (_banner) _banner->Hide();
}

Task<> InGameNotificationPresenter::ShowQueued() {
  // Empties the queue however the coroutine ends. An entry left behind would keep the size from
  // being 1 at the next Enqueue, and nothing would show again.
  const Finally forget([this] { _queue.clear(); });
  for (; !_queue.empty(); _queue.pop_front()) co_await _banner->Show(_queue.front());
}

void InstallInGameNotifications(Scope& scope, Node& parent) {
  scope
      .BindInstance<IInGameNotificationPresenter>(
          Instantiate<InGameNotificationPresenter>(parent, "Notifications", parent))
      .Export();
  scope.Bind<InGameNotificationController>().Export();
}

}  // namespace Kelvo::Lumora::Ui

/*
 * Asks the player whether to play the practice levels for new blockers, and tells of a failed
 * level through the generic text popup. The question's controller copies the model's run into the
 * popup data, queues the popup and waits for an answer. The popup itself decides nothing: its
 * buttons raise `Answered`, and the controller turns that into the result of `ShowPopup`.
 */
#include "app/popups/level/new_blocker_tutorial_popup.h"

#include <fmt/ranges.h>

#include "app/player/player_model.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<NewBlockerTutorialPopup> Registration;

std::string NameTerm(Game::BlockerType type) {
  std::string name(EnumName(type));
  // `std::tolower` is undefined for negative characters, hence the unsigned parameter. A type
  // named Crate would give the term Blockers/crate.
  std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return "Blockers/" + name;
}

}  // namespace

void NewBlockerTutorialPopup::OnAwake() {
  OnTap(*_playButton, [this] { Answered.Raise(true); });
  OnTap(*_dismissButton, [this] { Answered.Raise(false); });
}

void NewBlockerTutorialPopup::SetData(const Ui::IPopupData& data) {
  const auto* blockers = dynamic_cast<const NewBlockerPopupData*>(&data);
  if (!blockers) return;
  const Tutorials::NewBlockerTutorialRun& run = blockers->run;
  ShowIcons(run.newBlockerTypes);
  ShowNames(run.newBlockerTypes);
  // Level 2 of 5 gives 0.4. The cast prevents an integer division, and a total of 0 is divided as
  // 1.
  _progressBar->SetValue(static_cast<float>(run.currentLevel) / std::max(run.totalLevels, 1));
  _progressText->SetText(fmt::format("{}/{}", run.currentLevel, run.totalLevels));
  _rewardText->SetText(std::to_string(run.rewardCoins));
  _infoText->SetTerm(run.totalLevels >= 2 ? "Popup/new_blockers_info_multiple" : "Popup/new_blockers_info",
                     run.totalLevels);
}

void NewBlockerTutorialPopup::ShowIcons(const std::vector<Game::BlockerType>& types) {
  for (const Ref<Node>& icon : _icons->Children()) icon->SetActive(false);
  for (const Game::BlockerType type : types) {
    if (Node* icon = _icons->Find(EnumName(type))) {
      icon->SetActive(true);
      // Moving each shown icon to the end puts the icons in the order of `types`.
      icon->SetAsLastSibling();
    }
  }
}

void NewBlockerTutorialPopup::ShowNames(const std::vector<Game::BlockerType>& types) {
  if (types.empty()) return;
  std::vector<std::string> names;
  for (const Game::BlockerType type : types) names.push_back(_terms->Get(NameTerm(type)));
  if (names.size() == 1) return _unlockedText->SetTerm("Popup/new_blockers_unlocked_single", names.front());
  // With the names A, B and C, the first argument is "A, B" and the second is "C".
  _unlockedText->SetTerm("Popup/new_blockers_unlocked_multiple", fmt::join(names.begin(), names.end() - 1, ", "),
                         names.back());
}

Task<bool> NewBlockerTutorialPopupController::ShowPopup(bool holdQueue) {
  const Task<bool> answer = Ask();
  NewBlockerPopupData data;
  data.run = *_model;
  const auto task = Make<App::PopupTask>(PopupType::NewBlockerTutorialPopup, std::move(data));
  // Cleared before the new task is added, so that the clearing cannot take this popup with it.
  _queue->ClearQueueContext(App::QueueContexts::Town);
  // Play can also be pressed in the build view, where the town's context stands still.
  _queue->AddToLast(task);

  const auto popup = co_await task->GetPopup<NewBlockerTutorialPopup>();
  if (!popup) co_return false;
  popup->Answered.Subscribe(this, [this, holdQueue, view = popup.Get()](bool play) {
    // When the queue is held, the answer goes out before the popup starts to close, so the caller
    // can go on while it is still up.
    if (holdQueue) {
      Answer(play);
      view->Dismiss().RunSilent();
    } else {
      DismissAndAnswer(Ref(view), play).RunSilent();
    }
  });
  co_return co_await answer;
}

Task<> TutorialRetryPopupController::ShowPopup() {
  return _texts->ShowInternal({GenericTextPopupType::LevelFail, {std::to_string(_player->NextLevel())}});
}

}  // namespace Kelvo::Lumora::Popups

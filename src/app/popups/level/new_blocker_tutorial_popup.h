/*
 * Holds the question about new blockers, made of its data, its popup and the controller that
 * awaits the answer, and the controller for the message after a failed tutorial level. The popup
 * gets everything it shows through `SetData` and reports back only by `Answered`.
 */
#pragma once

#include "app/popups/level/i_new_blocker_tutorial_popup_controller.h"
#include "app/popups/level/i_tutorial_retry_popup_controller.h"
#include "app/popups/level/level_popup_controller.h"
#include "engine/text/terms.h"
#include "engine/widgets/slider.h"
#include "tutorials/new_blocker_tutorial_model.h"

namespace Kelvo::Lumora::Popups {

// Only an `Inject` member names this type here, so the declaration is enough; the .cpp includes
// the full header.
class GenericTextPopupController;

struct NewBlockerPopupData : Ui::IPopupData {
  // Copied from the model when the popup is requested, so the popup shows the state of that
  // moment.
  Tutorials::NewBlockerTutorialRun run;
};

// Names the new blockers, and shows how far their practice levels have come and what they pay.
class NewBlockerTutorialPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  // Whether to play.
  Event<bool> Answered;

 private:
  void OnAwake() override;
  void ShowIcons(const std::vector<Game::BlockerType>& types);
  void ShowNames(const std::vector<Game::BlockerType>& types);

  // Turns the blockers' terms into names before these are joined into one text.
  Inject<Terms> _terms{this};
  Child<Button> _playButton{this, "Play"};
  Child<Button> _dismissButton{this, "Close"};
  // Has a child for each blocker, named like its type.
  Child<Node> _icons{this, "Icons"};
  Child<Text> _unlockedText{this, "Unlocked"};
  Child<Text> _infoText{this, "Info"};
  Child<Slider> _progressBar{this, "Progress"};
  // The path leads through the slider's node, so renaming "Progress" affects both children.
  Child<Text> _progressText{this, "Progress/Label"};
  Child<Text> _rewardText{this, "Reward"};
};

class NewBlockerTutorialPopupController final : public QuestionPopupController,
                                                public INewBlockerTutorialPopupController {
 public:
  Task<bool> ShowPopup(bool holdQueue) override;

 private:
  Inject<Tutorials::NewBlockerTutorialModel> _model{this};
};

class TutorialRetryPopupController final : public Object, public ITutorialRetryPopupController {
 public:
  Task<> ShowPopup() override;

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<GenericTextPopupController> _texts{this};
};

}  // namespace Kelvo::Lumora::Popups

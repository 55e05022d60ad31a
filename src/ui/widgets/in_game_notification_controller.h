#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Engine {
class Node;
}

namespace Kelvo::Lumora::Ui {

enum class InGameNotificationType {
  Feedback,
  ChangeName,
  SetupProfile,
  UnlockAvatarBundle,
  ChangeAvatar,
  CardAssetLoading,
  DuelOpponentLeft,
  KC,
  ProgressNotSaved,
  ProgressNotWritable,
  ProgressSavedAgain
};

struct InGameNotificationViewData {
  InGameNotificationType type = InGameNotificationType::Feedback;
  // For DuelOpponentLeft.
  std::string opponentName{};
  // For KC, the knights challenge: the tries of this level so far, and the points that a win brings.
  int gameCount = 0;
  int nextPoint = 0;
};

struct IInGameNotificationPresenter {
  virtual ~IInGameNotificationPresenter() = default;
  virtual void Enqueue(InGameNotificationViewData data) = 0;
  virtual void ForceHideCurrent() = 0;
};

// Brief confirmations and warnings on a banner at the top of the screen.
class InGameNotificationController final : public Object {
 public:
  using enum InGameNotificationType;

  void ShowFeedbackSent() { _presenter->Enqueue({Feedback}); }
  void ShowNameChanged() { _presenter->Enqueue({ChangeName}); }
  void ShowAvatarChanged() { _presenter->Enqueue({ChangeAvatar}); }
  void ShowNameAndAvatarChanged() { _presenter->Enqueue({SetupProfile}); }
  void ShowAvatarBundleUnlock() { _presenter->Enqueue({UnlockAvatarBundle}); }
  void ShowCardAssetLoading() { _presenter->Enqueue({CardAssetLoading}); }
  void ShowDuelOpponentLeft(std::string name) { _presenter->Enqueue({DuelOpponentLeft, std::move(name)}); }
  void ShowKnightsChallenge(int gameCount, int nextPoint) { _presenter->Enqueue({KC, {}, gameCount, nextPoint}); }
  // When the disk is full, or the save may not be written; and when it has been written after all.
  void ShowProgressNotSaved(bool isReadOnly) {
    _presenter->Enqueue({isReadOnly ? ProgressNotWritable : ProgressNotSaved});
  }
  void ShowProgressSavedAgain() { _presenter->Enqueue({ProgressSavedAgain}); }

 private:
  Inject<IInGameNotificationPresenter> _presenter{this};
};

// For the main scene's scope; the presenter gets a node below `parent`. Both are exported.
void InstallInGameNotifications(Scope& scope, Node& parent);

}  // namespace Kelvo::Lumora::Ui

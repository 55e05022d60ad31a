// How other features open the general popups. The main scene exports the first three; the rest belong to the root.
#pragma once

#include <optional>

#include "engine/core.h"
#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Popups {

class IGetLivesPopupController {
 public:
  virtual ~IGetLivesPopupController() = default;
  // At the front of the queue, or with `showInternal` at once. Ends when the popup and what it started are over.
  virtual Task<> ShowPopup(bool showInternal) = 0;
};

class IGetHammersPopupController {
 public:
  virtual ~IGetHammersPopupController() = default;
  virtual void ShowPopup() = 0;

  // Set by the town's tutorial: the popup's next button is reported as a tutorial step.
  bool sendTutorialEvent = false;
};

enum class StarsPopupLocation { Town, Leaderboard };

class IStartsPopupController {
 public:
  virtual ~IStartsPopupController() = default;
  virtual void ShowPopup(StarsPopupLocation location) = 0;

  // For the leaderboard's tutorial. The task has ended once the popup has ever been shown.
  virtual Task<> GetPopupShownAwaiter() const = 0;
  virtual void DismissInternalPopup() = 0;
  virtual bool DidShowNoConnectionPopupOnce() const = 0;
  // The leaderboard button's place on the screen, while the popup is shown.
  virtual std::optional<Vec2> LeaderboardButtonPosition() const = 0;
  // As a showing begins, for the leaderboard's tutorial, which waits for the player to open the popup.
  Event<> OnWillShowPopup;
  Event<> OnWillLoadLeaderboardScene;
  Event<> OnWillUserDismissPopup;
  // Around the no-connection popup.
  Event<> OnDidHideStarsPopup;
  Event<> OnDidShowStarsPopup;
};

class ISettingsController : public MainScene::IMainMenuItem {
 public:
  virtual void ShowSettings() = 0;

  // For those who format texts themselves.
  Event<> OnLanguageChanged;
};

class IForceUpdateController {
 public:
  virtual ~IForceUpdateController() = default;
  // The popup cannot be closed.
  virtual Task<> Show() = 0;
};

}  // namespace Kelvo::Lumora::Popups

#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/knights/i_knights_challenge_main_controller.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/live_events/i_event_network_controller.h"

namespace Kelvo::Lumora::Ui {
class InGameNotificationController;
struct IInGameNotificationPresenter;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Player {
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Knights {

class IKnightsChallengeAnalytics;
class KnightsChallengeEndLevelTask;
class KnightsChallengeGameModel;
class KnightsChallengeIconController;
class KnightsChallengeIntroPopupController;
class KnightsChallengeModel;
class KnightsChallengeResultPopupController;
class KnightsChallengeStartLevelTask;

// The challenge's hub: it offers its popups at the session's start and from the icon, keeps the tries of the level
// across losses and restarts, reports the start and the win of each level of a running challenge, and fetches the
// challenge's art when the event comes.
class KnightsChallengeMainController final : public Object,
                                             public IKnightsChallengeMainController,
                                             public LiveEvents::EventNetworkController,
                                             public LiveEvents::IEventIntro,
                                             public Game::ILevelLifecycle,
                                             public IInitializable,
                                             public IDisposable {
 public:
  static constexpr std::string_view AssetLabel = "KnightsChallenge";
  static constexpr std::string_view TryCountKey = "KCTryCountKey";

  void Initialize() override;
  void Dispose() override;

  Task<> TryShow() override;
  Task<bool> AreAssetsDownloaded() override;

  void OnEventFetched() override { ProcessOnEventUpdateResponse().RunSilent(); }

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::KnightsChallenge; }
  Task<> TryShowIntro() override { return TryShow(); }

  // A level is shown; a try of it failed; it was won.
  std::string_view LifecycleName() const override { return "KnightsChallenge"; }
  void OnShowLevel() override { LevelStarted().RunSilent(); }
  void OnShowReplayPopup() override { OnLevelFailed(); }
  void OnExitConfirmed() override { OnLevelFailed(); }
  void OnLevelCompleted() override { LevelCompleted().RunSilent(); }

  // From the icon, after its own checks.
  void OnIconClicked();

 private:
  void OnLevelFailed();
  Task<> LevelStarted();
  Task<> LevelCompleted();
  Task<> ProcessOnEventUpdateResponse();
  Task<bool> CanShow();
  Task<> ShowStartPopup(bool checkForSessionLimit);
  Task<> ShowResultPopup();
  void SaveTryCount();
  int LoadTryCount() const;
  static void Log(std::string_view message);

  Inject<Player::PlayerModel> _player{this};
  Inject<KnightsChallengeModel> _model{this};
  Inject<KnightsChallengeGameModel> _gameModel{this};
  Inject<KnightsChallengeIconController> _icon{this};
  Inject<KnightsChallengeIntroPopupController> _introPopup{this};
  Inject<KnightsChallengeResultPopupController> _resultPopup{this};
  Inject<KnightsChallengeStartLevelTask> _startLevelTask{this};
  Inject<KnightsChallengeEndLevelTask> _endLevelTask{this};
  Inject<IKnightsChallengeAnalytics> _analytics{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Ui::InGameNotificationController> _notifications{this};
  Inject<Ui::IInGameNotificationPresenter> _notificationPresenter{this};
  bool _anyPopupShowing = false;
};

}  // namespace Kelvo::Lumora::Knights

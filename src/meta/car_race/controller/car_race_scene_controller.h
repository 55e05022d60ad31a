#pragma once

#include <vector>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/header/game_header_settings.h"
#include "meta/car_race/model/car_race_scene_model.h"
#include "meta/car_race/view/car_race_scene_view.h"

namespace Kelvo::Lumora::App {
class ISceneSwitchState;
}  // namespace Kelvo::Lumora::App
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
class IIconsPanelController;
class IRewardClaimController;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}
namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Ui {
class IPMProfilePictureProvider;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceAnalytics;
class CarRaceClaimAndExitTask;
class CarRaceEventModel;
class CarRaceRetryController;
class CarRaceRewardController;
class CarRaceRewardModel;
class CloseCarRaceSceneTask;
class CarRaceMainController;
class CarRacePopupController;
class CarRaceShowSceneController;

// Where every car stood when the race scene last closed, so that the next showing drives them on from there.
class CarRaceScoreCache {
 public:
  static constexpr std::string_view RaceCacheKey = "RaceCacheKey";

  explicit CarRaceScoreCache(KelvoLib::IDataPersistenceWithDeletionList& persistence) : _persistence(persistence) {}

  // 0 for another race or an unknown racer.
  int GetScore(int64_t raceId, int64_t userId);
  void Save(int64_t raceId, const std::vector<RaceCarModel>& cars);
  // Forgets the stored record; this object still answers from what it read.
  void Reset();

 private:
  struct Player {
    int64_t userId = 0;
    int score = 0;
  };
  void Init(int64_t raceId);

  KelvoLib::IDataPersistenceWithDeletionList& _persistence;
  int64_t _raceId = 0;
  std::vector<Player> _players;
};

// Builds what the race scene shows from the race.
struct CarRaceViewModelGenerator {
  static std::vector<RaceCarModel> GenerateCarModels(const RaceModel& race, CarRaceScoreCache& cache, int stage,
                                                     int64_t myUserId);
  static std::vector<CarRacePlayerProfileData> GenerateProfileModels(const RaceModel& race, CarRaceScoreCache& cache);
  static std::vector<CupModel> GenerateCupModels(const RaceModel& race, CarRaceScoreCache& cache);
  // The racer stood at the finish when the scene last closed, and stands there still.
  static bool DidRacerCrossTheFinishLine(const RacerModel& racer, const RaceModel& race, CarRaceScoreCache& cache);
};

// The race scene from its start to its close: the cars drive, a won race is collected, a lost one offered a retry.
class CarRaceSceneController final : public Object,
                                     public ICarRaceSceneViewDelegate,
                                     public IInitializable,
                                     public IDisposable {
 public:
  static constexpr std::string_view LastVisibleStage = "LastVisibleStage";

  void Initialize() override;
  void Dispose() override;

  void OnCollectButtonClicked() override { Collect().RunSilent(); }
  Task<bool> CheckConnection() override;
  Task<> OnDismissButtonClicked() override;
  void OnCupWinAnimationFinished(RaceCarModel model, RewardViews rewardViews) override;

 private:
  Task<> Collect();
  Task<> OnAnimateCarsComplete();
  void SetHeaderState();

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<CarRaceRewardModel> _rewardModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<CarRaceSceneView> _view{this};
  Inject<CarRaceCharacterView> _character{this};
  Inject<CarRaceRewardController> _rewardController{this};
  Inject<CarRaceRetryController> _retry{this};
  Inject<CarRaceClaimAndExitTask> _claim{this};
  Inject<CarRaceAnalytics> _analytics{this};
  Inject<CloseCarRaceSceneTask> _closeScene{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IIconsPanelController> _icons{this};
  Inject<MainScene::IRewardClaimController> _rewardClaims{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Inject<CarRaceMainController> _mainController{this};
  Inject<CarRacePopupController> _popupController{this};
  Inject<CarRaceShowSceneController> _sceneOpener{this};
  Inject<App::ISceneSwitchState> _sceneSwitch{this};
  std::optional<CarRaceScoreCache> _scoreCache;
  CarRaceSceneModel _model;
  RewardViews _wonRewardViews;
  MainScene::GameHeaderSettings _headerSettings;
  bool _headerInteractable = true;
  bool _isClosing = false;
};

}  // namespace Kelvo::Lumora::CarRace

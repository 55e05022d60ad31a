/*
 * Builds the race scene from the event model, plays it and cleans up after it. Initialize pauses
 * the events, remembers the header, and makes the car, cup and profile models from the race and
 * the scores cached at an earlier visit; the view then drives the cars from the old scores to the
 * new. The end of that drive leads to the retry popup or the close button, while a won race is
 * left through Collect. Dispose undoes the setup, and only there is the cache written, so the
 * models always compare with the previous visit.
 */
#include "meta/car_race/controller/car_race_scene_controller.h"

#include <nlohmann/json.hpp>

#include "app/player/player_model.h"
#include "app/popups/messages/generic_text_popup_data.h"
#include "app/startup/i_scene_switch_state.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/name_utility.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "kit/rewards/reward_anim_utils.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/controller/car_race_main_controller.h"
#include "meta/car_race/controller/car_race_popup_controller.h"
#include "meta/car_race/controller/car_race_retry_controller.h"
#include "meta/car_race/controller/car_race_reward_controller.h"
#include "meta/car_race/controller/car_race_show_scene_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::CarRace {
namespace {

using Json = nlohmann::json;

constexpr float CarsStartDelay = 1;
// A loser who may retry waits both delays, 1 and then 2, so 3 in all before the popup. Without a
// retry only the first one passes before the close button shows.
constexpr float RetryDelay = 1;
constexpr float RetryPopupDelay = 2;
constexpr float CloseButtonSeconds = 0.2f;
// With no car to move the drive ends without a start delay, so the button is held back a little
// instead.
constexpr float CloseButtonDelayWhenStill = 0.25f;
constexpr float IconsShowSeconds = 0.35f;
constexpr float HeaderShowSeconds = 0.35f;

}  // namespace

// Loads the stored scores only if they belong to this race. A record of another race leaves the
// list empty under the new id, so every car of the new race starts from 0.
void CarRaceScoreCache::Init(int64_t raceId) {
  _raceId = raceId;
  _players.clear();
  try {
    const Json stored = Json::parse(_persistence.GetString(RaceCacheKey, "{}"));
    if (stored.value("RaceId", int64_t{0}) == raceId) {
      for (const Json& player : stored.value("Players", Json::array())) {
        _players.push_back({player.at("UserId").get<int64_t>(), player.at("Score").get<int>()});
      }
    }
  } catch (const std::exception&) {
    // An unreadable record is an empty one: the cars start from the start line.
  }
  KelvoLogger::Info("[CarRace] score cache loading, raceId: {0}, players: {1}", raceId, _players.size());
}

// Loads the record on first use. With race 7 cached and user 3 at 4 points, (7, 3) gives 4, while
// (8, 3) and (7, 9) give 0: another race and an unknown racer both count as not yet moved.
int CarRaceScoreCache::GetScore(int64_t raceId, int64_t userId) {
  if (_raceId == 0 && _players.empty()) Init(raceId);
  if (raceId != _raceId) return 0;
  const auto player = std::ranges::find(_players, userId, &Player::userId);
  return player == _players.end() ? 0 : player->score;
}

void CarRaceScoreCache::Save(int64_t raceId, const std::vector<RaceCarModel>& cars) {
  KelvoLogger::Info("[CarRace] saving score cache, raceId: {0}, racers: {1}", raceId, cars.size());
  // A different id is only logged; the new race still replaces the old record.
  if (raceId != _raceId) {
    KelvoLogger::Error("[CarRace] possible cache corruption: _scoreCache.RaceId = {0}, requested: {1}", _raceId,
                       raceId);
  }
  if (cars.empty()) KelvoLogger::Error("[CarRace] Saving empty user list");
  _raceId = raceId;
  _players.clear();
  Json players = Json::array();
  for (const RaceCarModel& car : cars) {
    // The step shown now is the start of the next drive: saved at 5, a racer who has 8 at the next
    // opening moves from 5 to 8.
    _players.push_back({car.userId, car.currentStep});
    players.push_back({{"UserId", car.userId}, {"Score", car.currentStep}});
  }
  _persistence.SetString(RaceCacheKey, Json{{"RaceId", raceId}, {"Players", players}}.dump(), true);
}

// Only the stored record goes; the list in memory stays until the next Init or Save.
void CarRaceScoreCache::Reset() {
  KelvoLogger::Info("[CarRace] score cache resetting...");
  if (_persistence.HasKey(RaceCacheKey)) _persistence.Delete(RaceCacheKey);
}

// The result has TotalCarCount entries whatever the number of racers. Slots past the last racer
// get just the stage and the finish score, and racers past the last slot are left out.
std::vector<RaceCarModel> CarRaceViewModelGenerator::GenerateCarModels(const RaceModel& race, CarRaceScoreCache& cache,
                                                                       int stage, int64_t myUserId) {
  std::vector<RaceCarModel> cars(TotalCarCount);
  for (int slot = 0; slot < TotalCarCount; ++slot) {
    RaceCarModel& car = cars[slot];
    car.raceStage = stage;
    car.totalStep = race.finishScore;
    if (slot >= static_cast<int>(race.racers.size())) continue;
    const RacerModel& racer = race.racers[slot];
    // A racer without user info gets id 0, which is also the id its cached score is looked up
    // under.
    car.userId = racer.userInfo ? racer.userInfo->userId : 0;
    car.isMyCar = car.userId == myUserId;
    car.rank = racer.rank;
    car.currentStep = racer.score;
    car.previousStep = cache.GetScore(race.raceId, car.userId);
    car.hasRacer = true;
  }
  return cars;
}

// True only if the finish was already on the screen at an earlier visit. With a finish at 10, a
// cached 10 and a score of 10 give true; a cached 7 and a score of 10 give false, because the
// crossing is still to be played in this visit.
bool CarRaceViewModelGenerator::DidRacerCrossTheFinishLine(const RacerModel& racer, const RaceModel& race,
                                                           CarRaceScoreCache& cache) {
  const int64_t userId = racer.userInfo ? racer.userInfo->userId : 0;
  return cache.GetScore(race.raceId, userId) >= race.finishScore && racer.score >= race.finishScore;
}

std::vector<CarRacePlayerProfileData> CarRaceViewModelGenerator::GenerateProfileModels(const RaceModel& race,
                                                                                       CarRaceScoreCache& cache) {
  std::vector<CarRacePlayerProfileData> profiles;
  for (const RacerModel& racer : race.racers) {
    CarRacePlayerProfileData profile{.rank = racer.rank, .isMyPlayer = racer.isMyCar};
    if (racer.userInfo) {
      profile.name = Player::NameUtility::AbbreviateMiddleAndLastName(racer.userInfo->name, racer.userInfo->lastName);
      profile.avatarId = racer.userInfo->avatarId;
      profile.bundleId = racer.userInfo->avatarBundleId;
      profile.facebookId = racer.userInfo->fbId;
      profile.facebookImageUrl = racer.userInfo->imageUrl.value_or("");
    }
    // Uses the same test as the cups, so a profile marked as finished and an emptied cup go
    // together.
    profile.didCrossTheFinishLine = DidRacerCrossTheFinishLine(racer, race, cache);
    profiles.push_back(std::move(profile));
  }
  return profiles;
}

// Gives one cup per racer, in the racers' order, and an empty one where the racer has already been
// seen to finish. Ranks without a racer are filled up behind them: with 3 racers and a
// TotalCupCount of 5, the loop adds the cups of ranks 4 and 5.
std::vector<CupModel> CarRaceViewModelGenerator::GenerateCupModels(const RaceModel& race, CarRaceScoreCache& cache) {
  const auto cupOf = [&race](int rank) {
    Shop::RewardList rewards = race.GetBaseReward(rank);
    Shop::RewardAnimUtils::PrioritySort(rewards);
    return CupModel(rank, std::move(rewards));
  };
  std::vector<CupModel> cups;
  for (const RacerModel& racer : race.racers) {
    cups.push_back(DidRacerCrossTheFinishLine(racer, race, cache) ? CupModel::Empty() : cupOf(racer.rank));
  }
  const int count = static_cast<int>(cups.size());
  for (int rank = count + 1; static_cast<int>(cups.size()) < TotalCupCount; ++rank) cups.push_back(cupOf(rank));
  return cups;
}

void CarRaceSceneController::Initialize() {
  _events->Pause();
  _scoreCache.emplace(*_persistence);
  // Both are read before the scene puts its own header settings in place, as SetHeaderState later
  // gives them back.
  _headerSettings = _header->GetHeaderSettings();
  _headerInteractable = _header->IsInteractable();
  _icons->HideAllIcons(0);
  const RaceModel& race = _eventModel->raceModel;
  if (race.DidWin()) {
    _character->ShowWin();
    _rewardController->InitializeView(
        [this](MainScene::RewardAnimationParams params) { return _rewardClaims->PlayParticleAnimation(params); });
  }
  if (race.DidLose()) _character->ShowLose();
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Build());
  _header->Hide(0, 0).RunSilent();

  // The three generators read the same cache, which must still hold the earlier visit's scores
  // here.
  _model = {
      .carsModel = CarRaceViewModelGenerator::GenerateCarModels(race, *_scoreCache, _eventModel->stage, _player->Id()),
      .cupsModels = CarRaceViewModelGenerator::GenerateCupModels(race, *_scoreCache),
      .profileModels = CarRaceViewModelGenerator::GenerateProfileModels(race, *_scoreCache),
      .activeObjectiveType = _eventModel->objectiveType,
      .finishScore = race.finishScore,
      .currentStage = _eventModel->stage,
      .maxStage = _eventModel->maxStage,
      .myRacerState = race.myRacerState};
  _view->Init(_model, Weak<ICarRaceSceneViewDelegate>(this), *_pictures);
  _view->SetTouchEnable(false);
  if (race.DidLose()) _analytics->LogEventLost();
  _view->SetCloseButtonVisibility(false, 0, 0);
  // The rest of the flow hangs on this callback: without it neither the retry popup nor the close
  // button would appear.
  _view->AnimateCars(_view->ShouldAnyCarMove() ? CarsStartDelay : 0, [this] { OnAnimateCarsComplete().RunSilent(); });
  _view->SetTouchEnable(true);
  // A lost race stores 0 instead of its stage.
  _persistence->SetInt(LastVisibleStage, race.DidLose() ? 0 : _eventModel->stage, true);
}

Task<> CarRaceSceneController::OnAnimateCarsComplete() {
  const RaceModel& race = _eventModel->raceModel;
  KelvoLogger::Info("[CarRace] - OnCarAnimationsFinished, RaceCarModel: {0}", race.ToString());
  // No close button for a winner, whose way out is Collect.
  if (race.DidWin()) co_return;
  if (race.DidLose()) {
    co_await Delay(RetryDelay);
    if (_eventModel->CanShowRetryPopup()) {
      co_await Delay(RetryPopupDelay);
      // The retry controller makes the claim and closes the scene itself, so nothing more may
      // follow here.
      co_await _retry->ShowPopup();
      co_return;
    }
  }
  _view->SetCloseButtonVisibility(true, CloseButtonSeconds, _view->ShouldAnyCarMove() ? 0 : CloseButtonDelayWhenStill);
  // A lost race without a retry is left while its result is on the screen.
  if (race.DidRaceOrEventFinish()) _claim->Execute().RunSilent();
}

void CarRaceSceneController::OnCupWinAnimationFinished(RaceCarModel model, RewardViews rewardViews) {
  KelvoLogger::Info("[CarRace] - OnCupWinAnimationFinished, RaceCarModel: {0}", model.ToString());
  // Only the own cup's views are kept. Collect animates them, and Dispose takes a non-empty list
  // as the sign that the win was played.
  if (model.isMyCar) _wonRewardViews = std::move(rewardViews);
}

// Claims first and celebrates after, so the animation shows what the claim really paid. Each
// outcome, the failed claim included, ends in closing the scene.
Task<> CarRaceSceneController::Collect() {
  KelvoLogger::Info("[CarRace][CarRaceSceneController] OnCollectButtonClicked");
  const bool claimed = co_await _claim->Execute();
  // A claim that came to nothing celebrates nothing: the race stays to be collected again.
  if (!claimed) {
    co_await Make<App::PopupTask>(Popups::PopupType::GenericTextPopup,
                                  Popups::GenericTextPopupData(Popups::GenericTextPopupType::LoadingProblem))
        ->Run();
  } else if (!_wonRewardViews.empty() && !_rewardModel->rewards.empty()) {
    // The cup's cards are shown only when the answer paid: a race another device collected is answered with no
    // rewards, and the scene closes as after a collect.
    co_await WhenAll(_rewardController->PlayRewardAnimation(_wonRewardViews, _rewardModel->rewards),
                     _rewardController->ShowClaimTextAnimation());
  }
  KelvoLogger::Info("[CarRace][CarRaceSceneController] execute claimAndExitTask, retry is false");
  OnDismissButtonClicked().RunSilent();
}

// Gives the player one chance to reconnect through the popup. If that fails the scene is already
// closed when false comes back, so the caller must stop there.
Task<bool> CarRaceSceneController::CheckConnection() {
  if (_network->IsConnected()) co_return true;
  co_await _badNetwork->ShowNoNetwork(true);
  if (_network->IsConnected()) co_return true;
  co_await OnDismissButtonClicked();
  co_return false;
}

Task<> CarRaceSceneController::OnDismissButtonClicked() {
  // Collect, a lost connection and the close button can all ask for the close; only the first one
  // runs it.
  if (std::exchange(_isClosing, true)) co_return;
  co_await _closeScene->Execute();
  SetHeaderState();
}

void CarRaceSceneController::SetHeaderState() {
  _header->SetHeaderSettings(_headerSettings);
  _header->SetInteraction(_headerInteractable);
}

void CarRaceSceneController::Dispose() {
  // A soft restart takes the town and the hub with it: nothing is left to resume or restore.
  if (_sceneSwitch->IsSwitchSceneInProgress()) return;
  _eventModel->FinishEventIfExpired();
  _events->Resume(true);
  _icons->ShowAllIcons(IconsShowSeconds);
  SetHeaderState();
  const RaceModel& race = _eventModel->raceModel;
  // An uncollected win whose cup was played is neither saved nor reset. With a finish at 10 and a
  // cached 7, the record stays at 7, so the next opening drives the car from 7 to 10 again and the
  // cup is there to collect. Saving 10 would show it as already emptied.
  if (race.myState != MyRaceState::NotInStage && _wonRewardViews.empty()) {
    // Saves the cars as they were shown, not the race's present scores, so points that came in
    // while the scene was open are still driven next time.
    _scoreCache->Save(race.raceId, _model.carsModel);
  } else if (race.myState == MyRaceState::NotInStage) {
    _scoreCache->Reset();
  }
  _mainController->OnCarRaceSceneDispose();
  // Ends the wait in OpenCarRaceScene, which lets the start popup's queue item finish.
  _popupController->OnCarRaceSceneDispose();
  _sceneOpener->OnCarRaceSceneDispose();
  _header->SetInteraction(true);
  _header->Show(HeaderShowSeconds, 0).RunSilent();
}

}  // namespace Kelvo::Lumora::CarRace

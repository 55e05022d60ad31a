/*
 * Holds the season and the player's progress in it, and derives the icon, the road's progress, the
 * gold chest and the purchase data from them. Update stores the season's record and its end;
 * UpdateUserState then applies a player's state against that record, so it gives the full result
 * only after Update. Won levels and claims change the same state locally between syncs. The
 * questions about expiry, claims and finalizing are answered from the event state, the end date
 * and the two reward lists.
 */
#include "meta/journey/model/journey_main_model.h"

#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Journey {
namespace {

constexpr std::chrono::seconds ExpiryMargin{2};

std::string JoinIds(const std::vector<int>& ids) { return fmt::format("{}", fmt::join(ids, ",")); }

// Takes out the first match and ignores an absent id, so a claim also works for an id that was not
// in the waiting list, such as the gold chest's.
void RemoveOne(std::vector<int>& ids, int id) {
  if (const auto found = std::ranges::find(ids, id); found != ids.end()) ids.erase(found);
}

}  // namespace

// The server's `finished` goes into `finalized`. The `finished` kept here says whether the steps
// are done, and is worked out last, from the values just taken over.
void JourneyUserStateModel::UpdateUserState(const Wire::JourneyUserEventStateT& state) {
  currentStep = state.current_step;
  currentPoints = state.current_points;
  finalized = state.finished;
  ticketType = static_cast<JourneyTicket>(state.ticket);
  claimedRewardIds = state.claimed_reward_ids;
  waitingClaimRewardIds = state.claimable_reward_ids;
  finished = DidFinishAllSteps();
}

// The step count is set first because the other overload ends by working out `finished`.
void JourneyUserStateModel::UpdateUserState(const Wire::JourneyUserEventStateT& state, int stepCount) {
  totalStepCount = stepCount;
  UpdateUserState(state);
}

// With a null step the player still moves on, but nothing becomes claimable. The pass's reward is
// added only if the pass is held at this moment.
void JourneyUserStateModel::MoveToNextStep(const JourneyStepModel* finishedStep) {
  // A step without a reward on a track has nothing to claim there, as the server counts it.
  if (finishedStep) {
    if (!finishedStep->freeRewardModel->IsEmpty()) MarkRewardClaimable(finishedStep->freeRewardModel->rewardId);
    if (HasGoldPass() && !finishedStep->passRewardModel->IsEmpty()) {
      MarkRewardClaimable(finishedStep->passRewardModel->rewardId);
    }
  }
  ++currentStep;
  currentPoints = 0;
  finished = DidFinishAllSteps();
}

// The id leaves the claimed list, so that it does not count as claimed and waiting at once.
void JourneyUserStateModel::MarkRewardClaimable(int rewardId) {
  waitingClaimRewardIds.push_back(rewardId);
  RemoveOne(claimedRewardIds, rewardId);
}

// It does not check that the reward was waiting; JourneySceneController does that before it calls.
void JourneyUserStateModel::MarkRewardAsClaimed(int rewardId) {
  RemoveOne(waitingClaimRewardIds, rewardId);
  claimedRewardIds.push_back(rewardId);
}

void JourneyUserStateModel::Reset() {
  finished = finalized = false;
  ticketType = JourneyTicket::None;
  currentStep = 1;
  currentPoints = 0;
  claimedRewardIds.clear();
  waitingClaimRewardIds.clear();
}

std::string JourneyUserStateModel::ToString() const {
  return fmt::format(
      "Finalized: {0}, step: {1}, points: {2}, Finished: {3}, TicketType: {4}, claimedIds = [{5}], "
      "waitingClaimIds = [{6}]",
      finalized, currentStep, currentPoints, finished, static_cast<int>(ticketType), JoinIds(claimedRewardIds),
      JoinIds(waitingClaimRewardIds));
}

JourneyMainModel::JourneyMainModel() = default;
JourneyMainModel::~JourneyMainModel() = default;

void JourneyMainModel::Update(const Wire::EventT& event, const Wire::JourneyEventConfigT& config) {
  // A new season brings its own road.
  if (_event && _event->event_id != event.event_id) _progress.ClearSteps();
  // The model keeps its own copies, since later states are applied against them.
  _event = std::make_unique<Wire::EventT>(event);
  _config = std::make_unique<Wire::JourneyEventConfigT>(config);
  _previewLimit = event.event_preview_config ? event.event_preview_config->minimum_level : 0;
  _goldChest.UpdateEventState(config);
  // The end is fixed here, when the remaining time is fresh; the player's states that follow read it.
  _endDate = Player::SecondsAfter(_time->CountsFrom(), event.event_duration_seconds);
  _eventId = event.event_id;
  _seasonName = config.season_name;
  _assetConfig.Update(_seasonName);
  if (const auto* bonus = config.gold_path_bonus_data.AsJourneyBonusExtraLifeCapacity();
      bonus && config.gold_path_bonus_type == Wire::JourneyGoldPassBonusType::LIFE_CAPACITY) {
    _extraLifeCount = bonus->extra_capacity;
  }
}

// A null state clears the initialised flags and leaves the rest as it was.
void JourneyMainModel::UpdateUserState(const Wire::JourneyUserEventStateT* state) {
  _didInit = state && !state->finished;
  _didInitFromCache = _didInit && !_event;
  if (!state) return;
  // Without a season there are no steps or end date to measure against, so the player's values are
  // kept alone and the derived parts wait for the next state.
  if (!_event) {
    if (!state->finished) _userState.UpdateUserState(*state);
    return;
  }
  _eventId = _event->event_id;
  const int stepCount = static_cast<int>(_config->steps.size());
  _userState.UpdateUserState(*state, stepCount);
  // Rounded up, so 0.3 seconds left counts as 1 and the season is still active.
  const auto remaining = std::chrono::ceil<std::chrono::seconds>(_endDate - _time->Now()).count();
  _eventState = GetEventState(remaining, HasClaimableRewards());
  _progress.Update(_userState, _config->steps);
  _goldChest.UpdateCurrentPoints(_userState.currentPoints, _userState.currentStep >= stepCount);
  _progress.UpdateProgress(_userState.currentStep, _userState.currentPoints, _userState.finished);
  _purchase.ultimatePassStepCount = _config->ultimate_pass_number_of_steps_to_skip;
  _purchase.maxStepCount = stepCount;
  _purchase.skuList = _config->skus;
  RefreshIcon();
  // -1 means that no visit is known yet. Later states leave the step alone, so the road can still
  // start from where the player last saw it.
  if (_lastVisitedStep == -1) _lastVisitedStep = _userState.currentStep;
}

// Counts one won level. If a step needs 3 points, two wins bring the points to 1 and 2, and the
// third passes the step and puts them back to 0.
void JourneyMainModel::TryToIncreaseCurrentStepProgress(int playerLevel,
                                                        const std::function<void(int step)>& stepPassed) {
  if (IsPreview(playerLevel)) return;
  // Counts changes made locally; applying a state in UpdateUserState does not raise it.
  ++_revision;
  // Past the last step, wins feed the gold chest instead. The icon already shows a full bar, so it
  // needs no refresh.
  if (_userState.finished) {
    _goldChest.IncreaseCurrentPoints();
    ++_userState.currentPoints;
    return;
  }
  const int finishPoints = _progress.GetStepFinishPoints(_userState.currentStep);
  if (_userState.currentPoints < finishPoints - 1) {
    ++_userState.currentPoints;
  } else {
    // Called before the move, while `currentStep` is still the step just completed.
    if (stepPassed) stepPassed(_userState.currentStep);
    _userState.MoveToNextStep(_progress.GetStep(_userState.currentStep));
  }
  RefreshIcon();
  _progress.UpdateProgress(_userState.currentStep, _userState.currentPoints, _userState.finished);
}

void JourneyMainModel::RefreshIcon() {
  const int target = _progress.GetStepFinishPoints(_userState.currentStep);
  // After the last step the points go on growing for the chest, so the target stands in for them:
  // 7 points against a target of 5 show as 5 of 5.
  _icon.Update(_userState.finished ? target : _userState.currentPoints, target, _userState.finished,
               static_cast<int>(_userState.waitingClaimRewardIds.size()));
}

void JourneyMainModel::MarkRewardAsClaimed(int rewardId) {
  ++_revision;
  _userState.MarkRewardAsClaimed(rewardId);
  // The road's cells share the reward and show it collected.
  if (const auto found = _progress.rewardsById.find(rewardId); found != _progress.rewardsById.end()) {
    found->second->MarkAsCollected();
  }
  _icon.claimableRewardCount = static_cast<int>(_userState.waitingClaimRewardIds.size());
}

void JourneyMainModel::MarkAsFinished() {
  ++_revision;
  _userState.finished = true;
  _eventState = HasClaimableRewards() ? JourneyEventState::FinishedButWaitingRewardClaim : JourneyEventState::NotActive;
  // Ending the season now makes IsEventExpired true at once, whatever time was left.
  _endDate = _time->Now();
}

void JourneyMainModel::UpdateTicketType(JourneyTicket ticket) {
  ++_revision;
  _userState.ticketType = ticket;
}

void JourneyMainModel::UpdateLastProgress() { _progress.Update(_userState.currentStep, _userState.currentPoints); }

// Clears the player's part but keeps the season's record and config; the next state applied takes
// the event id from them again.
void JourneyMainModel::Reset() {
  ++_revision;
  _didInitFromCache = false;
  _userState.Reset();
  _icon = {};
  _progress.Reset();
  _goldChest.Reset();
  _lastVisitedStep = -1;
  _eventId = -1;
  // The season's end stays where its record put it: a state applied after the reset reads it.
  if (!_event) _endDate = _time->Now();
}

// The margin ends the season slightly early: with 2 seconds left this is already true, while
// GetEventState still says active. Callers that need a running season therefore check both.
bool JourneyMainModel::IsEventExpired() const { return _endDate - _time->Now() <= ExpiryMargin; }

bool JourneyMainModel::EventFinished() const {
  return _eventState == JourneyEventState::FinishedButWaitingRewardClaim || IsEventExpired();
}

// Stays true after the end for as long as something is left to claim.
bool JourneyMainModel::IsEventActiveForMe() const {
  if (!IsEventExpired() && EventActive()) return true;
  return HasClaimableRewards();
}

bool JourneyMainModel::HasClaimableRewards() const {
  return ShouldClaimGoldChest() || _userState.HasClaimableRewards();
}

// The chest is judged by its coins and the pass, not by the waiting list, so HasClaimableRewards
// has to ask for it separately.
bool JourneyMainModel::ShouldClaimGoldChest() const {
  return _goldChest.GetCollectableCoinCount() > 0 && !DidGoldChestClaimed() && _userState.HasGoldPass();
}

bool JourneyMainModel::DidGoldChestClaimed() const {
  return std::ranges::find(_userState.claimedRewardIds, GoldChestId) != _userState.claimedRewardIds.end();
}

// True once the season is over and nothing is left to claim, until a state that the server has
// marked finished sets `finalized`.
bool JourneyMainModel::ShouldFinalizeEvent() const {
  if (EventActive() && !IsEventExpired()) return false;
  return !HasClaimableRewards() && !_userState.finalized;
}

bool JourneyMainModel::RewardCollectRequiredBeforeFinalize() const {
  if (_eventState == JourneyEventState::FinishedButWaitingRewardClaim || IsEventExpired()) {
    return HasClaimableRewards();
  }
  return false;
}

bool JourneyMainModel::CanActivateGoldPass() const {
  return _userState.ticketType == JourneyTicket::None && EventActive() && !IsEventExpired();
}

// With a minimum level of 20, level 19 is a preview and level 20 is not. Without a season or a
// preview config, no level is.
bool JourneyMainModel::IsPreview(std::int64_t level) const {
  return _event && _event->event_preview_config && level < _event->event_preview_config->minimum_level;
}

JourneyEventState JourneyMainModel::GetEventState(std::int64_t remainingSeconds, bool hasRewards) {
  if (remainingSeconds >= 1) return JourneyEventState::Active;
  return hasRewards ? JourneyEventState::FinishedButWaitingRewardClaim : JourneyEventState::NotActive;
}

std::string JourneyMainModel::ToString() const {
  return fmt::format(
      "EventId: {0}, step: {1}, progress: {2}, EndDate: {3}, state: {4}, season: {5} \nuser: {6}\nprogress: {7}\n"
      "gold: {8}",
      _eventId, _userState.currentStep, _userState.currentPoints, _endDate.time_since_epoch().count(),
      static_cast<int>(_eventState), _seasonName, _userState.ToString(), _progress.ToString(), _goldChest.ToString());
}

}  // namespace Kelvo::Lumora::Journey

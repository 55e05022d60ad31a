#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/player/i_season_pass.h"
#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "meta/journey/model/journey_constants.h"
#include "meta/journey/model/journey_progress_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Journey {

// Numbered like the server's.
enum class JourneyTicket { None, Gold, Ultimate };

enum class JourneyEventState { NotActive, Active, FinishedButWaitingRewardClaim };

// The player's progress in the season.
struct JourneyUserStateModel {
  bool HasGoldPass() const { return ticketType != JourneyTicket::None; }
  bool HasClaimableRewards() const { return !waitingClaimRewardIds.empty(); }
  bool DidFinishAllSteps() const { return currentStep >= totalStepCount; }

  void UpdateUserState(const Wire::JourneyUserEventStateT& state);
  void UpdateUserState(const Wire::JourneyUserEventStateT& state, int stepCount);
  // The step's free reward waits for its claim, and its gold one too for a pass holder.
  void MoveToNextStep(const JourneyStepModel* finishedStep);
  void MarkRewardClaimable(int rewardId);
  void MarkRewardAsClaimed(int rewardId);
  void Reset();
  std::string ToString() const;

  int totalStepCount = 0;
  int currentStep = 1;
  // In the current step; after the last step, what the gold chest has gathered.
  int currentPoints = 0;
  // The gold chest as -1.
  std::vector<int> claimedRewardIds;
  // Won and not yet claimed; an id may stand twice.
  std::vector<int> waitingClaimRewardIds;
  // Every step is done.
  bool finished = false;
  // The season is closed on the server.
  bool finalized = false;
  JourneyTicket ticketType = JourneyTicket::None;
};

// The season pass: the season's road from the live events, the player's progress and claims, and what the road, the
// bar, the chest and the icon show of them. It keeps nothing itself; the journey's cache does.
class JourneyMainModel final : public Object, public Player::ISeasonPass {
 public:
  JourneyMainModel();
  ~JourneyMainModel() override;

  // The season's record and its settings, from each event list. The season ends when the record says, on the game
  // clock; a later state of the player does not move it.
  void Update(const Wire::EventT& event, const Wire::JourneyEventConfigT& config);
  // The player's state from the server or the cache; null only clears the two flags below.
  void UpdateUserState(const Wire::JourneyUserEventStateT* state);
  // One won level: a point, and the step it completes.
  void TryToIncreaseCurrentStepProgress(int playerLevel, const std::function<void(int step)>& stepPassed);
  void MarkRewardAsClaimed(int rewardId);
  // The season is over here: what is left can still be claimed.
  void MarkAsFinished();
  void UpdateTicketType(JourneyTicket ticket);
  void UpdateLastProgress();
  void UpdateLastVisitedStep() { _lastVisitedStep = _userState.currentStep; }
  // Back to no season, keeping the road and the settings.
  void Reset();

  // The last state applied belongs to a season that is still open.
  bool DidInit() const override { return _didInit; }
  // ... and it came before any event record.
  bool DidInitFromCache() const override { return _didInitFromCache; }
  const JourneyUserStateModel& UserStateModel() const { return _userState; }
  const JourneyProgressModel& ProgressModel() const { return _progress; }
  const JourneyGoldChestModel& GoldChestModel() const { return _goldChest; }
  const JourneyIconModel& IconModel() const { return _icon; }
  const JourneyPurchaseModel& PurchaseModel() const { return _purchase; }
  const JourneyAssetConfig& AssetConfig() const { return _assetConfig; }
  JourneyPurchaseModel& PurchaseModel() { return _purchase; }

  // Counts the changes made here that the server has not been sent: a sync reply to an older count is out of date.
  std::uint64_t Revision() const { return _revision; }
  std::int64_t EventId() const { return _eventId; }
  int CurrentStep() const { return _userState.currentStep; }
  int CurrentStepProgress() const { return _userState.currentPoints; }
  int GetCurrentStepFinishPoint() const { return _progress.GetStepFinishPoints(_userState.currentStep); }
  JourneyEventState EventState() const { return _eventState; }
  bool EventActive() const { return _eventState == JourneyEventState::Active; }
  // From two seconds before the end.
  bool IsEventExpired() const;
  bool EventFinished() const;
  bool IsEventActiveForMe() const;
  bool HasClaimableRewards() const override;
  bool IsSeasonRunning() const override { return EventActive() && !IsEventExpired(); }
  bool HasGoldPass() const override { return _userState.HasGoldPass(); }
  bool ShouldClaimGoldChest() const;
  bool DidGoldChestClaimed() const;
  bool ShouldFinalizeEvent() const;
  bool RewardCollectRequiredBeforeFinalize() const;
  bool CanActivateGoldPass() const;
  // The season is only shown to a player below its level, who cannot take part yet.
  bool IsPreview(std::int64_t level) const;
  std::int64_t PreviewLimit() const { return _previewLimit; }
  DateTime EndDate() const { return _endDate; }
  int ExtraLifeCount() const { return _extraLifeCount; }
  int LastVisitedStep() const { return _lastVisitedStep; }
  // Empty until the season's configuration has arrived; also the suffix of the season's art.
  const std::string& SeasonName() const override { return _seasonName; }
  bool startFromInitialStep = false;

  static JourneyEventState GetEventState(std::int64_t remainingSeconds, bool hasRewards);
  std::string ToString() const;

 private:
  void RefreshIcon();

  Inject<Player::TimeModel> _time{this};
  JourneyUserStateModel _userState;
  JourneyProgressModel _progress;
  JourneyIconModel _icon;
  JourneyGoldChestModel _goldChest;
  JourneyPurchaseModel _purchase;
  JourneyAssetConfig _assetConfig;
  std::unique_ptr<Wire::EventT> _event;
  std::unique_ptr<Wire::JourneyEventConfigT> _config;
  std::int64_t _eventId = -1;
  int _lastVisitedStep = -1;
  DateTime _endDate = MinDateTime;
  JourneyEventState _eventState = JourneyEventState::NotActive;
  int _extraLifeCount = 0;
  std::string _seasonName;
  std::int64_t _previewLimit = 0;
  std::uint64_t _revision = 0;
  bool _didInit = false;
  bool _didInitFromCache = false;
};

}  // namespace Kelvo::Lumora::Journey

#pragma once

#include <memory>
#include <vector>

#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Lumora::Journey {

enum class JourneyCellKind { Header, Progress, GoldChest, UnlockChest, Empty };

// One item of the road's list. A step is "activated" once the road shows it as reached: its rewards are the player's
// to claim.
struct BaseJourneyCellModel {
  explicit BaseJourneyCellModel(JourneyCellKind cellKind) : kind(cellKind) {}
  virtual ~BaseJourneyCellModel() = default;

  JourneyCellKind kind;
  JourneyTicket ticketType = JourneyTicket::None;
  bool isActivated = false;
  bool isNextCellActivated = false;
  bool isCurrent = false;
  bool isLast = false;
  int stepNumber = 0;
  int totalStep = 0;
};

struct JourneyHeaderCellModel final : BaseJourneyCellModel {
  JourneyHeaderCellModel() : BaseJourneyCellModel(JourneyCellKind::Header) {}
};

// One step of the road, with its free and its gold reward, which are the journey model's own.
struct JourneyProgressCellModel final : BaseJourneyCellModel {
  JourneyProgressCellModel() : BaseJourneyCellModel(JourneyCellKind::Progress) {}

  bool CanClaimFreeReward() const { return isActivated && IsWaiting(freeRewardItem.get()); }
  bool CanClaimGoldReward() const {
    return isActivated && ticketType != JourneyTicket::None && IsWaiting(goldPassRewardItem.get());
  }
  bool CanClaimAnyReward() const { return CanClaimFreeReward() || CanClaimGoldReward(); }

  std::shared_ptr<JourneyStepRewardModel> freeRewardItem;
  std::shared_ptr<JourneyStepRewardModel> goldPassRewardItem;
  // The line under the step that the road shows as reached last.
  bool showDivider = false;

 private:
  static bool IsWaiting(const JourneyStepRewardModel* reward) {
    return reward && !reward->isCollected && !reward->IsEmpty();
  }
};

// The gold chest after the last step, which pays coins to a pass holder.
struct JourneyFooterChestCellModel final : BaseJourneyCellModel {
  JourneyFooterChestCellModel() : BaseJourneyCellModel(JourneyCellKind::GoldChest) {}

  // The coins of one payout, and the points past the last step that make one.
  std::int64_t spinMultiplier = 1;
  int pointsPerPayout = 1;
  std::int64_t collectableCoin = 0;
  bool didFinishAllSteps = false;
};

// The invitation to buy the pass, while the player has none.
struct JourneyFooterUnlockChestCellModel final : BaseJourneyCellModel {
  JourneyFooterUnlockChestCellModel() : BaseJourneyCellModel(JourneyCellKind::UnlockChest) {}
};

struct JourneyFooterEmptyCellModel final : BaseJourneyCellModel {
  JourneyFooterEmptyCellModel() : BaseJourneyCellModel(JourneyCellKind::Empty) {}
};

using JourneyCells = std::vector<std::shared_ptr<BaseJourneyCellModel>>;

// Lays the season out as the road's list: the header, a cell for each step from step 0, the gold chest, the pass's
// invitation while it is on sale, and blank space. Step index `s` is item `s + 1`.
class JourneyModelGenerator {
 public:
  // `lastVisitedStep` is the 0-based step that the road shows as reached, -1 for none.
  static JourneyCells ConvertToCellData(const JourneyMainModel& model, int lastVisitedStep);

  static constexpr int HeaderCellCount = 1;

 private:
  static void SetFooterCells(JourneyCells& cells, const JourneyMainModel& model, int lastVisitedStep);
  static std::shared_ptr<JourneyProgressCellModel> CreateItem(const JourneyMainModel& model,
                                                              const JourneyStepModel& step, int lastVisitedStep,
                                                              int total);
};

}  // namespace Kelvo::Lumora::Journey

/*
 * Flattens the journey model into the road's list of cells without changing the model. The ticket
 * and the chest's numbers are copied when the list is built, so a change to them needs a new list,
 * while step cells share the model's reward objects and see later claims at once.
 */
#include "meta/journey/model/journey_road_model.h"

namespace Kelvo::Lumora::Journey {

JourneyCells JourneyModelGenerator::ConvertToCellData(const JourneyMainModel& model, int lastVisitedStep) {
  JourneyCells cells;
  auto header = std::make_shared<JourneyHeaderCellModel>();
  header->ticketType = model.UserStateModel().ticketType;
  cells.push_back(std::move(header));
  SetFooterCells(cells, model, lastVisitedStep);
  return cells;
}

// Adds the steps as well as the footer, after the caller's header. With 3 steps the chest is item
// 4 and the blank cell item 5, or 6 behind the invitation.
void JourneyModelGenerator::SetFooterCells(JourneyCells& cells, const JourneyMainModel& model, int lastVisitedStep) {
  const JourneyUserStateModel& user = model.UserStateModel();
  auto chest = std::make_shared<JourneyFooterChestCellModel>();
  chest->ticketType = user.ticketType;
  chest->spinMultiplier = model.GoldChestModel().multiplier;
  chest->pointsPerPayout = model.GoldChestModel().starMultiplier;
  chest->didFinishAllSteps = user.DidFinishAllSteps();
  chest->collectableCoin = model.GoldChestModel().GetCollectableCoinCount();

  const auto& steps = model.ProgressModel().steps;
  for (const JourneyStepModel& step : steps) {
    cells.push_back(CreateItem(model, step, lastVisitedStep, static_cast<int>(steps.size())));
  }
  cells.push_back(std::move(chest));
  if (!user.HasGoldPass() && model.EventActive())
    cells.push_back(std::make_shared<JourneyFooterUnlockChestCellModel>());
  cells.push_back(std::make_shared<JourneyFooterEmptyCellModel>());
}

std::shared_ptr<JourneyProgressCellModel> JourneyModelGenerator::CreateItem(const JourneyMainModel& model,
                                                                            const JourneyStepModel& step,
                                                                            int lastVisitedStep, int total) {
  const int s = step.stepIndex;
  auto cell = std::make_shared<JourneyProgressCellModel>();
  cell->goldPassRewardItem = step.passRewardModel;
  cell->freeRewardItem = step.freeRewardModel;
  // With step 2 visited last, step 1 gets both flags, step 2 only the first, and step 3 neither.
  cell->isActivated = s <= lastVisitedStep;
  cell->isNextCellActivated = s < lastVisitedStep;
  cell->stepNumber = s;
  cell->ticketType = model.UserStateModel().ticketType;
  cell->totalStep = total;
  // One behind the player's step: a current step of 1 marks index 0.
  cell->isCurrent = s == model.CurrentStep() - 1;
  cell->isLast = s == total - 1;
  cell->showDivider = s == lastVisitedStep;
  return cell;
}

}  // namespace Kelvo::Lumora::Journey

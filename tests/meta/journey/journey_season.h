/*
 * Builds a journey event, its config and matching player states in memory, so that a test can feed
 * a model. The constructor writes one event id into both records and makes each step's rewards
 * through the shared reward builder. The state builder repeats that id, so the two must be changed
 * together.
 */
#pragma once

#include <initializer_list>

#include "protocol/messages.h"

namespace Kelvo::Lumora::Journey::Testing {

// A season's record and road: steps of the given points, free rewards numbered from 1 and gold ones from 100, each
// of 10 coins; the gold chest pays 50 coins for every 10 points.
struct Season {
  Season(std::int64_t secondsLeft, std::initializer_list<int> points) {
    event.event_id = 6'000'000'001;
    event.event_type = Wire::EventType::JOURNEY;
    event.event_duration_seconds = secondsLeft;
    config.event_id = event.event_id;
    config.season_name = "Spring";
    config.skus = {"ultimate", "gold"};
    config.ultimate_pass_number_of_steps_to_skip = 5;
    int index = 0;
    for (const int each : points) {
      auto& step = config.steps.emplace_back(std::make_unique<Wire::JourneyRoadStepT>());
      step->step_index = index;
      step->points = each;
      // Free ids run one ahead of the index: the fourth step gets 4 and 103. Ids stay distinct up
      // to 99 steps, as a hundredth would get the free id 100, the first step's gold one.
      step->step_reward_free = Reward(index + 1);
      step->step_reward_gold = Reward(100 + index);
      ++index;
    }
    config.gold_chest_reward = Reward(-1, 50);
    config.gold_chest_reward_points_needed = 10;
  }

  static std::unique_ptr<Wire::JourneyRoadStepRewardT> Reward(int id, std::int64_t coins = 10) {
    auto reward = std::make_unique<Wire::JourneyRoadStepRewardT>();
    reward->reward_id = id;
    auto& item = reward->rewards.emplace_back(std::make_unique<Wire::ItemT>());
    item->type = Wire::ItemType::COIN;
    item->data.Set(Wire::CoinT{.amount = coins});
    return reward;
  }

  static Wire::JourneyUserEventStateT State(int step, int points, Wire::JourneyRoadTicketType ticket = {}) {
    Wire::JourneyUserEventStateT state;
    state.event_id = 6'000'000'001;
    state.current_step = step;
    state.current_points = points;
    state.ticket = ticket;
    return state;
  }

  Wire::EventT event;
  Wire::JourneyEventConfigT config;
};

}  // namespace Kelvo::Lumora::Journey::Testing

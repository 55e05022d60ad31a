#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

// Numbered like the server's; a number without a name is carried along all the same.
enum class AbTest { None, AdMonLevels, LevelTutorial, Event, AutoSpecialOffer, LevelTwoTutorial, BoosterCost };

// The group that the server has given the player in each feature test.
struct ABTestModel final : Object {
  using Tests = std::vector<std::pair<AbTest, int>>;

  // 0 for a test without an assignment.
  int GetTest(AbTest test) const;
  void SetTest(AbTest test, int group);
  std::string ToString() const;

  // In the order in which they were first assigned.
  Tests tests;
};

}  // namespace Kelvo::Lumora::Player

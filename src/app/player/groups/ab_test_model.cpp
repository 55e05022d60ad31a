/*
 * Finds a test by scanning the vector of pairs, where the first match counts. SetTest overwrites a
 * found entry in place, which keeps the order and avoids a second entry for the same test.
 */
#include "app/player/groups/ab_test_model.h"

#include "engine/runtime/names.h"

namespace Kelvo::Lumora::Player {

int ABTestModel::GetTest(AbTest test) const {
  const auto found = std::ranges::find(tests, test, &Tests::value_type::first);
  // Callers cannot tell group 0 from a missing assignment.
  return found == tests.end() ? 0 : found->second;
}

void ABTestModel::SetTest(AbTest test, int group) {
  const auto found = std::ranges::find(tests, test, &Tests::value_type::first);
  if (found == tests.end()) {
    tests.emplace_back(test, group);
  } else {
    found->second = group;
  }
}

std::string ABTestModel::ToString() const {
  std::string text;
  for (const auto& [test, group] : tests) text += fmt::format("[{0}, {1}]", EnumName(test), group);
  return text;
}

}  // namespace Kelvo::Lumora::Player

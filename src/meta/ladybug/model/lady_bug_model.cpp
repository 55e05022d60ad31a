/*
 * Reads the in-level rules from either of two event records and stores them in one form. Both
 * `SetupGameConfig` overloads flatten their slot records into `SlotChance` and end in `Apply`, so
 * the record applied last wins. A record without the rules changes nothing.
 */
#include "meta/ladybug/model/lady_bug_model.h"

#include "protocol/messages.h"

namespace Kelvo::Lumora::LadyBug {

void LadyBugModel::SetupGameConfig(const Wire::ProgressBarEventConfigT* config) {
  if (!config) return;
  std::vector<SlotChance> chances;
  for (const auto& slot : config->slot_chances) {
    if (slot) chances.push_back({slot->slot_index, slot->chance_for_seven_slots, slot->chance_for_eight_slots});
  }
  Apply(config->bug_limit_per_level, config->required_blast_count, config->required_wait_duration, chances);
}

void LadyBugModel::SetupGameConfig(const Wire::EventT& league) {
  const Wire::LeagueEventConfigT* leagueConfig = league.config.AsLeagueEventConfig();
  if (!leagueConfig) return;
  const Wire::LadyBugLeagueConfigT* ladyBugLeague = leagueConfig->league_config.AsLadyBugLeagueConfig();
  // Each level of the nested record may be absent; any gap keeps the rules already applied.
  if (!ladyBugLeague || !ladyBugLeague->lady_bug) return;
  const Wire::LadyBugConfigT& rules = *ladyBugLeague->lady_bug;
  std::vector<SlotChance> chances;
  for (const auto& slot : rules.slot_chances) {
    if (slot) chances.push_back({slot->slot_index, slot->chance_for_seven_slots, slot->chance_for_eight_slots});
  }
  Apply(rules.bug_limit_per_level, rules.required_blast_count, rules.required_wait_duration, chances);
}

// Replaces all the rules, but leaves the captured bugs alone. The lists are cleared first, or a
// second record would add its slots to the first one's. Slot 4 with 0.2 and 0.1 gives {4, 0.2} for
// seven slots and {4, 0.1} for eight.
void LadyBugModel::Apply(int bugLimit, int blastCount, float waitDuration, const std::vector<SlotChance>& chances) {
  _bugLimitPerLevel = bugLimit;
  _requiredBlastCount = blastCount;
  _requiredWaitDuration = waitDuration;
  _sevenSlotChances.clear();
  _eightSlotChances.clear();
  for (const SlotChance& slot : chances) {
    _sevenSlotChances.push_back({slot.slotIndex, slot.seven});
    _eightSlotChances.push_back({slot.slotIndex, slot.eight});
  }
}

std::string LadyBugModel::ToString() const {
  return fmt::format("RequiredWaitDuration:{0} RequiredBlastCount:{1}", _requiredWaitDuration, _requiredBlastCount);
}

}  // namespace Kelvo::Lumora::LadyBug

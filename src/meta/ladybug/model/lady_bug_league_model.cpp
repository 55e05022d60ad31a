#include "meta/ladybug/model/lady_bug_league_model.h"

#include "protocol/messages.h"

namespace Kelvo::Lumora::LadyBug {

void LadyBugLeagueModel::ApplyData(const Wire::EventT& event) {
  BaseLeagueModel::ApplyData(event);
  // A record without the ladybug league's configuration keeps the minimum that was last applied.
  const Wire::LeagueEventConfigT* config = event.config.AsLeagueEventConfig();
  const Wire::LadyBugLeagueConfigT* ladyBug = config ? config->league_config.AsLadyBugLeagueConfig() : nullptr;
  if (ladyBug) minBugCatchToJoin = ladyBug->min_bug_catch_to_join;
}

}  // namespace Kelvo::Lumora::LadyBug

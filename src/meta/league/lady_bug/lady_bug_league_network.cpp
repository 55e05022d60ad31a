/*
 * Points the shared league networking at the ladybug league's model, cache and analytics, and
 * passes each applied event on to the model of the in-level bugs as well.
 */
#include "meta/league/lady_bug/lady_bug_league_network.h"

#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LadyBug {

League::BaseLeagueModel& LadyBugLeagueNetworkController::Model() const { return *_league; }

void LadyBugLeagueNetworkController::OnJoined() { _analytics->OnLeagueJoin(); }

// Never below 1, so a score of 0 is not enough: a minimum of 0 gives 1, a minimum of 5 gives 5.
int LadyBugLeagueNetworkController::LeastScoreToSync() const { return std::max(1, int{_league->minBugCatchToJoin}); }

LadyBugLeagueEventReceiver::LadyBugLeagueEventReceiver() : EventLeagueReceiver(Wire::EventType::LADY_BUG_LEAGUE) {}

void LadyBugLeagueEventReceiver::ApplyEvent(const Wire::EventT& event) {
  EventLeagueReceiver::ApplyEvent(event);
  // The same event feeds both models, the league's through the base and the in-level rules here.
  _ladyBug->SetupGameConfig(event);
}

League::BaseLeagueModel& LadyBugLeagueEventReceiver::EventModel() const { return *_league; }

}  // namespace Kelvo::Lumora::LadyBug

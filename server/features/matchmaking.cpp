/*
 * Answers a request for a match by opening one against a random bot and queueing it as a realtime
 * update, which the game fetches with its next poll. The reply itself carries only a ticket. The
 * same ticket is the update's topic, so a cancel that names it can take the update back out of the
 * queue.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/tokens.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// Both ends can come up, and low must not be above high.
int Between(const Call& call, int low, int high) { return std::uniform_int_distribution(low, high)(call.random); }

// Pairs every player with a bot, at once.
class Matchmaker {
 public:
  Matchmaker(const Json& table, std::shared_ptr<const Roster> roster, InstantDuelOpener openDuel,
             KnightsChallengeOpener openChallenge)
      : _roster(std::move(roster)),
        _openDuel(std::move(openDuel)),
        _openChallenge(std::move(openChallenge)),
        _challengeSeconds(table.at("knights_challenge").at("seconds")) {}

  StartMatchmakingResponseT Start(const Call& call, MatchmakingType type) const {
    const std::string ticket = NewToken();
    MatchFoundT found;
    found.type = type;
    found.ticket_id = ticket;
    const Bot& bot = PickBot(call);
    // Runs before anything is queued, so an unknown type is refused without leaving an update
    // behind.
    found.match = NewMatch(call, type, bot);
    found.opponents.push_back(Boxed(Roster::Profile(bot)));
    RealtimeUpdateValueUnion update;
    update.Set(std::move(found));
    QueueUpdate(call, ticket, std::move(update));
    return {.ticket_id = ticket};
  }

 private:
  // The openers make the match for the bot already picked, so that the match and the opponent's
  // profile in the update agree.
  MatchUnion NewMatch(const Call& call, MatchmakingType type, const Bot& bot) const {
    MatchUnion match;
    if (type == MatchmakingType::INSTANT_DUEL) {
      match.Set(_openDuel(call, bot));
    } else if (type == MatchmakingType::KNIGHTS_CHALLENGE) {
      match.Set(_openChallenge(call, bot, std::chrono::seconds(_challengeSeconds)));
    } else {
      throw Refusal::Invalid("There is no such kind of match");
    }
    return match;
  }

  // The reference points into the roster, which the shared pointer keeps alive. The roster must
  // hold at least one bot: with 20 of them the index runs from 0 to 19.
  const Bot& PickBot(const Call& call) const {
    const std::span<const Bot> bots = _roster->Bots();
    return bots[Between(call, 0, static_cast<int>(bots.size()) - 1)];
  }

  std::shared_ptr<const Roster> _roster;
  InstantDuelOpener _openDuel;
  KnightsChallengeOpener _openChallenge;
  int _challengeSeconds;
};

}  // namespace

void AddMatchmaking(const Setup& setup) {
  std::shared_ptr<const Matchmaker> matchmaker;
  setup.ReadTable("matchmaking", [&](const Json& table) {
    matchmaker =
        std::make_shared<Matchmaker>(table, setup.roster, OpenInstantDuels(setup), OpenKnightsChallenges(setup));
  });
  setup.router.On<StartMatchmakingRequestT>("/start-matchmaking", [matchmaker](Call& call, const auto& request) {
    return matchmaker->Start(call, request.type);
  });
  // Success means that an update of this player with this ticket was still in the queue and is now
  // deleted; a ticket that is unknown or another player's gives false.
  setup.router.On<CancelMatchmakingRequestT>("/cancel-matchmaking", [](Call& call, const auto& request) {
    return CancelMatchmakingResponseT{.success = WithdrawUpdates(call, request.ticket_id)};
  });
}

}  // namespace Kelvo::Server

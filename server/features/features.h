// Each feature of the server is one function, in a file of its own, that reads its tables and adds its routes.
#pragma once

#include "server/core/goods.h"
#include "server/core/roster.h"
#include "server/core/router.h"
#include "server/local_server.h"

namespace Kelvo::Server {

class EventCalendar;

// Told of each new purchase once the shop has verified it, in the same transaction, before the shop answers, with the
// offer or event that the receipt names as the one it was bought for (0 when it names none).
struct PurchaseListeners {
  void Tell(const Call& call, const std::string& productId, std::int64_t offerId) const {
    for (const auto& listener : all) listener(call, productId, offerId);
  }

  std::vector<std::function<void(const Call&, const std::string&, std::int64_t)>> all;
};

// Asked by each long poll, before it looks for updates, to queue whatever has fallen due by the call's time. Each
// answers when it will have news next, if it knows, and the poll is run again then at the latest.
struct PollListeners {
  std::optional<Milliseconds> Tell(const Call& call) const {
    std::optional<Milliseconds> next;
    for (const auto& listener : all) {
      if (const std::optional<Milliseconds> due = listener(call)) next = std::min(next.value_or(*due), *due);
    }
    return next;
  }

  std::vector<std::function<std::optional<Milliseconds>(const Call&)>> all;
};

struct Setup {
  // Hands `read` the table "<name>.json". Whatever it throws is thrown on with the file's name.
  void ReadTable(std::string_view name, const std::function<void(const Json&)>& read) const;

  Router& router;
  Database& database;
  const ServerOptions& options;
  // Where a feature with live events defines its kind (server/features/live_events.h).
  EventCalendar& calendar;
  // Where a feature that sells through the shop hears of its purchases.
  PurchaseListeners& purchases;
  // Where a feature whose news falls due by the clock hears of each long poll.
  PollListeners& polls;
  // The other players, from the table "roster", for every feature that lists or matches them.
  std::shared_ptr<const Roster> roster;
};

// Reads the roster, then adds every feature.
void AddFeatures(const Setup& setup);

void AddAds(const Setup& setup);
void AddAvatarBundles(const Setup& setup);
void AddCarRace(const Setup& setup);
void AddCardPacks(const Setup& setup);
void AddConfiguration(const Setup& setup);
void AddFeedback(const Setup& setup);
void AddHosting(const Setup& setup);
void AddInstantDuel(const Setup& setup);
void AddJourney(const Setup& setup);
void AddKnightsChallenge(const Setup& setup);
void AddLadyBug(const Setup& setup);
void AddLeagues(const Setup& setup);
void AddLiveEvents(const Setup& setup);
void AddLogin(const Setup& setup);
void AddLuckySpin(const Setup& setup);
void AddMatchmaking(const Setup& setup);
void AddProfile(const Setup& setup);
void AddRealtimeUpdates(const Setup& setup);
void AddReports(const Setup& setup);
void AddShop(const Setup& setup);
void AddSocial(const Setup& setup);
void AddStarsLeaderboard(const Setup& setup);
void AddStoreReview(const Setup& setup);
void AddSync(const Setup& setup);
void AddTutorials(const Setup& setup);
void AddVideoMeter(const Setup& setup);

// Opens the caller's knights challenge against `opponent` for `length`, for matchmaking, and answers the match;
// refuses while there is none to open. Stateless: every one serves the same stored challenges.
using KnightsChallengeOpener = std::function<Wire::KnightsChallengeMatchT(const Call&, const Bot&, Milliseconds)>;
KnightsChallengeOpener OpenKnightsChallenges(const Setup& setup);

// Opens a duel of the caller's against `opponent`, for matchmaking, and answers the match; refuses while there is no
// duel event to join. Stateless, like the challenges' opener.
using InstantDuelOpener = std::function<Wire::InstantDuelMatchT(const Call&, const Bot&)>;
InstantDuelOpener OpenInstantDuels(const Setup& setup);

// Throws a Refusal when there is no such file.
Reply FileReply(const std::filesystem::path& file, std::string contentType);

// The longest texts of the game's that are stored: the push service names a subscriber by a GUID, and a phone's push
// token is a few hundred characters at most; a store's transaction id, kept with each payment, is a few dozen.
inline constexpr std::size_t MaxPushIdSize = 64;
inline constexpr std::size_t MaxPushTokenSize = 512;
inline constexpr std::size_t MaxTransactionIdSize = 128;

// The tallies that one feature keeps and another reads.
inline constexpr char AdsRemovedTally[] = "ads removed";
std::string PurchasesTally(std::string_view productId);
std::string AvatarAdsTally(int bundleId);

// The player's level as the features that count won levels see it: it rises with the levels that a snapshot may have
// won (server/features/sync.cpp) and never falls, so that a level is counted once. The stored level until the first
// snapshot that counts.
inline constexpr char CountedLevelTally[] = "counted level";
std::int64_t CountedLevel(const Call& call);

// Whether the player can have won `needed` levels in a round of a feature that counts won levels: `won` by the counted
// level, and the practice levels before each new blocker, which win without moving the player on. A player plays each
// of those once, so a round's excess is drawn from the `practice` levels that the feature has not counted yet in the
// player's life.
bool CanHaveWon(const Call& call, std::string_view feature, std::int64_t round, std::int64_t needed, std::int64_t won,
                std::int64_t practice);
// The table "configuration"'s count of those practice levels.
std::int64_t ReadPracticeLevels(const Setup& setup);

// Queues an update for the caller's long poll. `topic` names it to WithdrawUpdates, which says whether any was left.
void QueueUpdate(const Call& call, const std::string& topic, Wire::RealtimeUpdateValueUnion update);
bool WithdrawUpdates(const Call& call, const std::string& topic);

}  // namespace Kelvo::Server

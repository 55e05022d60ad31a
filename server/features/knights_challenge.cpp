// The knights challenge: matchmaking pairs the player with a bot of the roster for a while, each level won meanwhile
// scores by the tries that it took, and the bot scores on the server's clock; at the deadline the higher score wins.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/roster.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// More tries than this are a confused or a hostile client; they all score the list's last entry anyway.
constexpr int MaxRetryCount = 1000;

// The challenge's rules, from the calendar's row.
struct Rules {
  explicit Rules(const Json& config)
      : points(config.at("points").get<std::vector<int>>()),
        winReward(ReadGoods(config.at("win_reward"))),
        tieReward(ReadGoods(config.at("tie_reward"))),
        growth{.step = std::chrono::minutes(config.at("bot_step_minutes").get<int>()),
               .points = config.at("bot_points").get<double>()} {
    if (points.empty()) throw std::invalid_argument("a knights challenge needs points for a win");
  }

  int PointsFor(int retryCount) const { return points[std::min<std::size_t>(retryCount, points.size() - 1)]; }

  std::vector<int> points;
  Goods winReward;
  Goods tieReward;
  Growth growth;
};

// The player's challenge in one event, as stored.
struct Challenge {
  std::string id;
  // How many the player has started in this event; it keys the bot's scoring.
  std::int64_t serial = 0;
  std::int64_t botId = 0;
  Milliseconds started{0};
  Milliseconds deadline{0};
  std::int64_t points = 0;
  // The player's counted level when the challenge began, and the levels that have scored since: no more can score than
  // the player has won meanwhile.
  std::int64_t joinedAtLevel = 0;
  std::int64_t levelsScored = 0;
  // The failed tries of each level begun in the challenge and not yet won.
  std::map<std::string, int> tries;
  bool claimed = false;
  // The digests of the devices whose calls began the challenge and claimed it: only the first owes its entrance, and
  // only the second is answered the claim again.
  std::string openedBy;
  std::string claimedBy;
};

void to_json(Json& json, const Challenge& challenge) {
  json = {{"id", challenge.id},
          {"serial", challenge.serial},
          {"bot", challenge.botId},
          {"started", challenge.started.count()},
          {"deadline", challenge.deadline.count()},
          {"points", challenge.points},
          {"joined_at_level", challenge.joinedAtLevel},
          {"levels_scored", challenge.levelsScored},
          {"tries", challenge.tries},
          {"claimed", challenge.claimed},
          {"opened_by", challenge.openedBy},
          {"claimed_by", challenge.claimedBy}};
}

void from_json(const Json& json, Challenge& challenge) {
  challenge.id = json.at("id");
  challenge.serial = json.at("serial");
  challenge.botId = json.at("bot");
  challenge.started = Milliseconds(json.at("started").get<std::int64_t>());
  challenge.deadline = Milliseconds(json.at("deadline").get<std::int64_t>());
  challenge.points = json.at("points");
  // A challenge begun before these were kept counts the player's every level, as it did then.
  challenge.joinedAtLevel = json.value<std::int64_t>("joined_at_level", 0);
  challenge.levelsScored = json.value<std::int64_t>("levels_scored", 0);
  challenge.tries = json.at("tries").get<std::map<std::string, int>>();
  challenge.claimed = json.at("claimed");
  challenge.openedBy = json.value("opened_by", "");
  challenge.claimedBy = json.value("claimed_by", "");
}

int ReadRetryCount(int retryCount) {
  if (retryCount < 0 || retryCount > MaxRetryCount) throw Refusal::Invalid("The try count is out of range");
  return retryCount;
}

class KnightsChallenge {
 public:
  KnightsChallenge(const Setup& setup)
      : _calendar(setup.calendar), _roster(setup.roster), _practiceLevels(ReadPracticeLevels(setup)) {
    setup.ReadTable("configuration", [&](const Json& table) { _maxLevel = table.at("max_level"); });
    setup.database.Run(
        "CREATE TABLE IF NOT EXISTS knights_challenges (player INTEGER, event INTEGER, challenge TEXT, PRIMARY KEY "
        "(player, event))");
  }

  UserEventStateDataUnion UserState(const Call& call, const ScheduledEvent& event) const {
    UserEventStateDataUnion state;
    const std::optional<Challenge> challenge = Load(call, event);
    state.Set(challenge ? StateOf(call, event, *challenge) : KnightsChallengeUserEventStateT());
    return state;
  }

  KnightsChallengeMatchT Open(const Call& call, const Bot& opponent, Milliseconds length) const {
    const std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::KnightsChallenge);
    if (!event || !event->eligible || event->ended) throw Refusal::Invalid("There is no knights challenge to join");
    const std::optional<Challenge> previous = Load(call, *event);
    if (previous && !previous->claimed) throw Refusal::Invalid("The player is in a challenge already");
    Challenge challenge;
    challenge.id = fmt::format("{}-{}-{}", event->id, call.session.playerId, previous ? previous->serial + 1 : 1);
    challenge.serial = previous ? previous->serial + 1 : 1;
    challenge.botId = opponent.userId;
    challenge.started = call.now;
    challenge.joinedAtLevel = CountedLevel(call);
    challenge.openedBy = call.session.device;
    challenge.deadline = std::min(call.now + length, event->end);
    Store(call, *event, challenge);
    EventCalendar::MarkJoined(call, *event);
    EventCalendar::MarkUnclaimed(call, *event);
    return {.challenge_duration_seconds = SecondsLeft(call, challenge),
            .challenge_id = challenge.id,
            .bot_type = KnightsChallengeBotType::DEFAULT};
  }

  KnightsChallengeStartProgressResponseT StartLevel(const Call& call,
                                                    const KnightsChallengeStartProgressRequestT& request) const {
    const std::string level = std::to_string(ReadLevel(request.level));
    const int retryCount = ReadRetryCount(request.retry_count);
    auto [event, challenge] = Running(call);
    // A try that the game could not report still counts, and one that it forgot is not forgiven.
    int& tries = challenge.tries[level];
    tries = std::max(tries, retryCount);
    Store(call, event, challenge);
    return {.retry_count = static_cast<std::int16_t>(tries)};
  }

  KnightsChallengeEndProgressResponseT EndLevel(const Call& call,
                                                const KnightsChallengeEndProgressRequestT& request) const {
    const std::string level = std::to_string(ReadLevel(request.level));
    const int retryCount = ReadRetryCount(request.retry_count);
    auto [event, challenge] = Running(call);
    // Points come only from a level whose start the challenge heard, once, and from no more levels than the player
    // has won since joining: by the counted level, with the one just won, whose snapshot may come after this call, and
    // the practice levels, which win without moving the player on.
    const auto tries = challenge.tries.find(level);
    if (tries == challenge.tries.end()) throw Refusal::Invalid("This level was not started in the challenge");
    const std::int64_t won = CountedLevel(call) - challenge.joinedAtLevel + 1;
    if (!CanHaveWon(call, "knights challenge", RoundOf(challenge), challenge.levelsScored + 1, won, _practiceLevels)) {
      throw Refusal::Invalid("More levels have scored than the player has won since joining");
    }
    ++challenge.levelsScored;
    challenge.points += Rules(*event.config).PointsFor(std::max(retryCount, tries->second));
    challenge.tries.erase(tries);
    Store(call, event, challenge);
    KnightsChallengeEndProgressResponseT reply;
    reply.state = Boxed(StateOf(call, event, challenge));
    return reply;
  }

  // A repeated claim pays nothing, unless the device that claimed it asks again for the answer that it lost: then it
  // is answered as the first was, and the game pays a challenge once by its id.
  KnightsChallengeClaimRewardResponseT Claim(const Call& call, const KnightsChallengeClaimRequestT& request) const {
    std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::KnightsChallenge);
    std::optional<Challenge> challenge = event ? Load(call, *event) : std::nullopt;
    // A claim of a round that has ended since, asked again by the device whose answer was lost, is answered from the
    // round that it claimed: the calendar has moved on to the next.
    if (request.repeat && !challenge) {
      const std::optional<std::int64_t> round =
          EventCalendar::RoundOfId(EventKind::KnightsChallenge, call.Tally(LastClaimedTally));
      const std::optional<ScheduledEvent> claimed =
          round ? _calendar.Begun(call, EventKind::KnightsChallenge, *round) : std::nullopt;
      std::optional<Challenge> old = claimed ? Load(call, *claimed) : std::nullopt;
      if (old && old->claimed && old->claimedBy == call.session.device) {
        event = claimed;
        challenge = std::move(old);
      }
    }
    if (!event) throw Refusal::Invalid("There is no knights challenge to claim");
    if (!challenge) throw Refusal::Invalid("The player has no challenge");
    if (!IsOver(call, *challenge)) throw Refusal::Invalid("The challenge is still running");
    const Rules rules(*event->config);
    KnightsChallengeClaimRewardResponseT reply;
    if (challenge->claimed && !(request.repeat && challenge->claimedBy == call.session.device)) return reply;
    switch (ResultOf(call, *event, *challenge)) {
      case KnightsChallengeVersusState::WIN:
        reply.rewards = BoxedAll(rules.winReward);
        break;
      case KnightsChallengeVersusState::TIE:
        reply.rewards = BoxedAll(rules.tieReward);
        break;
      default:
        break;
    }
    if (!challenge->claimed) {
      challenge->claimed = true;
      challenge->claimedBy = call.session.device;
      Store(call, *event, *challenge);
      EventCalendar::MarkClaimed(call, *event);
      call.SetTally(LastClaimedTally, event->id);
    }
    return reply;
  }

 private:
  static constexpr const char* LastClaimedTally = "knights challenge last claimed";

  std::pair<ScheduledEvent, Challenge> Running(const Call& call) const {
    const std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::KnightsChallenge);
    std::optional<Challenge> challenge = event ? Load(call, *event) : std::nullopt;
    if (!challenge || challenge->claimed || IsOver(call, *challenge))
      throw Refusal::Invalid("The player has no running challenge");
    return {*event, std::move(*challenge)};
  }

  // A level that the game has, or the one after the last, which a player who has won them all stands at.
  int ReadLevel(int level) const {
    if (level < 1 || level > _maxLevel + 1) throw Refusal::Invalid("There is no such level");
    return level;
  }

  // Names the challenge among all of the player's, for the count of its practice levels: a challenge begins only
  // once the one before has ended, so no two begin at the same moment.
  static std::int64_t RoundOf(const Challenge& challenge) { return challenge.started.count(); }

  static bool IsOver(const Call& call, const Challenge& challenge) { return call.now >= challenge.deadline; }

  static std::int64_t SecondsLeft(const Call& call, const Challenge& challenge) {
    return std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::seconds>(challenge.deadline - call.now).count());
  }

  static std::optional<Challenge> Load(const Call& call, const ScheduledEvent& event) {
    const std::optional<Row> row = call.database.First(
        "SELECT challenge FROM knights_challenges WHERE player = ? AND event = ?", {call.session.playerId, event.id});
    if (!row) return std::nullopt;
    return Json::parse(row->Text(0)).get<Challenge>();
  }

  static void Store(const Call& call, const ScheduledEvent& event, const Challenge& challenge) {
    call.database.Run("INSERT OR REPLACE INTO knights_challenges VALUES (?, ?, ?)",
                      {call.session.playerId, event.id, Json(challenge).dump()});
  }

  const Bot& OpponentOf(const Challenge& challenge) const {
    const Bot* bot = _roster->Find(challenge.botId);
    // A roster that lost the bot since still has someone to stand in.
    return bot ? *bot : _roster->Bots().front();
  }

  std::int64_t OpponentPoints(const Call& call, const ScheduledEvent& event, const Challenge& challenge) const {
    const std::uint64_t key = Roster::Key("knights challenge", {event.id, call.session.playerId, challenge.serial});
    return _roster->Score(OpponentOf(challenge), key, challenge.started, std::min(call.now, challenge.deadline),
                          Rules(*event.config).growth);
  }

  KnightsChallengeVersusState ResultOf(const Call& call, const ScheduledEvent& event,
                                       const Challenge& challenge) const {
    if (!IsOver(call, challenge)) return KnightsChallengeVersusState::IN_PROGRESS;
    const std::int64_t opponent = OpponentPoints(call, event, challenge);
    if (challenge.points > opponent) return KnightsChallengeVersusState::WIN;
    return challenge.points == opponent ? KnightsChallengeVersusState::TIE : KnightsChallengeVersusState::LOSE;
  }

  // A claimed challenge keeps its result in the state until the next one begins, so that a game that died before the
  // claim's answer arrived claims it again.
  KnightsChallengeUserEventStateT StateOf(const Call& call, const ScheduledEvent& event,
                                          const Challenge& challenge) const {
    KnightsChallengeUserEventStateT state;
    state.state = ResultOf(call, event, challenge);
    state.challenge_duration_seconds = SecondsLeft(call, challenge);
    state.user_point = static_cast<int>(challenge.points);
    state.opponent_point = static_cast<int>(OpponentPoints(call, event, challenge));
    state.opponent = Boxed(Roster::Profile(OpponentOf(challenge)));
    state.challenge_id = challenge.id;
    state.bot_type = KnightsChallengeBotType::DEFAULT;
    state.claimed = challenge.claimed;
    state.opened_here = challenge.openedBy == call.session.device;
    return state;
  }

  EventCalendar& _calendar;
  std::shared_ptr<const Roster> _roster;
  std::int64_t _practiceLevels;
  int _maxLevel = 0;
};

}  // namespace

KnightsChallengeOpener OpenKnightsChallenges(const Setup& setup) {
  const auto challenges = std::make_shared<const KnightsChallenge>(setup);
  return [challenges](const Call& call, const Bot& opponent, Milliseconds length) {
    return challenges->Open(call, opponent, length);
  };
}

void AddKnightsChallenge(const Setup& setup) {
  const auto challenges = std::make_shared<const KnightsChallenge>(setup);
  setup.calendar.Define(EventKind::KnightsChallenge, UserStateHandlers(challenges));
  setup.router.On<KnightsChallengeStartProgressRequestT>(
      "/knights-challenge/start-progress",
      [challenges](Call& call, const auto& request) { return challenges->StartLevel(call, request); });
  setup.router.On<KnightsChallengeEndProgressRequestT>(
      "/knights-challenge/end-progress",
      [challenges](Call& call, const auto& request) { return challenges->EndLevel(call, request); });
  setup.router.On<KnightsChallengeClaimRequestT>(
      "/knights-challenge/claim",
      [challenges](Call& call, const auto& request) { return challenges->Claim(call, request); });
}

}  // namespace Kelvo::Server

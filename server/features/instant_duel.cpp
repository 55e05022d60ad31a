// The instant duel: matchmaking pairs the player with a bot of the roster on a level of the table "duel". Once the
// game is ready the duel starts; the bot taps its way through the level's solution at a pace of its own, while the
// game reports the player's taps. Each side's end is sent to the game as it comes, with that side's moves, and the
// first to clear the board wins. A player who falls silent times out with the duel's clock.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/roster.h"
#include "server/core/tokens.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// From the game's start message to its first tap: the versus screen and the countdown.
constexpr Milliseconds StartDelay{5267};
// The game's own timer ends the duel first; a game that says nothing is timed out this much later.
constexpr Milliseconds SilenceGrace = std::chrono::seconds(5);
// A duel that was never started is forgotten after this.
constexpr Milliseconds ReadyWindow = std::chrono::minutes(1);
constexpr int MaxCellId = 100000;
constexpr double SlowestPace = 0.75;
constexpr double FastestPace = 1.5;

using Moves = std::vector<int>;

// The table "duel".
struct DuelRules {
  explicit DuelRules(const Json& table)
      : seconds(ReadPositive(table, "seconds")),
        fastestTap(table.at("tap_seconds").at(0).get<double>()),
        slowestTap(table.at("tap_seconds").at(1).get<double>()),
        leaveChance(table.at("leave_chance").get<double>()) {
    for (const Json& taps : table.at("levels")) levels.push_back(taps.get<Moves>());
    if (levels.empty()) throw std::invalid_argument("the duel needs levels");
    if (fastestTap <= 0 || slowestTap < fastestTap) throw std::invalid_argument("the bot's tap times are out of order");
    if (leaveChance < 0 || leaveChance > 1) throw std::invalid_argument("the bot's chance to leave is no share");
    for (const Moves& taps : levels) {
      if (taps.empty()) throw std::invalid_argument("a duel level has no solution");
    }
  }

  int seconds;
  double fastestTap;
  double slowestTap;
  // The share of duels that the bot gives up on its way.
  double leaveChance;
  // The taps that win "duel_{n}", at n - 1.
  std::vector<Moves> levels;
};

// One duel as stored. Times are the server's clock; 0 is "not yet".
struct Duel {
  std::string id;
  std::int64_t event = 0;
  std::int64_t serial = 0;
  std::int64_t botId = 0;
  int level = 0;
  Milliseconds matched{0};
  Milliseconds ready{0};
  Moves playerMoves;
  std::optional<InstantDuelEndStatus> playerEnd;
  Milliseconds playerEnded{0};
  std::optional<InstantDuelEndStatus> botEnd;
  Milliseconds botEnded{0};
  // How many of the bot's taps the game has been sent.
  std::size_t botMovesSent = 0;
};

void to_json(nlohmann::json& json, const Duel& duel) {
  json = {{"id", duel.id},
          {"event", duel.event},
          {"serial", duel.serial},
          {"bot", duel.botId},
          {"level", duel.level},
          {"matched", duel.matched.count()},
          {"ready", duel.ready.count()},
          {"moves", duel.playerMoves},
          {"player_end", duel.playerEnd ? static_cast<int>(*duel.playerEnd) : -1},
          {"player_ended", duel.playerEnded.count()},
          {"bot_end", duel.botEnd ? static_cast<int>(*duel.botEnd) : -1},
          {"bot_ended", duel.botEnded.count()},
          {"bot_sent", duel.botMovesSent}};
}

std::optional<InstantDuelEndStatus> StatusFrom(int value) {
  if (value < 0) return std::nullopt;
  return static_cast<InstantDuelEndStatus>(value);
}

void from_json(const nlohmann::json& json, Duel& duel) {
  duel.id = json.at("id");
  duel.event = json.at("event");
  duel.serial = json.at("serial");
  duel.botId = json.at("bot");
  duel.level = json.at("level");
  duel.matched = Milliseconds(json.at("matched").get<std::int64_t>());
  duel.ready = Milliseconds(json.at("ready").get<std::int64_t>());
  duel.playerMoves = json.at("moves").get<Moves>();
  duel.playerEnd = StatusFrom(json.at("player_end"));
  duel.playerEnded = Milliseconds(json.at("player_ended").get<std::int64_t>());
  duel.botEnd = StatusFrom(json.at("bot_end"));
  duel.botEnded = Milliseconds(json.at("bot_ended").get<std::int64_t>());
  duel.botMovesSent = json.at("bot_sent");
}

// Each accepted tap takes a tile off the board, so a board takes no more moves than the taps that empty it.
Moves ReadMoves(const std::vector<int>& moves, std::size_t mostMoves) {
  if (moves.size() > mostMoves) throw Refusal::Invalid("More moves than the board has tiles");
  for (const int cell : moves) {
    if (cell < 0 || cell > MaxCellId) throw Refusal::Invalid("There is no such cell");
  }
  return moves;
}

InstantDuelEndStatus ReadStatus(InstantDuelEndStatus status) {
  if (status < InstantDuelEndStatus::MIN || status > InstantDuelEndStatus::MAX) {
    throw Refusal::Invalid("There is no such end");
  }
  return status;
}

std::string WinsTally(std::int64_t event) { return fmt::format("duel wins in {}", event); }
// The duels of a round that the player played to their end, which is all that is kept of them once they are decided.
std::string PlayedTally(std::int64_t event) { return fmt::format("duels played in {}", event); }

class InstantDuels {
 public:
  InstantDuels(const Setup& setup, DuelRules rules)
      : _calendar(setup.calendar), _roster(setup.roster), _rules(std::move(rules)) {
    setup.database.Run(
        "CREATE TABLE IF NOT EXISTS duels (id TEXT PRIMARY KEY, player INTEGER, finished INTEGER, duel TEXT)");
    // A duel is forgotten once it is decided; earlier versions kept every one.
    setup.database.Run("DELETE FROM duels WHERE finished != 0");
  }

  UserEventStateDataUnion UserState(const Call& call, const ScheduledEvent& event) const {
    UserEventStateDataUnion state;
    state.Set(InstantDuelUserEventStateT{.win_count = static_cast<int>(call.Tally(WinsTally(event.id)))});
    return state;
  }

  InstantDuelMatchT Open(const Call& call, const Bot& opponent) const {
    const std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::InstantDuel);
    if (!event || !event->eligible || event->ended) throw Refusal::Invalid("There is no duel to join");
    // A duel that the game walked away from is over: the bot takes it.
    for (Duel& running : Running(call)) {
      if (running.ready == Milliseconds::zero()) {
        Close(call, running);
        continue;
      }
      if (!running.playerEnd) End(call, running, InstantDuelEndStatus::EXIT);
      Advance(call, running, call.now);
    }
    call.CountUp("duels");
    Duel duel;
    duel.id = NewToken();
    duel.event = event->id;
    duel.serial = call.Tally("duels");
    duel.botId = opponent.userId;
    duel.level = call.switches.DuelLevel().value_or(
        std::uniform_int_distribution<int>(1, static_cast<int>(_rules.levels.size()))(call.random));
    duel.matched = call.now;
    call.database.Run("INSERT INTO duels VALUES (?, ?, 0, ?)",
                      {duel.id, call.session.playerId, nlohmann::json(duel).dump()});
    return {.duel_id = duel.id,
            .level = duel.level,
            .duration_seconds = _rules.seconds,
            .tile_offset = std::uniform_int_distribution<int>(1, MaxTileOffset)(call.random),
            .bot_difficulty = 1};
  }

  InstantDuelReadyResponseT Ready(const Call& call, const InstantDuelReadyRequestT& request) const {
    Duel duel = Load(call, request.duel_id);
    if (duel.ready == Milliseconds::zero()) {
      if (call.now > duel.matched + ReadyWindow) throw Refusal::Invalid("The duel was not started in time");
      duel.ready = call.now;
      Store(call, duel);
    }
    // A game that asks again has lost the first start message.
    RealtimeUpdateValueUnion started;
    started.Set(InstantDuelStartedT{.duel_id = duel.id});
    QueueUpdate(call, duel.id, std::move(started));
    return {};
  }

  InstantDuelMoveResponseT Move(const Call& call, const InstantDuelMoveRequestT& request) const {
    Duel duel = Playing(call, request.duel_id);
    Moves moves = ReadMoves(request.moves, Solution(duel).size());
    // Calls overtake one another; every one holds all the moves before it, so the longest is the newest.
    if (moves.size() >= duel.playerMoves.size()) duel.playerMoves = std::move(moves);
    Advance(call, duel, call.now);
    return {};
  }

  InstantDuelEndResponseT Finish(const Call& call, const InstantDuelEndRequestT& request) const {
    Duel duel = Playing(call, request.duel_id);
    const InstantDuelEndStatus status = ReadStatus(request.status);
    if (status == InstantDuelEndStatus::LOSE) throw Refusal::Invalid("Only the server says who lost");
    if (request.replay) {
      Moves moves;
      for (const auto& action : request.replay->actions) moves.push_back(action ? action->tile : -1);
      moves = ReadMoves(moves, Solution(duel).size());
      if (moves.size() >= duel.playerMoves.size()) duel.playerMoves = std::move(moves);
    }
    // Only a board that the player's moves have emptied is won: they have tapped every tile of the level.
    if (status == InstantDuelEndStatus::WIN && !duel.playerEnd && !HasEmptiedBoard(duel)) {
      throw Refusal::Invalid("The moves have not emptied the board");
    }
    // The game's word is taken once; it cannot take back a loss, nor win after the bot.
    if (!duel.playerEnd) {
      Advance(call, duel, call.now);
      if (!duel.playerEnd) End(call, duel, status);
    }
    Advance(call, duel, call.now);
    return {};
  }

  // Queues what the running duels have done by now, and says when they will do more.
  std::optional<Milliseconds> Poll(const Call& call) const {
    std::optional<Milliseconds> next;
    for (Duel& duel : Running(call)) {
      if (const std::optional<Milliseconds> due = Advance(call, duel, call.now))
        next = std::min(next.value_or(*due), *due);
    }
    return next;
  }

 private:
  static constexpr int MaxTileOffset = 100;

  // The bot's taps from the start of play, in milliseconds: a pace of its own for each duel, and each tap a little
  // slower or quicker than the last, so that some duels it wins and others it loses. Now and then it gives up before
  // its last tap, as a person walks away; then its plan ends with the moment it leaves.
  struct BotPlan {
    std::vector<Milliseconds> taps;
    std::optional<Milliseconds> leaves;
  };

  BotPlan Plan(const Duel& duel) const {
    BotPlan plan{.taps = BotSchedule(duel)};
    std::mt19937_64 random(Roster::Key("instant duel leave", {duel.event, duel.serial, duel.botId}));
    if (std::uniform_real_distribution<double>(0, 1)(random) < _rules.leaveChance) {
      const std::size_t tap = std::uniform_int_distribution<std::size_t>(1, plan.taps.size() - 1)(random);
      plan.leaves = plan.taps[tap] - Milliseconds(1);
      plan.taps.resize(tap);
    }
    return plan;
  }

  std::vector<Milliseconds> BotSchedule(const Duel& duel) const {
    const Bot* bot = _roster->Find(duel.botId);
    // A duel is a few minutes at most: the roster's slowest and fastest would decide every one of them alone.
    const double pace = std::clamp(bot ? bot->pace : 1.0, SlowestPace, FastestPace);
    std::mt19937_64 random(Roster::Key("instant duel", {duel.event, duel.serial, duel.botId}));
    const double perTap = std::uniform_real_distribution<double>(_rules.fastestTap, _rules.slowestTap)(random) / pace;
    std::uniform_real_distribution<double> jitter(0.6, 1.4);
    std::vector<Milliseconds> times;
    double at = 0;
    for (std::size_t tap = 0; tap < Solution(duel).size(); ++tap) {
      at += perTap * jitter(random);
      times.emplace_back(static_cast<std::int64_t>(at * 1000));
    }
    return times;
  }

  // Every tile leaves the board by a tap of its own, so the moves that emptied it hold each tile of the level's winning
  // taps, in any order.
  bool HasEmptiedBoard(const Duel& duel) const {
    Moves played = duel.playerMoves;
    Moves tiles = Solution(duel);
    std::ranges::sort(played);
    std::ranges::sort(tiles);
    return std::ranges::includes(played, tiles);
  }

  const Moves& Solution(const Duel& duel) const {
    return _rules.levels.at(std::clamp<std::size_t>(duel.level, 1, _rules.levels.size()) - 1);
  }

  Milliseconds PlayStart(const Duel& duel) const { return duel.ready + StartDelay; }
  Milliseconds Deadline(const Duel& duel) const { return PlayStart(duel) + std::chrono::seconds(_rules.seconds); }

  Moves BotMovesBy(const Duel& duel, Milliseconds time) const {
    const std::vector<Milliseconds> schedule = Plan(duel).taps;
    const Moves& solution = Solution(duel);
    Moves moves;
    for (std::size_t tap = 0; tap < schedule.size() && PlayStart(duel) + schedule[tap] <= time; ++tap) {
      moves.push_back(solution[tap]);
    }
    return moves;
  }

  // Settles whatever has fallen due by `now`, queues it, stores the duel and answers the time of its next news.
  std::optional<Milliseconds> Advance(const Call& call, Duel& duel, Milliseconds now) const {
    if (duel.ready == Milliseconds::zero()) {
      if (now > duel.matched + ReadyWindow) Close(call, duel);
      return std::nullopt;
    }
    const BotPlan plan = Plan(duel);
    const std::vector<Milliseconds>& schedule = plan.taps;
    const Milliseconds deadline = Deadline(duel);
    // A bot that leaves never finishes.
    const Milliseconds botDone = plan.leaves ? Milliseconds::max() : PlayStart(duel) + schedule.back();
    const std::optional<Milliseconds> botLeaves =
        plan.leaves ? std::optional(PlayStart(duel) + *plan.leaves) : std::nullopt;
    if (!duel.botEnd) {
      if (duel.playerEnd == InstantDuelEndStatus::WIN) {
        EndBot(call, duel, InstantDuelEndStatus::LOSE, duel.playerEnded);
      } else if (duel.playerEnd == InstantDuelEndStatus::EXIT) {
        EndBot(call, duel, InstantDuelEndStatus::WIN, duel.playerEnded);
      } else if (botDone <= std::min(now, deadline)) {
        EndBot(call, duel, InstantDuelEndStatus::WIN, botDone);
      } else if (botLeaves && *botLeaves <= std::min(now, deadline)) {
        EndBot(call, duel, InstantDuelEndStatus::EXIT, *botLeaves);
      } else if (now >= deadline || duel.playerEnd == InstantDuelEndStatus::TIMEOUT) {
        EndBot(call, duel, InstantDuelEndStatus::TIMEOUT, std::min(now, deadline));
      }
    }
    if (!duel.playerEnd) {
      if (duel.botEnd == InstantDuelEndStatus::WIN) {
        End(call, duel, InstantDuelEndStatus::LOSE);
      } else if (now >= deadline + SilenceGrace) {
        End(call, duel, InstantDuelEndStatus::TIMEOUT);
      }
    }
    SendBotMoves(call, duel, duel.botEnd ? duel.botEnded : now);
    if (duel.playerEnd && duel.botEnd) {
      Close(call, duel);
      return std::nullopt;
    }
    Store(call, duel);
    if (duel.botEnd) return deadline + SilenceGrace;
    const std::size_t sent = duel.botMovesSent;
    Milliseconds next = sent < schedule.size() ? std::min(PlayStart(duel) + schedule[sent], deadline) : deadline;
    if (botLeaves) next = std::min(next, *botLeaves);
    return next;
  }

  void SendBotMoves(const Call& call, Duel& duel, Milliseconds by) const {
    Moves moves = BotMovesBy(duel, by);
    if (moves.size() <= duel.botMovesSent) return;
    duel.botMovesSent = moves.size();
    RealtimeUpdateValueUnion update;
    update.Set(InstantDuelMoveT{.duel_id = duel.id, .player_id = duel.botId, .moves = std::move(moves)});
    QueueUpdate(call, duel.id, std::move(update));
  }

  void End(const Call& call, Duel& duel, InstantDuelEndStatus status) const {
    duel.playerEnd = status;
    duel.playerEnded = call.now;
    if (status == InstantDuelEndStatus::WIN) call.CountUp(WinsTally(duel.event));
    QueueEnd(call, duel, call.session.playerId, status, duel.playerMoves);
  }

  void EndBot(const Call& call, Duel& duel, InstantDuelEndStatus status, Milliseconds at) const {
    duel.botEnd = status;
    duel.botEnded = at;
    // The bot's moves come first, so that the game replays them before it reads the end.
    SendBotMoves(call, duel, at);
    QueueEnd(call, duel, duel.botId, status, BotMovesBy(duel, at));
  }

  static void QueueEnd(const Call& call, const Duel& duel, std::int64_t playerId, InstantDuelEndStatus status,
                       Moves moves) {
    RealtimeUpdateValueUnion update;
    update.Set(InstantDuelEndT{.duel_id = duel.id, .player_id = playerId, .status = status, .moves = std::move(moves)});
    QueueUpdate(call, duel.id, std::move(update));
  }

  Duel Playing(const Call& call, const std::string& id) const {
    Duel duel = Load(call, id);
    if (duel.ready == Milliseconds::zero()) throw Refusal::Invalid("The duel has not started");
    return duel;
  }

  static Duel Load(const Call& call, const std::string& id) {
    const std::optional<Row> row = call.database.First(
        "SELECT duel FROM duels WHERE id = ? AND player = ? AND finished = 0", {id, call.session.playerId});
    if (!row) throw Refusal::Invalid("There is no such duel running");
    return nlohmann::json::parse(row->Text(0)).get<Duel>();
  }

  static std::vector<Duel> Running(const Call& call) {
    std::vector<Duel> duels;
    for (const Row& row :
         call.database.Run("SELECT duel FROM duels WHERE player = ? AND finished = 0", {call.session.playerId})) {
      duels.push_back(nlohmann::json::parse(row.Text(0)).get<Duel>());
    }
    return duels;
  }

  static void Store(const Call& call, const Duel& duel) {
    call.database.Run("UPDATE duels SET duel = ? WHERE id = ?", {nlohmann::json(duel).dump(), duel.id});
  }

  // A decided duel, or one that was never started, takes no more calls: its ends are queued already, and its wins
  // counted.
  static void Close(const Call& call, const Duel& duel) {
    const bool wasOpen = call.database.First("DELETE FROM duels WHERE id = ? RETURNING id", {duel.id}).has_value();
    if (wasOpen && duel.playerEnd) call.CountUp(PlayedTally(duel.event));
  }

  EventCalendar& _calendar;
  std::shared_ptr<const Roster> _roster;
  DuelRules _rules;
};

std::shared_ptr<const InstantDuels> MakeDuels(const Setup& setup) {
  std::shared_ptr<const InstantDuels> duels;
  setup.ReadTable("duel",
                  [&](const Json& table) { duels = std::make_shared<const InstantDuels>(setup, DuelRules(table)); });
  return duels;
}

}  // namespace

InstantDuelOpener OpenInstantDuels(const Setup& setup) {
  const auto duels = MakeDuels(setup);
  return [duels](const Call& call, const Bot& opponent) { return duels->Open(call, opponent); };
}

void AddInstantDuel(const Setup& setup) {
  const auto duels = MakeDuels(setup);
  // The game pays the wins of a round whose verdicts it never heard after the round has ended too.
  setup.calendar.Define(
      EventKind::InstantDuel,
      {.userState = [duels](const Call& call, const ScheduledEvent& event) { return duels->UserState(call, event); },
       .answersEnded = true});
  setup.polls.all.push_back([duels](const Call& call) { return duels->Poll(call); });
  setup.router.On<InstantDuelReadyRequestT>(
      "/instant-duel-ready", [duels](Call& call, const auto& request) { return duels->Ready(call, request); });
  setup.router.On<InstantDuelMoveRequestT>(
      "/instant-duel-move", [duels](Call& call, const auto& request) { return duels->Move(call, request); });
  setup.router.On<InstantDuelEndRequestT>(
      "/instant-duel-end", [duels](Call& call, const auto& request) { return duels->Finish(call, request); });
}

}  // namespace Kelvo::Server

/*
 * Reports a duel from its introduction through joining and the start of its level to the end of
 * that level. The event model supplies the cost, reward and star counts, the match model supplies
 * the opponent and the outcome, and the board's models are passed in by the caller. Those models
 * are read at the moment of the call, so the end must be logged once they hold the match's
 * outcome. The private helpers turn their states into the words that the events carry.
 */
#include "analytics/duel_analytics.h"

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr const char* CoinType = "coin";

}  // namespace

// This and DuelId keep the key and its source in one place for the events that share them.
Parameter DuelAnalytics::EventId() const { return {"event_id", _event->eventId}; }
Parameter DuelAnalytics::DuelId() const { return {"duel_id", _match->id}; }

void DuelAnalytics::OnIntroOpen() {
  Log(fmt::format("OnIntroOpen Town: {0} Level: {1} EventId: {2}", _town->Id(), _player->NextLevel(), _event->eventId));
  Send("duel_intro_open", {TownParameter(), Level(), EventId()});
}

void DuelAnalytics::OnDuelJoin() {
  Log(fmt::format(
      "OnDuelJoin: {0} Level: {1} EventId: {2} DuelId: {3} OpponentType: {4} PlayCost: {5} PlayCostType: {6}",
      _town->Id(), _player->NextLevel(), _event->eventId, _match->id, GetBotType(), _event->cost, CoinType));
  Send("duel_join", {TownParameter(),
                     Level(),
                     EventId(),
                     DuelId(),
                     {"opponent_type", GetBotType()},
                     {"play_cost", _event->cost},
                     {"play_cost_type", CoinType}});
}

void DuelAnalytics::OnDuelLevelStart(const Game::LevelModel& level) {
  // The ids and their values come as two lists of equal length and order; the event sends both,
  // the log line just the ids.
  const auto [blockers, counts] = AnalyticsHelper::GetLevelBlockersData(level);
  Log(fmt::format("OnDuelLevelStart: {0} Level: {1} EventId: {2} DuelId: {3} ", _town->Id(), _player->NextLevel(),
                  _event->eventId, _match->id) +
      fmt::format("TileAmount: {0} TileTypeAmount: {1} BlockerIds: {2} ", level.TotalTileCount(),
                  level.UniqueTileCount(), blockers) +
      "DuelLevelId: " + _match->level);
  Send("duel_level_start", {TownParameter(),
                            Level(),
                            EventId(),
                            DuelId(),
                            {"tile_amount", static_cast<int64_t>(level.TotalTileCount())},
                            {"tile_type_amount", static_cast<int64_t>(level.UniqueTileCount())},
                            {"blocker_id", blockers},
                            {"blocker_value", counts},
                            {"level_id", _match->level}});
}

void DuelAnalytics::OnDuelLevelEnd(const Game::GameModel& game, const Game::LevelModel& level) {
  const std::string result = GetResult();
  // A reason is looked up just for a failed board; a win, loss, exit or timeout sends an empty
  // one.
  const std::string failReason = result == "fail" ? ResolveGameFailReasons(game) : std::string();
  const std::string stars = GetStarProgress();
  Log(fmt::format("OnDuelLevelEnd: {0} Level: {1} EventId: {2} DuelId: {3} ", _town->Id(), _player->NextLevel(),
                  _event->eventId, _match->id) +
      fmt::format("TileAmount: {0} TileTypeAmount: {1} ", level.TotalTileCount(), level.UniqueTileCount()) +
      "DuelLevelId: " + _match->level + " starProgress: " + stars + " result: " + result +
      " failReason: " + failReason + " " + fmt::format("Prize {0} PrizeType: {1}", _event->reward, CoinType));
  // The prize is the event's reward whatever the result, so it tells what was at stake and has to
  // be read together with "result".
  Send("duel_level_end", {TownParameter(),
                          Level(),
                          EventId(),
                          DuelId(),
                          {"tile_amount", static_cast<int64_t>(level.TotalTileCount())},
                          {"tile_type_amount", static_cast<int64_t>(level.UniqueTileCount())},
                          {"result", result},
                          {"fail_reason", failReason},
                          {"level_id", _match->level},
                          {"prize", _event->reward},
                          {"prize_type", CoinType},
                          {"star_progress", stars}});
}

std::string DuelAnalytics::GetBotType() const {
  // Type 0 is a real opponent, and the other types are numbered one lower in the text: type 1
  // gives "bot0" and type 3 gives "bot2".
  return _match->botType == 0 ? "real" : fmt::format("bot{0}", _match->botType - 1);
}

// Gives the wins toward the next star out of those needed, or nothing when no star can be won and
// this match did not raise the progress.
std::string DuelAnalytics::GetStarProgress() const {
  if (!_event->CanWinStar() && !_match->isProgressIncreased) return {};
  // A win with a current count of 0 is taken as the one that completed the star, its counter
  // having started over. With 3 wins needed it is shown as "3/3", where the bare count would read
  // "0/3". The event's count must therefore already include this match.
  const bool completedStar = _match->state == Duel::DuelMatchState::Win && _event->currentWinCount == 0;
  return fmt::format("{0}/{1}", completedStar ? _event->starWinCount : _event->currentWinCount, _event->starWinCount);
}

// The match's own win or loss comes first; without one, the player's board state decides, and a
// timeout matters last.
std::string DuelAnalytics::GetResult() const {
  using enum Duel::DuelPlayerMatchState;
  if (_match->state == Duel::DuelMatchState::Win) return "win";
  if (_match->state == Duel::DuelMatchState::Lose) return "lose";
  // A board left before the server's end reply has come is told by how it ended here: a failed board stays failed.
  const Duel::DuelPlayer& player = _match->player;
  // The network state is preferred once it has left InProgress, and until then the local one
  // stands in. With the network still InProgress and the local state Fail, the result is "fail";
  // with both InProgress it is "exit", even if the match has timed out.
  switch (player.networkState != InProgress ? player.networkState : player.localState) {
    case InProgress:
      return "exit";
    case Fail:
      return "fail";
    // The board ended without failing, but the match has neither a win nor a loss, so just a
    // timeout is told apart from leaving.
    default:
      return _match->state == Duel::DuelMatchState::Timeout ? "timer" : "exit";
  }
}

std::string DuelAnalytics::ResolveGameFailReasons(const Game::GameModel& game) {
  // A full collecting area has no blocker behind it, so it gets a word of its own before the
  // blocker table is asked. That table gives empty text for a kind without a word.
  if (game.failReason == Game::LevelFailReason::CollectableArea) return "rack";
  return AnalyticsHelper::ResolveBlocker(game.failBlockerType);
}

}  // namespace Kelvo::Lumora::Analytics

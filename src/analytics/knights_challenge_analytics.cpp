/*
 * Turns the moments of a knights challenge into a log line followed by an analytics event. The
 * figures are read at the call from the challenge, game, player and town models, and no copy is
 * kept between calls, so it matters whether a call comes before or after a model is updated. Small
 * parameter builders keep the keys that several events share in one spelling. Win, tie and lose
 * share LogResult, which adds the prize on request.
 */
#include "analytics/knights_challenge_analytics.h"

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr char RealUserKey[] = "real";
constexpr char BotKey[] = "bot";
// Sent as the cost type of both joining and playing on, even when joining cost nothing.
constexpr char CoinCostType[] = "coin";

}  // namespace

Parameter KnightsChallengeAnalytics::EventId() const { return {"event_id", _model->eventId}; }
Parameter KnightsChallengeAnalytics::ChallengeId() const { return {"challenge_id", _model->challengeId}; }
Parameter KnightsChallengeAnalytics::UserPoint() const { return {"user_point", _model->player.score}; }
// The points of the level being played, as opposed to UserPoint, which is the player's score in
// the challenge. The braces widen the score to the 64-bit integer that a parameter holds.
Parameter KnightsChallengeAnalytics::Point() const { return {"point", int64_t{_gameModel->Score()}}; }

// The text goes into both the log and the event, so renaming a key changes the reported data.
std::string KnightsChallengeAnalytics::GetOpponentData() const {
  switch (_model->opponent.opponentType) {
    case Knights::OpponentType::RealUser:
      return RealUserKey;
    case Knights::OpponentType::Bot:
      return BotKey;
    default:
      return "";
  }
}

void KnightsChallengeAnalytics::LogIntroOpen() {
  Log(fmt::format("IntroOpen Town: {0} Level: {1} EventId: {2} CoinBalance: {3}", _town->Id(), _player->NextLevel(),
                  _model->eventId, _player->Coin()));
  Send("kc_intro_open", {TownParameter(), Level(), EventId(), CoinBalance()});
}

void KnightsChallengeAnalytics::LogChallengeOpen() {
  Log(fmt::format("ChallengeOpen Town: {0} level: {1} EventId: {2} UserPoint: {3} OpponentPoint: {4} ChallengeId: {5}",
                  _town->Id(), _player->NextLevel(), _model->eventId, _model->player.score, _model->opponent.score,
                  _model->challengeId));
  Send("kc_challenge_open",
       {TownParameter(), Level(), EventId(), UserPoint(), {"opponent_point", _model->opponent.score}, ChallengeId()});
}

void KnightsChallengeAnalytics::LogInfoOpen() {
  Log(fmt::format("InfoOpen Town: {0} Level: {1} EventId: {2}", _town->Id(), _player->NextLevel(), _model->eventId));
  Send("kc_info_open", {TownParameter(), Level(), EventId()});
}

void KnightsChallengeAnalytics::LogJoin(bool itsFree) {
  // A free join costs 0 whatever the entrance cost says, and so does a challenge without one; the
  // test also keeps the missing cost from being read. With an entrance cost of 100, a paid join
  // reports 100 and a free one 0.
  const int64_t cost = itsFree || !_model->entranceCost ? 0 : _model->entranceCost->amount;
  Log(fmt::format(
      "Join Town: {0} Level: {1} EventId: {2} ChallengeId: {3} OpponentType: {4} PlayCost: {5} "
      "PlayCostType: {6}",
      _town->Id(), _player->NextLevel(), _model->eventId, _model->challengeId, GetOpponentData(), cost, CoinCostType));
  Send("kc_join", {TownParameter(),
                   Level(),
                   EventId(),
                   {"play_cost", cost},
                   {"play_cost_type", CoinCostType},
                   ChallengeId(),
                   {"opponent_type", GetOpponentData()}});
}

// The won level is handed in and takes the place of the Level() parameter used by the other
// reports, because the player may already have moved on to the next level by now.
void KnightsChallengeAnalytics::LogPointWin(int wonLevel) {
  const int64_t level = wonLevel;
  // The win's points as scored: the server's answer has taken them off the pending ones by now.
  const int64_t points = _gameModel->ScoreAtWin();
  Log(fmt::format("PointWin Town: {0} Level: {1} EventId: {2} Point: {3} UserPoint: {4} ChallengeId: {5}", _town->Id(),
                  level, _model->eventId, points, _model->player.score, _model->challengeId));
  // The points are given by hand rather than through Point(), which reads the current score and
  // not the one kept at the win.
  Send("kc_point_win", {TownParameter(), {"level", level}, EventId(), {"point", points}, UserPoint(), ChallengeId()});
}

// Unlike a win, a loss reads the current score and the player's next level, so it has to be called
// while that score still stands.
void KnightsChallengeAnalytics::LogPointLose() {
  Log(fmt::format("PointLose Town: {0} Level: {1} EventId: {2} Point: {3} ChallengeId: {4}", _town->Id(),
                  _player->NextLevel(), _model->eventId, _gameModel->Score(), _model->challengeId));
  Send("kc_point_lose", {TownParameter(), Level(), EventId(), Point(), ChallengeId()});
}

void KnightsChallengeAnalytics::LogPlayOn(int cost) {
  Log(fmt::format("PlayOn Town: {0} Level: {1} EventId: {2} Point: {3} PlayOnCost: {4} PlayOnCostType: {5}",
                  _town->Id(), _player->NextLevel(), _model->eventId, _gameModel->Score(), cost, CoinCostType));
  Send("kc_playOn", {TownParameter(),
                     Level(),
                     EventId(),
                     Point(),
                     {"play_on_cost", int64_t{cost}},
                     {"play_on_cost_type", CoinCostType}});
}

// The shared body of LogWin, LogTie and LogLose; the label is only for the log, the event name
// only for the SDK.
void KnightsChallengeAnalytics::LogResult(const char* event, const char* label, bool withPrize) {
  const std::string prize = AnalyticsHelper::GetRewardAmounts(_model->rewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(_model->rewards);
  std::string line = fmt::format(
      "{0} town: {1} level: {2} eventId: {3} challengeId: {4} userPoint: {5} "
      "opponentPoint: {6} opponentType: {7}",
      label, _town->Id(), _player->NextLevel(), _model->eventId, _model->challengeId, _model->player.score,
      _model->opponent.score, GetOpponentData());
  Platform::Parameters parameters{TownParameter(),
                                  Level(),
                                  EventId(),
                                  ChallengeId(),
                                  UserPoint(),
                                  {"opponent_point", _model->opponent.score},
                                  {"opponent_type", GetOpponentData()}};
  // A lost challenge leaves the two prize keys out altogether instead of sending them empty. Log
  // line and parameters are extended together so that they tell the same.
  if (withPrize) {
    line += fmt::format(" prize: {0} prizeType: {1}", prize, prizeType);
    parameters.push_back({"prize", prize});
    parameters.push_back({"prize_type", prizeType});
  }
  Log(line);
  // The parameters are given away here, so anything to be added has to come before.
  Send(event, std::move(parameters));
}

}  // namespace Kelvo::Lumora::Analytics

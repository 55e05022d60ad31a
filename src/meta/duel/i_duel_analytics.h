#pragma once

namespace Kelvo::Lumora::Game {
class GameModel;
class LevelModel;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Duel {

// The duel's funnel: the entry popup, the joined match, and the player's board at its start and at the decision.
class IDuelAnalytics {
 public:
  virtual ~IDuelAnalytics() = default;
  virtual void OnIntroOpen() = 0;
  virtual void OnDuelJoin() = 0;
  virtual void OnDuelLevelStart(const Game::LevelModel& level) = 0;
  virtual void OnDuelLevelEnd(const Game::GameModel& game, const Game::LevelModel& level) = 0;
};

}  // namespace Kelvo::Lumora::Duel

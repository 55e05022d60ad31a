#pragma once

#include <string>
#include <vector>

#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

struct BoardCore;
struct BoosterRules;

// A developer's tool: plays the recorder's log lines again, on the same level freshly built.
class GameReplayController final : public Object {
 public:
  // Takes the recorder's lines out of any text, such as a log file, in place of those it had.
  void ParseActions(std::string_view input);
  // Waits between the actions as long as the player did, divided by `speed`, or briefly at maximum speed. Fails at a
  // line that does not fit the board. A later replay stops this one.
  Task<> Replay(float speed, bool isMaxSpeed);
  void StopReplay();

 private:
  struct ActionParseObject {
    std::string actionType;
    std::string body;
    float timeStamp = 0;
  };

  // Whether the action must wait for the board: no player could have made it now.
  bool IsBoardBusyFor(const ActionParseObject& action) const;
  void Tap(const std::string& body);
  Task<> UseBooster(ActionParseObject action);

  Inject<BoardCore> _board{this};
  Inject<BoosterRules> _boosters{this};
  std::vector<ActionParseObject> _actionObjects;
  int _replayNumber = 0;
};

}  // namespace Kelvo::Lumora::Game

#pragma once

#include <string>
#include <vector>

#include "protocol/messages_fwd.h"
#include "protocol/transport/abstract_web_command.h"
#include "protocol/transport/generic_web_request_task.h"

namespace Kelvo::Lumora::Duel {

class DuelMatchModel;

// How long a duel's call may take before its task gives up; a late reply changes nothing.
inline constexpr float DuelCallTimeout = 10;

// One tap of the player's replay: when, since play started, and which cell.
struct DuelReplayAction {
  int offsetMs = 0;
  int tile = 0;
};

// This device's boards are built: the server answers at once, and starts the duel by a real-time message.
class InstantDuelReadyWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<DuelMatchModel> _match{this};
};

// Every tap of the player's so far, oldest first.
class InstantDuelMoveWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(std::vector<int> moves);

 private:
  Inject<DuelMatchModel> _match{this};
};

// The player's own end of the duel, with the timed taps. The result comes by real-time messages.
class InstantDuelEndWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(std::string duelId, Wire::InstantDuelEndStatus status,
                                std::vector<DuelReplayAction> replay);
};

class InstantDuelReadyRemoteTask final : public Network::GenericWebRequestTask<InstantDuelReadyWebCommand> {
 public:
  InstantDuelReadyRemoteTask() : GenericWebRequestTask(DuelCallTimeout) {}
};

class InstantDuelMoveRemoteTask final : public Object {
 public:
  Task<bool> Execute(std::vector<int> moves);

 private:
  Inject<InstantDuelMoveWebCommand> _command{this};
};

class InstantDuelEndRemoteTask final : public Object {
 public:
  Task<bool> Execute(std::vector<DuelReplayAction> replay);
  // What the player's state on this device makes of the end: leaving while still playing is an exit.
  Wire::InstantDuelEndStatus GetEndStatus() const;

 private:
  Inject<InstantDuelEndWebCommand> _command{this};
  Inject<DuelMatchModel> _match{this};
};

}  // namespace Kelvo::Lumora::Duel

/*
 * Reads and writes the session player's named numbers through the handler's own transaction, so a
 * call that throws leaves them as they were.
 */
#include "server/core/call.h"

namespace Kelvo::Server {

std::int64_t Call::Tally(const std::string& name) const {
  const auto row = database.First("SELECT value FROM tallies WHERE player = ? AND name = ?", {session.playerId, name});
  return row ? row->Integer(0) : 0;
}

void Call::SetTally(const std::string& name, std::int64_t value) const {
  database.Run("REPLACE INTO tallies VALUES (?, ?, ?)", {session.playerId, name, value});
}

}  // namespace Kelvo::Server

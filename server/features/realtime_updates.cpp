#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// A restarted game asks from the beginning, and has no use for what it missed long ago.
constexpr Milliseconds UpdateLife = std::chrono::minutes(1);

GetRealtimeUpdatesResponseT Poll(const PollListeners& listeners, Call& call,
                                 const GetRealtimeUpdatesRequestT& request) {
  call.wakeAt = listeners.Tell(call);
  GetRealtimeUpdatesResponseT response;
  for (const Row& row :
       call.database.Run("SELECT entry FROM updates WHERE player = ? AND id > ? AND expiry > ? ORDER BY id",
                         {call.session.playerId, request.last_seen_id, call.now.count()})) {
    response.updates.push_back(Boxed(RealtimeUpdateEventFlatT{.update = row.Bytes(0)}));
  }
  // The game answers an empty reply with the next poll at once.
  call.wantsToWait = response.updates.empty();
  return response;
}

}  // namespace

void QueueUpdate(const Call& call, const std::string& topic, RealtimeUpdateValueUnion update) {
  call.database.Run("DELETE FROM updates WHERE expiry <= ?", {call.now.count()});
  const std::int64_t id = call.database.Insert("INSERT INTO updates (player, topic, expiry) VALUES (?, ?, ?)",
                                               {call.session.playerId, topic, (call.now + UpdateLife).count()});
  call.database.Run("UPDATE updates SET entry = ? WHERE id = ?",
                    {PackRealtimeEvent({id, std::move(update)}).update, id});
}

bool WithdrawUpdates(const Call& call, const std::string& topic) {
  return call.database
      .First("DELETE FROM updates WHERE player = ? AND topic = ? RETURNING id", {call.session.playerId, topic})
      .has_value();
}

void AddRealtimeUpdates(const Setup& setup) {
  // AUTOINCREMENT never gives an id out again, so ids go on rising when the queue has been empty.
  setup.database.Run(R"(CREATE TABLE IF NOT EXISTS updates (
      id INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER, topic TEXT, expiry INTEGER, entry BLOB))");
  setup.router.OnLongPoll<GetRealtimeUpdatesRequestT>(
      "/get-realtime-updates",
      [&listeners = setup.polls](Call& call, const auto& request) { return Poll(listeners, call, request); });
}

}  // namespace Kelvo::Server

#pragma once

#include <functional>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "meta/league/model/league_multiplier_view_data.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::Network {
class IRewardResponseHelper;
}

namespace Kelvo::Lumora::League {

class IEventLeague;

// The calls that both leagues share. Each reads the event id, and the score, from the model of the league it names;
// a reply goes to the league whose model holds the event id that it carries, whichever was named.
class LeagueWebCommand : public Network::AbstractWebCommand {
 protected:
  // Null for a type that no league serves.
  IEventLeague* LeagueOfType(LeagueType type);
  IEventLeague* LeagueOfEvent(int64_t eventId);
};

// "/league/sync": the score and streak; the reply's user state is merged with the one kept on this device.
class LeagueStateSyncRequestCommand final : public LeagueWebCommand {
 public:
  Task<Network::WebResult> Send(LeagueType type);
};

// "/league/leaderboard": the player's group.
class FetchEventLeagueWebCommand final : public LeagueWebCommand {
 public:
  Task<Network::WebResult> Send(LeagueType type);
};

// "/league/claim-exit": grants the result's rewards, then `onBeforeReset` while the league is still whole, then
// finishes and clears the league. On success the rewards, which may be none.
//
// The server answers a repeated claim as it did the first. A claim is noted on the device before it is sent, and the
// league whose rewards were paid is saved along with them, so that a claim whose answer never came (the game died, or
// the reply was lost) is sent again until answered, by `ResendPending`, and pays once.
class ClaimAndExitRequestCommand final : public LeagueWebCommand {
 public:
  Task<Network::WebReply<Shop::RewardList>> Send(LeagueType type, std::function<void()> onBeforeReset);
  // The league of a claim that has not been answered yet, or 0.
  int64_t PendingClaim(LeagueType type) const;
  Task<Network::WebReply<Shop::RewardList>> ResendPending(LeagueType type);

 private:
  Task<Network::WebReply<Shop::RewardList>> Claim(LeagueType type, int64_t eventId,
                                                  std::function<void()> onBeforeReset);

  Inject<Network::IRewardResponseHelper> _rewards{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::League

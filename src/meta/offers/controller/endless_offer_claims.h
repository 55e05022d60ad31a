#pragma once

#include <optional>
#include <set>
#include <utility>

#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora {
namespace Analytics {
class IEndlessOfferAnalytics;
}
namespace MainScene {
class IGameHeaderController;
class IInfiniteLifeController;
}  // namespace MainScene
namespace Network {
class BuyFreeEndlessOfferCommand;
class EndlessOfferClaimChestCommand;
}  // namespace Network
namespace Player {
class AuthModel;
class IPlayerRewardApplier;
}  // namespace Player
}  // namespace Kelvo::Lumora

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::Lumora::Offers {

struct EndlessOfferModel;

// The endless offer's two claims from the server: a free cell and a checkpoint chest. Each is written down before it
// is sent and crossed off in the save that grants it. One whose answer a kill or the network took away is sent again,
// at the next login or before the next claim, and the server answers a repeat alike: so each is paid exactly once.
// The popups claim through `BuyFreeEndlessOfferTask` and `EndlessOfferOpenChestTask`. A chest reports its win as it is
// granted, however its answer came: in time, late, or at a later start before any catalogue is read.
class EndlessOfferClaims final : public Object, public IInitializable {
 public:
  static constexpr char PendingKey[] = "EndlessOfferPendingClaim";

  void Initialize() override;

  // The granted rewards; none when the claim failed or no answer came in time (a later one is granted on arrival).
  // The claim is of the offer's next cell, the one after its `currentCount`. A chest that the cell reaches is written
  // down in the save that grants the cell, so that a kill before its claim cannot lose it either.
  Task<std::optional<Shop::RewardList>> ClaimFreeCell(const EndlessOfferModel& offer, std::optional<int> reachedChest);
  // A chest that the offer's `currentCount` has reached.
  Task<std::optional<Shop::RewardList>> ClaimChest(const EndlessOfferModel& offer, int chestIndex);
  // Before a paid cell that reaches a chest: the store grants the cell, and the chest is claimed after it. A chest
  // that the cell did not reach after all is refused by the server and forgotten. `step` is the offer's count of
  // claimed cells once the chest is reached.
  void ExpectChest(const EndlessOfferModel& offer, int chestIndex, int step);
  // The paid cell was not bought.
  void ForgetExpectedChest(int64_t offerId, int chestIndex);
  // A claim left unanswered, granted now.
  struct Settled {
    int64_t offerId = 0;
    // -1 for a chest.
    int cell = -1;
    // -1 for a cell.
    int chest = -1;
    Shop::RewardList rewards;
  };
  struct Settlement {
    // None is left.
    bool isClear = false;
    std::optional<Settled> settled;
  };
  // Sends again a claim left unanswered, and grants it.
  Task<Settlement> SettlePending();
  // A claim answered after its claimer stopped waiting, raised once it is granted.
  Event<Settled> OnLateGrant;
  // The offer's chest that is written down and not yet paid: reached, but not opened.
  std::optional<int> UnpaidChest(int64_t offerId) const;
  // Paid in this run, which a catalogue read before the claim does not know yet.
  bool IsChestPaid(int64_t offerId, int chestIndex) const { return _paidChests.contains({offerId, chestIndex}); }

 private:
  struct Pending {
    // The same claim, whatever it reports.
    bool operator==(const Pending& other) const {
      return offerId == other.offerId && cell == other.cell && chest == other.chest;
    }
    std::string ToString() const;

    int64_t offerId = 0;
    int cell = -1;
    // -1 for a free cell.
    int chest = -1;
    // What a chest's win reports of its offer: its count of claimed cells, -1 when unknown, and its art.
    int step = -1;
    std::string templateKey;
    std::string artKey;
  };
  static Pending ChestOf(const EndlessOfferModel& offer, int chestIndex, int step);
  struct Outcome {
    bool isLate = false;
    std::optional<Shop::RewardList> rewards;
  };

  Task<std::optional<Shop::RewardList>> Claim(Pending claim, float timeout, std::optional<Pending> next = {});
  Task<> Send(Pending claim, std::optional<Pending> next, std::shared_ptr<Outcome> outcome);
  std::optional<Pending> ReadPending() const;
  void WritePending(const std::optional<Pending>& claim);
  // `next` takes the claim's place in the same save.
  void Grant(const Shop::RewardList& rewards, const std::optional<Pending>& next);
  void ReportChest(const Pending& chest, const Shop::RewardList& rewards);

  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Lazy<SignalBus> _signals{this};
  Lazy<Player::AuthModel> _auth{this};
  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Lazy<Network::BuyFreeEndlessOfferCommand> _freeCommand{this};
  Lazy<Network::EndlessOfferClaimChestCommand> _chestCommand{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<MainScene::IInfiniteLifeController> _infiniteLife{this};
  Lazy<Analytics::IEndlessOfferAnalytics> _analytics{this};
  // A claim has been sent and not yet answered: sending it again now could be paid twice.
  bool _isSending = false;
  std::set<std::pair<int64_t, int>> _paidChests;
};

}  // namespace Kelvo::Lumora::Offers

#pragma once

#include <functional>
#include <memory>

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/network/response_data_provider.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Network {
class LuckySpinStateWebCommand;
class LuckySpinSyncWebCommand;
}  // namespace Kelvo::Lumora::Network

namespace Kelvo::Lumora::LiveEvents {

class LuckySpinModel;

// The last lucky spin state, for an offline start.
class LuckySpinDataProvider final : public Network::ResponseDataProvider {
 public:
  LuckySpinDataProvider() : ResponseDataProvider("LuckySpinDataProviderKey") {}
};

// Fetches the lucky spin's state, from the server or the cache, and keeps the count of spins used per event on the
// device: spins are taken first and reported after, and a state that has not caught up is read on top of it.
class LuckySpinInteractor final : public Object {
 public:
  static constexpr char LuckySpinEventIdKey[] = "LuckySpinEventId";
  static constexpr char LuckySpinSpinCountKey[] = "LuckySpinSpinCount";

  // Either action may be empty. A cached state without its save time calls neither.
  void FetchEventState(bool fromCache, std::function<void()> onSuccess, std::function<void()> onFail);
  // The stored count when it belongs to this event, else 0.
  int GetSpinCount(int64_t eventId) const;
  // Within an event the stored count never goes down.
  void CacheSpinCount(int spinCount);
  // Stores the model's count, and sends it when the network may be used.
  void TryToSync(bool networkAvailable);
  void ClearCache();

 private:
  Task<> ExecuteWebCommand(std::function<void()> onSuccess, std::function<void()> onFail);
  void TryToGetDataFromCache(const std::function<void()>& onSuccess, const std::function<void()>& onFail);

  Inject<Network::LuckySpinStateWebCommand> _luckySpinStateWebCommand{this};
  Inject<Network::LuckySpinSyncWebCommand> _luckySpinSyncWebCommand{this};
  Inject<LuckySpinModel> _luckySpinModel{this};
  Inject<LuckySpinDataProvider> _dataProvider{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Player::TimeModel> _time{this};
  std::shared_ptr<Wire::LuckySpinStateResponseT> _cachedResponseT;
};

}  // namespace Kelvo::Lumora::LiveEvents

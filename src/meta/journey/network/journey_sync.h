#pragma once

#include "foundation/net/i_network_checker.h"
#include "foundation/tasks/base_task.h"
#include "meta/live_events/i_event_network_controller.h"
#include "meta/live_events/i_live_event_receiver.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Journey {

class IJourneyCacheHelper;
class JourneyMainModel;

// Sends the season's whole progress, and puts the server's state in its place. A reply to a progress that has
// changed since its request was sent is dropped and the newer progress sent instead, so that an overtaken reply
// never undoes a point or a claim. A reply that closes the season empties the model and the cache.
class JourneyStateSyncRequestCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(bool shouldFinalize);

 private:
  Inject<JourneyMainModel> _model{this};
  Inject<IJourneyCacheHelper> _cache{this};
};

// The sync, given up after 15 s; a later reply is still applied.
class JourneyStateSyncTask final : public Object {
 public:
  static constexpr float Timeout = 15;

  Task<bool> Execute(bool shouldFinalize);

 private:
  Inject<JourneyStateSyncRequestCommand> _command{this};
};

class IJourneyNetworkListener {
 public:
  virtual ~IJourneyNetworkListener() = default;

  virtual void OnNetworkListenerEventsFetched() = 0;
  // A sync's reply has been applied, whoever sent it: the pass may have reached the game this way.
  virtual void OnNetworkListenerStateSynced() = 0;
};

// The journey's member of the live-events hub: syncs only after the first player sync, online and in a season.
class JourneyNetworkController final
    : public Object,
      public LiveEvents::SyncingEventNetworkController<IJourneyNetworkListener,
                                                       &IJourneyNetworkListener::OnNetworkListenerEventsFetched> {
 public:
  Task<bool> TrySyncData() override;

 private:
  Inject<JourneyStateSyncTask> _syncTask{this};
  Inject<JourneyMainModel> _model{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
};

// Hands the hub's season to the model. The device's copy of a running season is newer than the server's state in
// the list, which only a sync overwrites; a state of another season replaces the device's copy.
class JourneyEventReceiver final : public Object, public LiveEvents::LiveEventReceiver {
 public:
  JourneyEventReceiver();
  void ApplyEvent(const Wire::EventT& event) override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  void FinishEvent() override;

 private:
  Inject<JourneyMainModel> _model{this};
  Inject<IJourneyCacheHelper> _cache{this};
};

}  // namespace Kelvo::Lumora::Journey

#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::LiveEvents {

// An event feature's side of the live-events hub. A feature binds its network controller in the main scene under this
// interface, and the hub calls every one that is bound there.
class IEventNetworkController {
 public:
  virtual ~IEventNetworkController() = default;

  // A fetch cycle has ended, whether or not its requests succeeded: the feature reads its models again.
  virtual void OnEventFetched() = 0;
  // The first player sync since the start has succeeded: the feature may send its cached progress.
  virtual void TrySyncEventDataOnAuth() = 0;
  // Whether the feature may send its own syncs. It keeps the flag itself, false at first.
  virtual bool CanSyncEvent() const = 0;
  virtual void SetCanSyncEvent(bool canSync) = 0;
};

// The usual base of a feature's network controller: it keeps the flag and sends nothing after a login.
class EventNetworkController : public IEventNetworkController {
 public:
  void TrySyncEventDataOnAuth() override {}
  bool CanSyncEvent() const override { return _canSyncEvent; }
  void SetCanSyncEvent(bool canSync) override { _canSyncEvent = canSync; }

 private:
  bool _canSyncEvent = false;
};

// A network controller that sends its own sync, also once after a login's first player sync, and tells one listener
// of every fetch cycle through the listener's member `OnFetched`.
template <class Listener, void (Listener::*OnFetched)()>
class SyncingEventNetworkController : public EventNetworkController {
 public:
  void SetListener(Weak<Listener> listener) { _listener = std::move(listener); }
  // Whether a sync ran and succeeded.
  virtual Task<bool> TrySyncData() = 0;

  void OnEventFetched() final {
    if (const Ref<Listener> listener = _listener.Lock()) ((*listener).*OnFetched)();
  }
  void TrySyncEventDataOnAuth() final { TrySyncData().RunSilent(); }

 protected:
  Ref<Listener> CurrentListener() const { return _listener.Lock(); }

 private:
  Weak<Listener> _listener;
};

}  // namespace Kelvo::Lumora::LiveEvents

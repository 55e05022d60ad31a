#pragma once

#include <memory>
#include <unordered_map>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Engine {

// Carries news between features that do not know each other. A signal is a plain record; its type is its name.
//
//   _signals->On<MatchFoundSignal>().Subscribe(this, &Lobby::OnMatchFound);
//   _signals->Fire(MatchFoundSignal{ticket});
class SignalBus final : public Object {
 public:
  template <class Signal>
  Event<Signal>& On() {
    std::shared_ptr<void>& event = _events[&Detail::TagOf<Signal>];
    if (!event) event = std::make_shared<Event<Signal>>();
    return *static_cast<Event<Signal>*>(event.get());
  }

  template <class Signal>
  void Fire(const Signal& signal) {
    On<Signal>().Raise(signal);
  }

 private:
  std::unordered_map<const Detail::TypeTag*, std::shared_ptr<void>> _events;
};

}  // namespace Kelvo::Engine

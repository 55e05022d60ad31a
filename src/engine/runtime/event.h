#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/runtime/task.h"

namespace Kelvo::Engine {

// Names one subscription, for `Event::Unsubscribe`.
enum class Subscription : unsigned { None };

namespace Detail {

// All of `Event` that does not depend on its arguments.
class EventBase {
 public:
  // Removing what is not subscribed is harmless.
  void Unsubscribe(Subscription subscription);
  // Removes every handler of `owner`.
  void Unsubscribe(const Object* owner);
  // Removes the latest subscription of this member function.
  template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Unsubscribe(Owner* owner, Method method) {
    Remove(owner, Identify(method));
  }
  void Clear() { _handlers.reset(); }
  bool HasSubscribers() const;

  // Ends when the event is next raised.
  Task<> Next(Object* owner);

 protected:
  using Identity = std::array<char, 2 * sizeof(void*)>;
  using Callback = std::function<void(const void* arguments)>;

  template <class Method>
  static Identity Identify(Method method) {
    Identity identity;
    static_assert(sizeof(method) == sizeof(identity));
    std::memcpy(identity.data(), &method, sizeof(identity));
    return identity;
  }

  Subscription Add(Object* owner, Identity identity, Callback callback, bool once = false);
  void Remove(const Object* owner, Identity identity);
  void Dispatch(const void* arguments) const;

 private:
  struct Handler;
  using Handlers = std::vector<std::shared_ptr<Handler>>;

  // The list, copied first if a dispatch is walking it.
  Handlers& Edit();

  std::shared_ptr<Handlers> _handlers;
  unsigned _lastSubscription = 0;
};

}  // namespace Detail

// Calls its handlers in subscription order, from a snapshot. A subscription ends with its owner, so handlers may
// capture it as `this`. A handler takes all of the arguments or none; it may be a member coroutine.
//
//   player.CoinsChanged.Subscribe(this, &HeaderView::OnCoinsChanged);
//   button.Clicked.Subscribe(this, [this] { Close(); });
template <class... Args>
class Event : public Detail::EventBase {
 public:
  template <class Owner, class Handler>
  Subscription Subscribe(Owner* owner, Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
      return Add(owner, Identify(handler),
                 [owner, handler](const void* arguments) { Call(arguments, handler, owner); });
    } else {
      return Add(owner, {},
                 [handler = std::move(handler)](const void* arguments) mutable { Call(arguments, handler); });
    }
  }

  void Raise(const Args&... args) const {
    const Arguments arguments(args...);
    Dispatch(&arguments);
  }

 private:
  using Arguments = std::tuple<const Args&...>;

  template <class Handler, class... Self>
  static void Call([[maybe_unused]] const void* arguments, Handler& handler, Self*... self) {
    if constexpr (std::is_invocable_v<Handler&, Self*..., const Args&...>) {
      std::apply([&](const Args&... args) { (void)std::invoke(handler, self..., args...); },
                 *static_cast<const Arguments*>(arguments));
    } else {
      (void)std::invoke(handler, self...);
    }
  }
};

}  // namespace Kelvo::Engine

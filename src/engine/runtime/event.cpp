/*
 * Keeps an event's handlers in a shared list that is copied on write. Dispatch walks the list as
 * it stood when the event was raised, while changes made by handlers go to a new copy, so a
 * handler unsubscribed midway is still called in that round if its owner lives. Handlers of dead
 * owners are skipped at once and erased at the next edit.
 */
#include "engine/runtime/event.h"

#include <algorithm>

namespace Kelvo::Engine::Detail {

struct EventBase::Handler {
  Weak<Object> owner;
  Identity identity;
  Subscription subscription;
  Callback callback;
  bool once;
};

EventBase::Handlers& EventBase::Edit() {
  if (!_handlers) {
    _handlers = std::make_shared<Handlers>();
  } else if (_handlers.use_count() > 1) {
    // Copies the pointers, not the handlers, so a spent one-time handler is spent in both lists.
    _handlers = std::make_shared<Handlers>(*_handlers);
  }
  std::erase_if(*_handlers, [](const auto& handler) { return !handler->owner; });
  return *_handlers;
}

Subscription EventBase::Add(Object* owner, Identity identity, Callback callback, bool once) {
  const Subscription subscription{++_lastSubscription};
  Edit().push_back(std::make_shared<Handler>(Handler{owner, identity, subscription, std::move(callback), once}));
  return subscription;
}

void EventBase::Unsubscribe(Subscription subscription) {
  if (_handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->subscription == subscription; });
}

void EventBase::Unsubscribe(const Object* owner) {
  if (_handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->owner == owner; });
}

void EventBase::Remove(const Object* owner, Identity identity) {
  if (!_handlers) return;
  Handlers& handlers = Edit();
  const auto latest = std::find_if(handlers.rbegin(), handlers.rend(), [&](const auto& handler) {
    return handler->owner == owner && handler->identity == identity;
  });
  // The base of a reverse iterator lies one past its element: for the last of three, base() is
  // index 3 and next(latest).base() is index 2.
  if (latest != handlers.rend()) handlers.erase(std::next(latest).base());
}

bool EventBase::HasSubscribers() const {
  return _handlers && std::ranges::any_of(*_handlers, [](const auto& handler) { return bool(handler->owner); });
}

Task<> EventBase::Next(Object* owner) {
  const Completion<> raised;
  Add(owner, {}, [raised](const void*) { raised.Resolve(); }, true);
  return raised.GetTask();
}

void EventBase::Dispatch(const void* arguments) const {
  // A handler may destroy the event itself, so only the snapshot is touched from here on.
  const std::shared_ptr<const Handlers> snapshot = _handlers;
  if (!snapshot) return;
  for (const auto& handler : *snapshot) {
    const Ref<Object> owner = handler->owner.Lock();
    if (!owner) continue;
    // Spent before the call, so a callback that raises the event again does not run twice.
    if (handler->once) handler->owner = nullptr;
    handler->callback(arguments);
  }
}

}  // namespace Kelvo::Engine::Detail

#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/runtime/object.h"
#include "engine/runtime/task.h"
#include "protocol/transport/flat_web_failure.h"

namespace Kelvo::Lumora::Network {

// How a server call ended: true, or false with the failure. `co_return {}` is success.
class WebResult {
 public:
  WebResult() = default;
  WebResult(FlatWebFailure failure) : _failure(std::move(failure)) {}

  explicit operator bool() const { return !_failure; }
  const FlatWebFailure& Failure() const { return _failure.value(); }

 private:
  std::optional<FlatWebFailure> _failure;
};

// A result that has a value on success. Copies share the value, and `T` may be merely declared.
template <class T>
class WebReply : public WebResult {
 public:
  WebReply(FlatWebFailure failure) : WebResult(std::move(failure)) {}
  WebReply(std::shared_ptr<T> value) : _value(std::move(value)) {}

  // Throws for a failure.
  const std::shared_ptr<T>& Value() const {
    if (!_value) throw std::logic_error("A failed call has no value");
    return _value;
  }
  T& operator*() const { return *Value(); }
  T* operator->() const { return Value().get(); }

 private:
  std::shared_ptr<T> _value;
};

// Whether the call succeeds within `seconds` of game time. A late reply is still applied by its command.
//
//   if (!co_await SucceedsWithin(*this, _command->Send(), Timeout)) ...
template <class Result>
Task<bool> SucceedsWithin(Object& owner, Task<Result> call, float seconds) {
  if (!co_await owner.EndsWithin(call, seconds)) co_return false;
  co_return static_cast<bool>(call.Result());
}

}  // namespace Kelvo::Lumora::Network

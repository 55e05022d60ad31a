#pragma once

#include <vector>

#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class CoreController;
class GameInputController;

// Listeners hear an event in this order.
enum class InputListenerType { Game, Booster, Tutorial };

// Hears the pointer on one board for as long as its scope lives. A negative cell id means "over no cell".
class AbstractInputListener : public Object, public IInitializable, public IDisposable {
 public:
  explicit AbstractInputListener(InputListenerType type) : _type(type) {}

  InputListenerType Type() const { return _type; }
  bool IsLayerDeactive() const { return _isLayerDeactive; }
  void BlockInputLayer(bool blocked) { _isLayerDeactive = blocked; }

  // Whether the listeners behind this one get nothing.
  virtual bool Blocker() const { return false; }
  virtual void OnPointerDown(int cellId) = 0;
  virtual void OnPointerUp(int cellId) = 0;

  void Initialize() override;
  void Dispose() override;

 private:
  Inject<GameInputController> _input{this};
  InputListenerType _type;
  bool _isLayerDeactive = false;
};

// Hands the pointer to the rules.
class GameInputListener final : public AbstractInputListener {
 public:
  GameInputListener() : AbstractInputListener(InputListenerType::Game) {}

  void OnPointerDown(int cellId) override;
  void OnPointerUp(int cellId) override;

 private:
  Inject<CoreController> _core{this};
};

// Where the views, or a duel's opponent, report presses and releases.
class GameInputController final : public Object {
 public:
  void OnPointerDown(int cellId) { Dispatch(&AbstractInputListener::OnPointerDown, "OnPointerDown", cellId); }
  void OnPointerUp(int cellId) { Dispatch(&AbstractInputListener::OnPointerUp, "OnPointerUp", cellId); }

  void AddListener(AbstractInputListener& listener);
  void RemoveListener(AbstractInputListener& listener) { std::erase(_listeners, &listener); }

 private:
  void Dispatch(void (AbstractInputListener::*handler)(int), std::string_view eventName, int cellId);

  std::vector<AbstractInputListener*> _listeners;
};

}  // namespace Kelvo::Lumora::Game

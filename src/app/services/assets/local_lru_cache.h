#pragma once

#include <algorithm>
#include <list>
#include <nlohmann/json.hpp>
#include <optional>

#include "foundation/persistence/stored_settings_serializer.h"

namespace Kelvo::Lumora::Services {

// Keys in the order of their last use. At capacity, a new one evicts the one used longest ago.
template <class T>
class LRUCacheBase : public Object {
 public:
  explicit LRUCacheBase(int capacity) : _capacity(capacity) {}

  void Add(const T& element, bool invokeCallbacks = true) {
    if (const auto found = std::ranges::find(_items, element); found != _items.end()) {
      _items.splice(_items.end(), _items, found);
      if (invokeCallbacks) OnUpdate();
      return;
    }
    if (const auto victim = GetFirstEligibleElement(); victim && std::ssize(_items) >= _capacity) {
      _items.remove(*victim);
      if (invokeCallbacks) OnRemove(*victim);
    }
    _items.push_back(element);
    if (invokeCallbacks) OnAdd();
  }
  void Remove(T element) {
    _items.remove(element);
    OnRemove(element);
  }
  virtual void Clear() { _items.clear(); }

  bool Contains(const T& element) const { return std::ranges::find(_items, element) != _items.end(); }
  // The least recently used first.
  const std::list<T>& Items() const { return _items; }
  // The next to be evicted: an excluded one only if all are.
  std::optional<T> GetFirstEligibleElement() const {
    if (_items.empty()) return std::nullopt;
    const auto eligible = std::ranges::find_if(_items, [this](const T& item) { return !IsExcluded(item); });
    return eligible == _items.end() ? _items.front() : *eligible;
  }

 private:
  virtual bool IsExcluded(const T&) const { return false; }
  virtual void OnAdd() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnRemove(const T& element) = 0;

  std::list<T> _items;
  int _capacity;
};

template <class T>
struct LocalCacheData {
  std::list<T> items;

  // Players' stored settings already hold the list under this key.
  friend void to_json(nlohmann::json& json, const LocalCacheData& data) { json["Items"] = data.items; }
  friend void from_json(const nlohmann::json& json, LocalCacheData& data) { json.at("Items").get_to(data.items); }
};

// Writes itself to the stored settings at every change.
template <class T>
class LocalLRUCache : public LRUCacheBase<T> {
 public:
  LocalLRUCache(std::string key, int capacity) : LRUCacheBase<T>(capacity), _serializer(this, std::move(key)) {}

  void Load() {
    LRUCacheBase<T>::Clear();
    for (const T& element : _serializer.Load().items) this->Add(element, /*invokeCallbacks=*/false);
  }
  void Save() { _serializer.Save({this->Items()}); }
  void Clear() override {
    LRUCacheBase<T>::Clear();
    Save();
  }

 private:
  void OnAdd() override { Save(); }
  void OnUpdate() override { Save(); }
  void OnRemove(const T&) override { Save(); }

  StoredSettingsSerializer<LocalCacheData<T>> _serializer;
};

}  // namespace Kelvo::Lumora::Services

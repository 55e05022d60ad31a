#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "engine/runtime/object.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Cache {

template <class T>
class IMemoryCache {
 public:
  virtual ~IMemoryCache() = default;

  // An empty `T` when nothing is kept under the key.
  virtual T Get(const std::string& key) const = 0;
  virtual void Put(const std::string& key, T data) = 0;
  virtual void Clear(const std::string& key) = 0;
  virtual void ClearAll() = 0;
};

// Never evicts anything.
template <class T>
class MemoryCache final : public Object, public IMemoryCache<T> {
 public:
  T Get(const std::string& key) const override {
    const auto found = _cacheMap.find(key);
    return found == _cacheMap.end() ? T() : found->second;
  }
  void Put(const std::string& key, T data) override { _cacheMap.insert_or_assign(key, std::move(data)); }
  void Clear(const std::string& key) override { _cacheMap.erase(key); }
  void ClearAll() override { _cacheMap.clear(); }

 private:
  std::map<std::string, T> _cacheMap;
};

// For configurations without a cache. It keeps nothing and does not support clearing.
template <class T>
class NoMemoryCache final : public Object, public IMemoryCache<T> {
 public:
  T Get(const std::string&) const override { return T(); }
  void Put(const std::string&, T) override {}
  void Clear(const std::string&) override { ClearAll(); }
  void ClearAll() override { throw std::logic_error("Clearing is not implemented without a memory cache."); }
};

}  // namespace Kelvo::KelvoLib::inline Cache

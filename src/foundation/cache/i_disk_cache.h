#pragma once

#include <optional>
#include <string>

#include "engine/runtime/task.h"
#include "engine/storage/bytes.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Cache {

// Bytes kept on the disk under a text key, such as a picture under its URL. For the main thread; the asynchronous forms
// do their file work on a worker.
class IDiskCache {
 public:
  virtual ~IDiskCache() = default;

  // Call once, before anything else.
  virtual void Init() = 0;

  // Throws when a cached file cannot be read; the asynchronous form logs that and gives nothing.
  virtual std::optional<Bytes> Get(const std::string& key) = 0;
  virtual Task<std::optional<Bytes>> GetAsync(std::string key) = 0;
  // A failed write throws and changes nothing.
  virtual void Put(const std::string& key, ByteSpan data) = 0;
  virtual Task<> PutAsync(std::string key, Bytes data) = 0;

  virtual void Clear(const std::string& key) = 0;
  virtual void ClearAll() = 0;
};

// For configurations without a cache.
class NoDiskCache final : public Object, public IDiskCache {
 public:
  void Init() override {}
  std::optional<Bytes> Get(const std::string&) override { return std::nullopt; }
  Task<std::optional<Bytes>> GetAsync(std::string key) override { return Completed(Get(key)); }
  void Put(const std::string&, ByteSpan) override {}
  Task<> PutAsync(std::string, Bytes) override { return Completed(); }
  void Clear(const std::string&) override {}
  void ClearAll() override {}
};

}  // namespace Kelvo::KelvoLib::inline Cache

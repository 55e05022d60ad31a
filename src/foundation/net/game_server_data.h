#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::KelvoLib::inline Net {

struct ServerAddress {
  bool operator==(const ServerAddress&) const = default;

  std::string host;
  int port = 0;
};

// The servers that a transport tries in rotation; each attempt goes on where the last one left off.
class GameServerData {
 public:
  void Add(std::string host, int port) { _gameServerList.push_back({std::move(host), port}); }
  void Clear() { *this = {}; }
  // Starts a new pass at the next server.
  void Reset() { _tryCount = 0; }

  std::optional<ServerAddress> GetNext();
  // What the latest GetNext gave. The list must not be empty.
  const ServerAddress& GetCurrent() const;
  // Whether the latest GetNext completed a pass.
  bool IsLoopedBack() const { return _isLoopedBack; }
  bool HasData() const { return !_gameServerList.empty(); }
  std::string ToString() const;

 private:
  std::vector<ServerAddress> _gameServerList;
  size_t _currentIndex = 0;
  size_t _tryCount = 0;
  bool _isLoopedBack = false;
};

}  // namespace Kelvo::KelvoLib::inline Net

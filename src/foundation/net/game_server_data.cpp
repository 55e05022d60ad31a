/*
 * Walks the server list as a ring, where the index already points at the server to try next and
 * the current one lies just before it.
 */
#include "foundation/net/game_server_data.h"

#include <fmt/format.h>

namespace Kelvo::KelvoLib::inline Net {

std::optional<ServerAddress> GameServerData::GetNext() {
  if (!HasData()) return std::nullopt;
  // With three servers, the third call sets the flag and the fourth clears it.
  _isLoopedBack = ++_tryCount == _gameServerList.size();
  if (_isLoopedBack) _tryCount = 0;
  _currentIndex = (_currentIndex + 1) % _gameServerList.size();
  return GetCurrent();
}

const ServerAddress& GameServerData::GetCurrent() const {
  return _gameServerList.at(_currentIndex == 0 ? _gameServerList.size() - 1 : _currentIndex - 1);
}

std::string GameServerData::ToString() const {
  std::string text;
  for (const auto& [host, port] : _gameServerList) text += fmt::format("{0}:{1}", host, port);
  return text;
}

}  // namespace Kelvo::KelvoLib::inline Net

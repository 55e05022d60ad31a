#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/assets/files.h"
#include "tests/support/loopback_server.h"

namespace Kelvo::Testing {

// An asset host for the downloadable files of the built content, which can also be down.
class BuiltAssetHost {
 public:
  explicit BuiltAssetHost(Engine::AssetStore& assets) : _assets(assets) { assets.SetHostAddress(server.Url()); }

  // Every downloadable file of the key or label.
  void Serve(std::string_view name, bool isUp = true) {
    for (const std::string& key : _assets.Keys(name)) {
      if (!_assets.FindEntry(key)->downloadable) continue;
      server.Answer(PathOf(key), isUp ? ReplyOf(key) : LoopbackServer::Reply{503, "down"});
    }
  }
  // Keeps the next request for each file waiting, until Release.
  void Hold(std::string_view name) {
    for (const std::string& key : _assets.Keys(name)) server.Park(PathOf(key));
  }
  void Release(std::string_view name) {
    for (const std::string& key : _assets.Keys(name)) server.Release(PathOf(key), ReplyOf(key));
  }

  LoopbackServer server;

 private:
  std::string PathOf(const std::string& key) const { return "/files/" + _assets.FindEntry(key)->digest; }
  LoopbackServer::Reply ReplyOf(const std::string& key) const {
    const std::string digest = _assets.FindEntry(key)->digest;
    return {.body = Engine::ReadAssetFile(Engine::ContentLayout::BesideProgram().RemoteFiles() / digest)};
  }

  Engine::AssetStore& _assets;
};

}  // namespace Kelvo::Testing

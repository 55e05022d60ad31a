#pragma once

#include <map>
#include <string>

#include "ui/assets/remote_assets.h"
#include "ui/audio/kelvo_audio_manager.h"

namespace Kelvo::Lumora::Services {

// The clips under one label, each keyed by the name of a value of the enumeration `T`. It starts loading when made.
template <class T>
class AudioContainer final : public Object {
 public:
  explicit AudioContainer(std::string label) { Init(std::move(label)).RunSilent(); }

  // Without a clip if there is none, or none yet.
  KelvoSound GetAudioItem(T type) const {
    const auto item = _itemMap.find(type);
    return item == _itemMap.end() ? KelvoSound() : item->second;
  }

 private:
  Task<> Init(std::string label) {
    if (!co_await EnsureRemoteAsset(*this, label)) co_return;
    for (const std::string& key : _assets->Keys(label)) {
      if (const auto type = ParseEnum<T>(key))
        _itemMap[*type] = {std::make_shared<AudioClip>(key, _assets->LoadBytes(key))};
    }
  }

  Inject<AssetStore> _assets{this};
  std::map<T, KelvoSound> _itemMap;
};

}  // namespace Kelvo::Lumora::Services

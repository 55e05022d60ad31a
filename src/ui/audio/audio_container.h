#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/log/kelvo_logger.h"
#include "ui/assets/remote_assets.h"
#include "ui/audio/kelvo_audio_manager.h"

namespace Kelvo::Lumora::Services {

// The clips under one label, each keyed by the name of a value of the enumeration `T`. It starts loading when made.
template <class T>
class AudioContainer final : public Object {
 public:
  // Short clips stay loaded from the start, to play the moment they are asked for. A long one, such as a theme, is
  // loaded when it is asked for and kept only while something holds it: a theme decoded takes megabytes, and only one
  // plays at a time.
  enum class Keeping { Always, WhileHeld };

  explicit AudioContainer(std::string label, Keeping keeping = Keeping::Always) : _keeping(keeping) {
    Init(std::move(label)).RunSilent();
  }

  // Without a clip if there is none, none yet, or its file cannot be read.
  KelvoSound GetAudioItem(T type) const {
    if (const auto item = _itemMap.find(type); item != _itemMap.end()) return item->second;
    const auto entry = _onDemand.find(type);
    if (entry == _onDemand.end()) return {};
    OnDemand& onDemand = entry->second;
    std::shared_ptr<const AudioClip> clip = onDemand.clip.lock();
    if (!clip) {
      try {
        onDemand.clip = clip = std::make_shared<AudioClip>(onDemand.key, _assets->LoadBytes(onDemand.key));
      } catch (const AssetError& error) {
        KelvoLogger::Error("[Audio] {0}", error.what());
      }
    }
    return {std::move(clip)};
  }

 private:
  struct OnDemand {
    std::string key;
    std::weak_ptr<const AudioClip> clip;
  };

  Task<> Init(std::string label) {
    if (!co_await EnsureRemoteAsset(*this, label)) co_return;
    for (const std::string& key : _assets->Keys(label)) {
      const auto type = ParseEnum<T>(key);
      if (!type) continue;
      if (_keeping == Keeping::WhileHeld) {
        _onDemand[*type] = {.key = key};
      } else {
        _itemMap[*type] = {std::make_shared<AudioClip>(key, _assets->LoadBytes(key))};
      }
    }
  }

  Inject<AssetStore> _assets{this};
  Keeping _keeping;
  std::map<T, KelvoSound> _itemMap;
  mutable std::map<T, OnDemand> _onDemand;
};

}  // namespace Kelvo::Lumora::Services

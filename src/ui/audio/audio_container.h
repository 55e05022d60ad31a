#pragma once

#include <map>
#include <memory>
#include <optional>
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

  // Without a clip if there is none, or none loaded yet: a clip kept while held is here only while something holds it.
  KelvoSound GetAudioItem(T type) const {
    if (const auto item = _itemMap.find(type); item != _itemMap.end()) return item->second;
    const auto entry = _onDemand.find(type);
    return entry == _onDemand.end() ? KelvoSound{} : KelvoSound{entry->second.clip.lock()};
  }

  // As GetAudioItem, but a clip kept while held is read, checked and decoded on a worker thread if nothing holds it, so
  // that no frame waits for megabytes. Callers asking for one clip meanwhile share its read. Without a clip, and the
  // failure logged, if its file cannot be read.
  Task<KelvoSound> LoadAudioItem(T type) {
    if (KelvoSound item = GetAudioItem(type); item.audioClip || !_onDemand.contains(type)) co_return item;
    OnDemand& onDemand = _onDemand.at(type);
    if (!onDemand.reading) {
      ++onDemand.reads;
      onDemand.reading = Read(type);
    }
    const int read = onDemand.reads;
    const Task<Clip> reading = *onDemand.reading;
    Clip clip = co_await reading;
    // The finished read would hold the clip for good; it lives only in its holders.
    if (onDemand.reads == read) onDemand.reading.reset();
    co_return {std::move(clip)};
  }

 private:
  using Clip = std::shared_ptr<const AudioClip>;
  struct OnDemand {
    std::string key;
    std::weak_ptr<const AudioClip> clip;
    // While a read is in flight.
    std::optional<Task<Clip>> reading;
    int reads = 0;
  };

  Task<Clip> Read(T type) {
    const std::string key = _onDemand.at(type).key;
    const auto clip = std::make_shared<Clip>();
    try {
      co_await RunInBackground([key, read = _assets->Reader(key), clip, isHeard = _mixer->IsHeard()] {
        const std::string bytes = read();
        *clip = std::make_shared<AudioClip>(key, AsBytes(bytes), /*keepsSamples=*/isHeard);
      });
    } catch (const AssetError& error) {
      KelvoLogger::Error("[Audio] {0}", error.what());
    }
    _onDemand.at(type).clip = *clip;
    co_return *clip;
  }

  Task<> Init(std::string label) {
    if (!co_await EnsureRemoteAsset(*this, label)) co_return;
    for (const std::string& key : _assets->Keys(label)) {
      const auto type = ParseEnum<T>(key);
      if (!type) continue;
      if (_keeping == Keeping::WhileHeld) {
        _onDemand[*type] = {.key = key};
      } else {
        _itemMap[*type] = {std::make_shared<AudioClip>(key, _assets->LoadBytes(key), _mixer->IsHeard())};
      }
    }
  }

  Inject<AssetStore> _assets{this};
  Inject<Mixer> _mixer{this};
  Keeping _keeping;
  std::map<T, KelvoSound> _itemMap;
  std::map<T, OnDemand> _onDemand;
};

}  // namespace Kelvo::Lumora::Services

#include "meta/cards/card_cache.h"

#include "engine/assets/asset_store.h"

namespace Kelvo::Lumora::Cards {

Sprite CardCache::Find(const CardModel& card, CardSizeVariant variant) {
  return Find(CardCollectionUtils::GetCardImageKey(card, variant));
}

Sprite CardCache::Find(const std::string& imageKey) {
  if (const auto kept = _pictures.find(imageKey); kept != _pictures.end()) return kept->second;
  Sprite picture = _assets->FindSprite(imageKey);
  if (picture) _pictures.emplace(imageKey, picture);
  return picture;
}

Task<Sprite> CardCache::Fetch(CardModel card, CardSizeVariant variant) {
  const std::string imageKey = CardCollectionUtils::GetCardImageKey(card, variant);
  if (Sprite kept = Find(imageKey)) co_return kept;
  const std::string atlas = AtlasOf(imageKey);
  if (atlas.empty()) co_return Sprite();
  try {
    // The store shares one download of a file among all who ask, and starts a new one after a failure.
    co_await _assets->Download(atlas);
  } catch (const AssetError& error) {
    CardUtil::Log(fmt::format("{0} was not downloaded: {1}", imageKey, error.what()), LogLevel::Warn);
    co_return Sprite();
  }
  co_return Find(imageKey);
}

std::string CardCache::AtlasOf(std::string_view imageKey) {
  if (!_atlases) {
    _atlases.emplace();
    for (const std::string& key : _assets->AllKeys()) {
      for (const AtlasRegion& sprite : _assets->FindEntry(key)->sprites) _atlases->emplace(sprite.name, key);
    }
  }
  const auto found = _atlases->find(imageKey);
  return found == _atlases->end() ? std::string() : found->second;
}

Task<> CardCache::DownloadCards(std::vector<CardModel> cards) {
  std::vector<Task<>> downloads;
  for (const CardModel& card : cards) {
    for (const auto variant : {CardSizeVariant::Default, CardSizeVariant::Size1024}) {
      downloads.emplace_back(Fetch(card, variant));
    }
  }
  co_await WhenAll(std::move(downloads));
}

}  // namespace Kelvo::Lumora::Cards

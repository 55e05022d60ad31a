#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/runtime/task.h"
#include "kit/rewards/card_model.h"
#include "meta/cards/card_collection_utils.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Cards {

// The cards' pictures, which are downloaded as they are first shown or won, and kept for as long as the game runs.
// Those asking for one picture at once share its download; a download that failed is tried again by the next.
class CardCache final : public Object {
 public:
  // The picture if it is on the device, else none.
  Sprite Find(const CardModel& card, CardSizeVariant variant);
  // The picture, downloaded if need be; none if it cannot be had now, or if this build has none for the card.
  Task<Sprite> Fetch(CardModel card, CardSizeVariant variant);
  // Downloads the pictures of both sizes, and ends when every download has, whatever became of it.
  Task<> DownloadCards(std::vector<CardModel> cards);

 private:
  Sprite Find(const std::string& imageKey);
  // The key of the atlas that holds the picture, to download it by; empty for a picture that this build lacks.
  std::string AtlasOf(std::string_view imageKey);

  Inject<AssetStore> _assets{this};
  std::map<std::string, Sprite, std::less<>> _pictures;
  // Every sprite's atlas, listed when a picture is first missing.
  std::optional<std::map<std::string, std::string, std::less<>>> _atlases;
};

}  // namespace Kelvo::Lumora::Cards

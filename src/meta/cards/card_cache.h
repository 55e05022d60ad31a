#pragma once

#include <string>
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

// The collection's downloaded art: the cards' pictures, which come in a set for each book and size as a card of it is
// first shown or won, and the books' covers and animations, a set for each group of books. Those asking for one set at
// once share its download; a download that failed is tried again by the next. A set stays on the device; its picture
// stays in memory only while a sprite of it is held, as by a card or a cover on the screen, and is found again as fast
// by whoever asks meanwhile.
class CardCache final : public Object {
 public:
  // How long a book's art is waited for before its cell, or its presentation, goes on without.
  static constexpr float Timeout = 5;

  // The picture if it is on the device, else none.
  Sprite Find(const CardModel& card, CardSizeVariant variant);
  // The picture, downloaded if need be; none if it cannot be had now, or if this build has none for the card.
  Task<Sprite> Fetch(CardModel card, CardSizeVariant variant);
  // Downloads the pictures of both sizes, and ends when every download has, whatever became of it.
  Task<> DownloadCards(std::vector<CardModel> cards);

  // The closed book's cover if it is on the device, else none.
  Sprite FindBookCover(int bookId);
  // The cover, downloaded if need be; none if that fails or takes longer than `Timeout`, and the download that goes on
  // then serves the next ask.
  Task<Sprite> LoadBookCover(int bookId);
  // Whether the template of the book's group under the format (such as "BookAnimation/{0}") is on the device, with
  // the covers that it draws, downloaded if need be; false if that fails or takes longer than `Timeout`.
  Task<bool> LoadBookTemplate(std::string format, int bookId);
  // Whether the close-up's flight of the book's cards ("stampAnimationSkeleton/{0}" with the book's id) is on the
  // device, with its group's set and the book's pictures that it draws; false as `LoadBookTemplate`.
  Task<bool> LoadStampFocusTemplate(int bookId);

 private:
  Task<Sprite> FetchSprite(std::string imageKey);
  // Whether the set came; a failure is logged.
  Task<bool> Download(std::string set);
  // Whether the template came with all the sets, downloaded together and raced against `Timeout`.
  Task<bool> LoadTemplate(std::string key, std::vector<std::string> sets);

  Inject<AssetStore> _assets{this};
};

}  // namespace Kelvo::Lumora::Cards

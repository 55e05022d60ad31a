/*
 * Turns cards and book ids into asset keys and gets the art behind them from the asset store. The
 * Find methods answer at once with what the store has, while the others may wait for downloads,
 * which all go through `Download`, where an `AssetError` becomes a log line and false. After a
 * wait the store is asked again, so its answer alone decides the result. Both kinds of template
 * share `LoadTemplate` and its time limit.
 */
#include "meta/cards/card_cache.h"

#include "engine/assets/asset_store.h"

namespace Kelvo::Lumora::Cards {

// The store holds no set's picture itself, and gives the one still held by a sprite to the next who asks.
Sprite CardCache::Find(const CardModel& card, CardSizeVariant variant) {
  return _assets->FindSprite(CardCollectionUtils::GetCardImageKey(card, variant));
}

Task<Sprite> CardCache::Fetch(CardModel card, CardSizeVariant variant) {
  return FetchSprite(CardCollectionUtils::GetCardImageKey(card, variant));
}

// The key is taken by value, since the coroutine reads it again after the download, when a
// caller's string could be gone.
Task<Sprite> CardCache::FetchSprite(std::string imageKey) {
  if (Sprite found = _assets->FindSprite(imageKey)) co_return found;
  if (!co_await Download(std::string(CardCollectionUtils::PictureSetOf(imageKey)))) co_return Sprite();
  co_return _assets->FindSprite(imageKey);
}

Task<bool> CardCache::Download(std::string set) {
  // A set that this build lacks is no failure of the host.
  if (set.empty() || !_assets->IsKnown(set)) co_return false;
  if (_assets->IsPresent(set)) co_return true;
  try {
    // The store shares one download of a file among all who ask, and starts a new one after a failure.
    co_await _assets->Download(set);
  } catch (const AssetError& error) {
    CardUtil::Log(fmt::format("{0} was not downloaded: {1}", set, error.what()), LogLevel::Warn);
    co_return false;
  }
  co_return true;
}

Task<> CardCache::DownloadCards(std::vector<CardModel> cards) {
  std::vector<Task<>> downloads;
  for (const CardModel& card : cards) {
    for (const auto variant : {CardSizeVariant::Default, CardSizeVariant::Size1024}) {
      // A download that ends in an `AssetError` gives an empty sprite, not an exception, so it
      // does not disturb the wait for the others.
      downloads.emplace_back(Fetch(card, variant));
    }
  }
  co_await WhenAll(std::move(downloads));
}

Sprite CardCache::FindBookCover(int bookId) {
  return _assets->FindSprite(CardCollectionUtils::GetBookCoverKey(bookId));
}

Task<Sprite> CardCache::LoadBookCover(int bookId) {
  if (Sprite found = FindBookCover(bookId)) co_return found;
  const Task<Sprite> fetch = FetchSprite(CardCollectionUtils::GetBookCoverKey(bookId));
  // Which of the two ends first is not looked at: the store is asked either way, so a cover that
  // arrives right at the limit still counts.
  co_await WhenAny(fetch, Delay(Timeout));
  Sprite cover = FindBookCover(bookId);
  if (!cover) CardUtil::Log(fmt::format("Book Sprite Not Found In Cache Book Id: {0}", bookId));
  co_return cover;
}

Task<bool> CardCache::LoadBookTemplate(std::string format, int bookId) {
  // A group's templates come with its covers, which they draw.
  return LoadTemplate(CardCollectionUtils::GetBookGroupKey(format, bookId),
                      {std::string(CardCollectionUtils::PictureSetOf(CardCollectionUtils::GetBookCoverKey(bookId)))});
}

Task<bool> CardCache::LoadStampFocusTemplate(int bookId) {
  // Any card number would do, since `PictureSetOf` cuts it off: book 16 needs the sets
  // "BookCloseSA/2" and "card/default/16".
  CardModel firstCard;
  firstCard.book = bookId;
  firstCard.number = 1;
  return LoadTemplate(CardCollectionUtils::GetStampFocusKey(bookId),
                      {std::string(CardCollectionUtils::PictureSetOf(CardCollectionUtils::GetBookCoverKey(bookId))),
                       std::string(CardCollectionUtils::PictureSetOf(
                           CardCollectionUtils::GetCardImageKey(firstCard, CardSizeVariant::Default)))});
}

Task<bool> CardCache::LoadTemplate(std::string key, std::vector<std::string> sets) {
  if (!_assets->IsKnown(key)) co_return false;
  std::vector<Task<>> downloads;
  for (const std::string& set : sets) downloads.emplace_back(Download(set));
  const Task<> all = WhenAll(std::move(downloads));
  // `all` is entry 0, so another index means that the delay ended first.
  if (co_await WhenAny(all, Delay(Timeout)) != 0) {
    CardUtil::Log(fmt::format("{0} did not load", key));
    co_return false;
  }
  // The list of `Task<>` drops the bool that `Download` returns, so a set that failed shows only
  // here.
  for (const std::string& set : sets) {
    if (!_assets->IsPresent(set)) {
      CardUtil::Log(fmt::format("{0} did not load", key));
      co_return false;
    }
  }
  co_return _assets->IsPresent(key);
}

}  // namespace Kelvo::Lumora::Cards

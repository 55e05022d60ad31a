#include "meta/cards/view/card_content_provider.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<CardViewContent> Registration;

std::string CacheKey(std::string_view key, CardSizeVariant variant) {
  return fmt::format("{0}{1}", key, variant == CardSizeVariant::Default ? "Default" : "Size1024");
}

void PlaceUnder(Node& content, Node& parent) {
  content.SetParent(parent, Keep::LocalPose);
  content.SetLocalPosition({0, 0});
  content.SetScale(1);
}

}  // namespace

void CardViewContent::SetCard(const CardModel& card, CardSizeVariant variant) {
  const Sprite picture = _cards->Find(card, variant);
  ShowPicture(picture);
  ++_request;
  if (!picture) FetchPicture(card, variant, _request).RunSilent();
}

void CardViewContent::ShowPicture(const Sprite& picture) {
  _isOffline = !picture;
  _picture->SetSprite(picture ? picture : _assets->GetSprite(OfflineCardSprite));
}

Task<> CardViewContent::FetchPicture(CardModel card, CardSizeVariant variant, int request) {
  const Task<Sprite> fetch = _cards->Fetch(std::move(card), variant);
  // A picture that comes later waits in the cache for the next time the card is shown.
  if (co_await WhenAny(fetch, Delay(Timeout)) != 0 || request != _request) co_return;
  const Sprite picture = fetch.Result();
  if (!picture) co_return;
  // The offline card stays until the card's own picture, on a page that no frame may have drawn yet, can be drawn
  // without holding a frame up: drawn at once, a trade's grid and an opened pack uploaded such a page in the frame.
  if (const Task<> ready = _pictures->Ready({picture.texture}); !ready.IsDone()) {
    co_await ready;
    if (request != _request) co_return;
  }
  ShowPicture(picture);
}

void CardViewContent::PrepareForReuse() {
  GetNode().SetAlpha(1);
  GetNode().SetActive(true);
}

void CardContentSlot::Show(ICardContentProvider& provider, const CardModel& card, CardSizeVariant variant,
                           Node& parent) {
  const std::string key = CardCollectionUtils::GetCardKey(card);
  if (_content && key == _key && variant == _variant && !_content->GetNode().IsDestroyed()) {
    // Its picture may have come since, or be asked for again.
    if (_content->IsOffline()) _content->SetCard(card, variant);
    return;
  }
  Release(provider);
  _content = provider.GetContent(card, variant, parent);
  _key = key;
  _variant = variant;
}

void CardContentSlot::Release(ICardContentProvider& provider) {
  if (!_content) return;
  provider.AddToCache(std::move(_key), _variant, std::move(_content));
  _content = nullptr;
  _key.clear();
}

void CardContentProvider::ClearCache() {
  _isKeeping = false;
  for (auto& [key, content] : _contents) content->GetNode().Destroy();
  _contents.clear();
  _keys.clear();
}

Ref<CardViewContent> CardContentProvider::GetContent(const CardModel& card, CardSizeVariant variant, Node& parent) {
  if (Ref<CardViewContent> kept = TryGetContent(CardCollectionUtils::GetCardKey(card), variant)) {
    PlaceUnder(kept->GetNode(), parent);
    // The same for a kept picture.
    if (kept->IsOffline()) kept->SetCard(card, variant);
    return kept;
  }
  Ref<CardViewContent> made = Instantiate<CardViewContent>(*this, "CardViewContent", parent);
  made->SetCard(card, variant);
  return made;
}

Ref<CardViewContent> CardContentProvider::TryGetContent(const std::string& key, CardSizeVariant variant) {
  const auto found = _contents.find(CacheKey(key, variant));
  if (found == _contents.end()) return nullptr;
  Ref<CardViewContent> content = std::move(found->second);
  _keys.remove(found->first);
  _contents.erase(found);
  // A picture whose node went with a closed scene is made again.
  if (content->GetNode().IsDestroyed()) return nullptr;
  content->PrepareForReuse();
  return content;
}

void CardContentProvider::AddToCache(std::string key, CardSizeVariant variant, Ref<CardViewContent> content) {
  if (!content || content->GetNode().IsDestroyed()) return;
  std::string cacheKey = CacheKey(key, variant);
  // One picture for each card and size.
  if (!_isKeeping || _contents.contains(cacheKey)) {
    content->GetNode().Destroy();
    return;
  }
  if (static_cast<int>(_contents.size()) >= _capacity && !_keys.empty()) {
    const auto oldest = _contents.find(_keys.front());
    if (oldest != _contents.end()) {
      oldest->second->GetNode().Destroy();
      _contents.erase(oldest);
    }
    _keys.pop_front();
  }
  content->GetNode().SetParent(Parking(), Keep::LocalPose);
  content->GetNode().SetActive(false);
  _keys.push_back(cacheKey);
  _contents.emplace(std::move(cacheKey), std::move(content));
}

Node& CardContentProvider::Parking() {
  if (!_parking) {
    _parking = _stage->AddRoot(GetScope(), "CardContentProvider");
    _parking->SetActive(false);
  }
  return *_parking;
}

}  // namespace Kelvo::Lumora::Cards

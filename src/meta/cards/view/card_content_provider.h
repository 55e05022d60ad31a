#pragma once

#include <list>
#include <map>
#include <string>

#include "engine/graphics/picture_gate.h"
#include "engine/view.h"
#include "kit/rewards/card_model.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"

namespace Kelvo::Engine {
class AssetStore;
class Stage;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Cards {

// A card's picture. A card view takes one from the provider and gives it back when it lets the card go.
class CardViewContent final : public Component {
 public:
  // What a card shows whose art this build lacks, such as one of a book that the server has added since.
  static constexpr char OfflineCardSprite[] = "card_missing";

  // A picture that the device lacks is downloaded: meanwhile, and if that fails or takes longer than `Timeout`, the
  // card shows the offline card; in a window until the picture has been decoded too.
  void SetCard(const CardModel& card, CardSizeVariant variant);
  static constexpr float Timeout = 5;
  // It shows the card without art.
  bool IsOffline() const { return _isOffline; }
  // Back to how the template made it, for the next view that takes it.
  void PrepareForReuse();

 private:
  void ShowPicture(const Sprite& picture);
  Task<> FetchPicture(CardModel card, CardSizeVariant variant, int request);

  Inject<AssetStore> _assets{this};
  Inject<CardCache> _cards{this};
  Inject<PictureGate> _pictures{this};
  Child<Image> _picture{this, "Picture"};
  bool _isOffline = false;
  // Counts the cards set, so that a picture that arrives for an earlier one is not shown.
  int _request = 0;
};

class ICardContentProvider {
 public:
  virtual ~ICardContentProvider() = default;

  // From now until the cache is cleared the pictures given back are kept, as while the collection is open; otherwise
  // each goes as it is given back, so that a pack opened over the town holds none of its cards' pictures after it.
  virtual void StartKeeping() = 0;
  // Destroys every picture kept, and keeps none until the next start; those handed out stay their holders'.
  virtual void ClearCache() = 0;
  // A kept picture of the card in that size, or a new one, under `parent` at its origin and full size. It belongs
  // to the caller until given back.
  virtual Ref<CardViewContent> GetContent(const CardModel& card, CardSizeVariant variant, Node& parent) = 0;
  virtual void AddToCache(std::string key, CardSizeVariant variant, Ref<CardViewContent> content) = 0;
};

// The picture that one card view holds: taken from the provider for the card shown, given back when the view shows
// another card or none.
class CardContentSlot {
 public:
  void Show(ICardContentProvider& provider, const CardModel& card, CardSizeVariant variant, Node& parent);
  void Release(ICardContentProvider& provider);
  bool IsOffline() const { return _content && _content->IsOffline(); }

 private:
  Ref<CardViewContent> _content;
  std::string _key;
  CardSizeVariant _variant = CardSizeVariant::Default;
};

// Keeps the pictures that card views give back, one for each card and size, so that moving between the shelf, the
// pages and the close-up makes no picture twice. At most `capacity` are kept; the one kept longest goes first.
class CardContentProvider final : public Object, public ICardContentProvider {
 public:
  static constexpr int DefaultCapacity = 50;

  explicit CardContentProvider(int capacity = DefaultCapacity) : _capacity(capacity) {}

  void StartKeeping() override { _isKeeping = true; }
  void ClearCache() override;
  Ref<CardViewContent> GetContent(const CardModel& card, CardSizeVariant variant, Node& parent) override;
  void AddToCache(std::string key, CardSizeVariant variant, Ref<CardViewContent> content) override;

  int CachedCount() const { return static_cast<int>(_contents.size()); }

 private:
  Ref<CardViewContent> TryGetContent(const std::string& key, CardSizeVariant variant);
  Node& Parking();

  Inject<Stage> _stage{this};
  Ref<Node> _parking;
  std::map<std::string, Ref<CardViewContent>> _contents;
  // Oldest first.
  std::list<std::string> _keys;
  int _capacity;
  bool _isKeeping = false;
};

}  // namespace Kelvo::Lumora::Cards

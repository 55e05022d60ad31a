#include "devtools/card_pack_animation_debugger.h"

#include "engine/runtime/runtime.h"

namespace Kelvo::Lumora::Devtools {
namespace {

constexpr int BookCount = 12;
constexpr int CardsInBook = 9;
// From the screen's top right, tilted, as from a reward's icon.
constexpr Vec2 StartScreenPosition{1000, 1300};
constexpr float StartRotation = -30;
constexpr float StartScale = 0.2f;

Cards::Rarity RarityOf(int number) {
  if (number <= 4) return Cards::Rarity::Common;
  if (number <= 6) return Cards::Rarity::Uncommon;
  return number <= 8 ? Cards::Rarity::Rare : Cards::Rarity::Epic;
}

}  // namespace

Task<> CardPackAnimationDebugger::DebugShow(int count) {
  Random& random = GetRandom();
  auto pack = std::make_shared<Shop::CardPackRewardModel>();
  // Types past the last one are drawn as the first.
  pack->packType = static_cast<Shop::CardPackType>(random.Range(1, 5));
  pack->cardAmount = count;
  for (int i = 0; i < count; ++i) {
    const int book = random.Range(1, BookCount + 1);
    const int number = random.Range(1, CardsInBook + 1);
    pack->cards.push_back({.id = (book - 1) * CardsInBook + number,
                           .amount = 1,
                           .book = book,
                           .number = number,
                           .isNew = random.Value() < 0.5f,
                           .rarity = RarityOf(number)});
  }
  const Vec2 start(StartScreenPosition.x - ScreenSize.x / 2, ScreenSize.y / 2 - StartScreenPosition.y);
  co_await _animation->Show(pack,
                            {.packs = {pack},
                             .startScreenPos = start,
                             .startRotation = StartRotation,
                             .startScale = StartScale,
                             .showOverlay = true},
                            MainScene::HeaderState::KeepPrevState);
}

}  // namespace Kelvo::Lumora::Devtools

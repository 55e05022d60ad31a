#include "devtools/card_pack_animation_debugger.h"

#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Devtools {
namespace {

constexpr int BookCount = 12;
constexpr int CardsInBook = 9;
constexpr int PackCount = 3;
// From the screen's top right, tilted, as from a reward's icon.
constexpr Vec2 StartScreenPosition{1000, 1300};
constexpr float StartRotation = -30;
constexpr float StartScale = 0.2f;
// A played book: as completed by its last card, with the rewards that its panel has room for.
constexpr int LastCardCount = 8;
constexpr std::size_t ShownRewards = 4;
constexpr int TestBookCoins = 100000;
constexpr int MaxBookPackCards = 8;

Cards::Rarity RarityOf(int number) {
  if (number <= 4) return Cards::Rarity::Common;
  if (number <= 6) return Cards::Rarity::Uncommon;
  return number <= 8 ? Cards::Rarity::Rare : Cards::Rarity::Epic;
}

}  // namespace

std::shared_ptr<Shop::CardPackRewardModel> CardPackAnimationDebugger::TestPack(int count) {
  Random& random = GetRandom();
  auto pack = std::make_shared<Shop::CardPackRewardModel>();
  pack->packType = static_cast<Shop::CardPackType>(
      random.Range(static_cast<int>(Shop::CardPackType::Classic), static_cast<int>(Shop::CardPackType::Jumbo) + 1));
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
  return pack;
}

Task<> CardPackAnimationDebugger::Play(std::shared_ptr<Shop::CardPackRewardModel> pack,
                                       Cards::CardPackAnimationData data) {
  data.startScreenPos = Vec2(StartScreenPosition.x - ScreenSize.x / 2, ScreenSize.y / 2 - StartScreenPosition.y);
  data.startRotation = StartRotation;
  data.startScale = StartScale;
  data.showOverlay = true;
  co_await _animation->Show(std::move(pack), std::move(data), MainScene::HeaderState::KeepPrevState);
}

Task<> CardPackAnimationDebugger::DebugShow(int count) {
  const auto pack = TestPack(count);
  co_await Play(pack, {.packs = {pack}});
}

Task<> CardPackAnimationDebugger::DebugShowThree() {
  Cards::CardPackAnimationData data;
  for (int i = 0; i < PackCount; ++i) data.packs.push_back(TestPack(GetRandom().Range(1, MaxPackCards + 1)));
  for (const auto& pack : data.packs) co_await Play(pack, data);
}

void CardPackAnimationDebugger::ShowBook(const Shop::RewardList& rewards, int id) {
  Cards::SetCompleteModel model{.id = id, .lastCardCount = LastCardCount, .totalCardCount = CardsInBook};
  model.rewards.assign(rewards.begin(),
                       rewards.begin() + static_cast<std::ptrdiff_t>(std::min(rewards.size(), ShownRewards)));
  KelvoLogger::Info("[CardPackAnimationDebugger] Debug: {0} with {1} rewards", id, model.rewards.size());
  _setComplete->Show(std::move(model), MainScene::HeaderState::KeepPrevState, 0).RunSilent();
}

void CardPackAnimationDebugger::DebugRandomComplete() {
  const int cards = GetRandom().Range(1, MaxBookPackCards + 1);
  const auto pack = TestPack(cards);
  ShowBook({Shop::RewardBaseModel::Coins(TestBookCoins), Shop::RewardBaseModel::CardPack(*pack)},
           GetRandom().Range(1, BookCount));
}

}  // namespace Kelvo::Lumora::Devtools

#include "devtools/card_reward_debugger.h"

#include "app/shop/model/random_reward_generator.h"
#include "devtools/card_pack_debugger.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using MainScene::HeaderState;

constexpr int PackCount = 3;
// Points of the screen from its bottom left, y up: the three packs come from high on its right, tilted, as from a
// reward's icon.
constexpr Vec2 ThreePacksFrom{1000, 1300};
constexpr float ThreePacksScale = 0.2f;
// A test book: completed by its last cards, from 1 to 5 of them.
constexpr int TestBookIds = 11;
constexpr int MostLastCards = 5;
constexpr int MaxBookPackCards = 8;
constexpr int TestBooksCount = 2;

Cards::SetCompleteModel TestBook(Random& random, Shop::RewardList rewards) {
  return {.id = random.Range(1, TestBookIds + 1),
          .lastCardCount = random.Range(1, MostLastCards + 1),
          .totalCardCount = CardPackDebugger::AlbumCardCount,
          .rewards = std::move(rewards)};
}

}  // namespace

int CardRewardDebugger::CardId(int book, int number) { return (book - 1) * CardPackDebugger::AlbumCardCount + number; }

Shop::CardPackType CardRewardDebugger::RandomPackType(Random& random) {
  return static_cast<Shop::CardPackType>(
      random.Range(static_cast<int>(Shop::CardPackType::Classic), static_cast<int>(Shop::CardPackType::Jumbo) + 1));
}

std::shared_ptr<Shop::CardPackRewardModel> CardRewardDebugger::GetStampPack(Random& random, int cardCount) {
  return GetStampPack(random, cardCount, RandomPackType(random));
}

std::shared_ptr<Shop::CardPackRewardModel> CardRewardDebugger::GetStampPack(Random& random, int cardCount,
                                                                            Shop::CardPackType packType) {
  auto pack =
      std::make_shared<Shop::CardPackRewardModel>(Shop::RandomRewardGenerator::GetPack(random, cardCount, packType));
  // The generator leaves a card's id to whoever names it; a test book's pack is granted, and a card of id 0 is none.
  for (Cards::CardModel& card : pack->cards) {
    card.id = CardId(card.book, card.number);
    card.amount = 1;
  }
  return pack;
}

Cards::Rarity CardRewardDebugger::GetRarity(int number) { return Shop::RandomRewardGenerator::GetRarity(number); }

std::vector<Cards::SetCompleteModel> CardRewardDebugger::GetSetCompleteModels(Random& random) {
  std::vector<Cards::SetCompleteModel> books;
  for (int i = 0; i < TestBooksCount; ++i) {
    // The book's place and progress are drawn before its pack's cards.
    Cards::SetCompleteModel book = TestBook(random, {});
    book.rewards = {Shop::RewardBaseModel::Coins(BookCoins),
                    Shop::RewardBaseModel::CardPack(*GetStampPack(random, random.Range(1, MaxBookPackCards + 1)))};
    books.push_back(std::move(book));
  }
  return books;
}

Cards::CardPackAnimationData CardRewardDebugger::FromHighRight() {
  return {.startScreenPos = Centred(ThreePacksFrom), .startRotation = StartRotation, .startScale = ThreePacksScale};
}

Task<> CardRewardDebugger::DebugMultiplePackOpen() {
  Cards::CardPackAnimationData data = FromHighRight();
  for (int i = 0; i < PackCount; ++i)
    data.packs.push_back(GetStampPack(GetRandom(), GetRandom().Range(1, MaxPackCards + 1)));
  co_await _controller->ShowRewardAnimations(std::move(data), HeaderState::Show, HeaderState::KeepPrevState);
}

Task<> CardRewardDebugger::DebugSingleBookComplete() {
  return Complete({TestBook(GetRandom(), {Shop::RewardBaseModel::Coins(BookCoins)})});
}

Task<> CardRewardDebugger::DebugDoubleBookComplete() { return Complete(GetSetCompleteModels(GetRandom())); }

// The collection's reward flow presents the queued books and pays them, as if a pack had just completed them.
Task<> CardRewardDebugger::Complete(std::vector<Cards::SetCompleteModel> books) {
  KelvoLogger::Info("[CardRewardDebugger] Completing {0} test books", books.size());
  _setCompleteModels = books;
  _controller->TestBookComplete(std::move(books));
  co_await _controller->ShowRewardAnimations({}, HeaderState::Show, HeaderState::KeepPrevState);
}

}  // namespace Kelvo::Lumora::Devtools

#include "devtools/card_pack_animation_debugger.h"

#include "app/shop/model/random_reward_generator.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/i_card_reward_controller.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using MainScene::HeaderState;

constexpr int CardsInBook = 9;
constexpr int PackCount = 3;
// Points of the screen from its bottom left, y up. A flown-in pack comes from a little above the screen's middle,
// small, as from a won reward.
constexpr Vec2 FlightSpawnPoint{500, 1300};
constexpr float FlightSpeed = 1;
constexpr float FlightScale = 0.35f;
// Three packs, and the driver's, come from high on the screen's right, tilted, as from a reward's icon.
constexpr Vec2 ThreePacksFrom{1000, 1300};
constexpr float ThreePacksScale = 0.2f;
constexpr float StartRotation = -30;
// A test book: completed by its last cards, from 1 to 5 of them.
constexpr int TestBookIds = 11;
constexpr int MostLastCards = 5;
constexpr int TestBookCoins = 100000;
constexpr int MaxBookPackCards = 8;
constexpr int TestBooksCount = 2;
// A book of the collection: as completed by its last card, with the rewards that its panel has room for.
constexpr int BookLastCardCount = 8;
constexpr std::size_t ShownRewards = 4;

// From the screen's bottom left to the centred space, y up as well, that the pack opening places in.
Vec2 Centred(Vec2 screen) { return screen - ScreenSize / 2.0f; }

}  // namespace

Shop::CardPackType CardPackAnimationDebugger::RandomPackType() {
  return static_cast<Shop::CardPackType>(GetRandom().Range(static_cast<int>(Shop::CardPackType::Classic),
                                                           static_cast<int>(Shop::CardPackType::Jumbo) + 1));
}

std::shared_ptr<Shop::CardPackRewardModel> CardPackAnimationDebugger::TestPack(int count) {
  return TestPack(count, RandomPackType());
}

std::shared_ptr<Shop::CardPackRewardModel> CardPackAnimationDebugger::TestPack(int count, Shop::CardPackType type) {
  auto pack =
      std::make_shared<Shop::CardPackRewardModel>(Shop::RandomRewardGenerator::GetPack(GetRandom(), count, type));
  // The generator leaves a card's id to whoever names it; a test book's pack is granted, and a card of id 0 is none.
  for (Cards::CardModel& card : pack->cards) {
    card.id = (card.book - 1) * CardsInBook + card.number;
    card.amount = 1;
  }
  return pack;
}

std::vector<Cards::SetCompleteModel> CardPackAnimationDebugger::TestBooks() {
  Random& random = GetRandom();
  std::vector<Cards::SetCompleteModel> books;
  for (int i = 0; i < TestBooksCount; ++i) {
    Cards::SetCompleteModel book{.id = random.Range(1, TestBookIds + 1),
                                 .lastCardCount = random.Range(1, MostLastCards + 1),
                                 .totalCardCount = CardsInBook};
    book.rewards = {Shop::RewardBaseModel::Coins(TestBookCoins),
                    Shop::RewardBaseModel::CardPack(*TestPack(random.Range(1, MaxBookPackCards + 1)))};
    books.push_back(std::move(book));
  }
  return books;
}

Task<> CardPackAnimationDebugger::DebugRandomShow(int cardCount, bool showHeader, float delay) {
  return DebugShowPackType(cardCount, RandomPackType(), showHeader, delay);
}

Task<> CardPackAnimationDebugger::DebugShowPackType(int cardCount, Shop::CardPackType packType, bool showHeader,
                                                    float delay) {
  co_await _claims->PlayParticleAnimation(
      {.reward = Shop::RewardBaseModel::CardPack(*TestPack(cardCount, packType)),
       .spawnPoint = Centred(FlightSpawnPoint),
       .speed = FlightSpeed,
       .setToModelValues = true,
       .isContextTown = false,
       .initialScale = FlightScale,
       .delay = delay,
       .duringAnimationHeaderState = showHeader ? HeaderState::Show : HeaderState::Hide});
}

Task<> CardPackAnimationDebugger::DebugShowPackTypeFrom(int cardCount, Shop::CardPackType packType, Vec2 from,
                                                        float startScale) {
  const auto pack = TestPack(cardCount, packType);
  co_await _cardRewards->ShowRewardAnimations(
      {.packs = {pack}, .startScreenPos = Centred(from), .startRotation = StartRotation, .startScale = startScale},
      HeaderState::Show, HeaderState::KeepPrevState);
}

Cards::CardPackAnimationData CardPackAnimationDebugger::FromHighRight() {
  return {.startScreenPos = Centred(ThreePacksFrom), .startRotation = StartRotation, .startScale = ThreePacksScale};
}

Task<> CardPackAnimationDebugger::DebugShow(int count) {
  Cards::CardPackAnimationData data = FromHighRight();
  const auto pack = TestPack(count);
  data.packs = {pack};
  co_await _animation->Show(pack, std::move(data), HeaderState::KeepPrevState);
}

Task<> CardPackAnimationDebugger::DebugShowThree() {
  Cards::CardPackAnimationData data = FromHighRight();
  for (int i = 0; i < PackCount; ++i) data.packs.push_back(TestPack(GetRandom().Range(1, MaxPackCards + 1)));
  co_await _cardRewards->ShowRewardAnimations(std::move(data), HeaderState::Show, HeaderState::KeepPrevState);
}

Task<> CardPackAnimationDebugger::Present(Cards::SetCompleteModel book) {
  KelvoLogger::Info("[CardPackAnimationDebugger] Debug: {0} with {1} rewards", book.id, book.rewards.size());
  return _setComplete->Show(std::move(book), HeaderState::KeepPrevState, 0);
}

Task<> CardPackAnimationDebugger::DebugRandomComplete() { return Present(std::move(TestBooks().front())); }

void CardPackAnimationDebugger::ShowBook(const Shop::RewardList& rewards, int id) {
  Cards::SetCompleteModel model{.id = id, .lastCardCount = BookLastCardCount, .totalCardCount = CardsInBook};
  model.rewards.assign(rewards.begin(),
                       rewards.begin() + static_cast<std::ptrdiff_t>(std::min(rewards.size(), ShownRewards)));
  Present(std::move(model)).RunSilent();
}

}  // namespace Kelvo::Lumora::Devtools

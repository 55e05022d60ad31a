/*
 * Builds test rewards with the static helpers of CardRewardDebugger and hands them to the
 * controllers that animate them. Packs take one of three ways: flown in by the claim controller,
 * opened from a point by the card reward controller, or opened directly by the pack animation.
 * Book completions all pass through Present, and AddCardToInventory alone uses the reward applier.
 */
#include "devtools/card_pack_debugger.h"

#include "app/player/i_player_reward_applier.h"
#include "devtools/card_reward_debugger.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/i_card_reward_controller.h"

namespace Kelvo::Lumora::Devtools {
namespace {

using MainScene::HeaderState;

// Points of the screen from its bottom left, y up. A flown-in pack comes from a little above the screen's middle,
// small, as from a won reward.
constexpr Vec2 FlightSpawnPoint{500, 1300};
constexpr float FlightSpeed = 1;
constexpr float FlightScale = 0.35f;
// A book of the collection: as completed by its last card, with the rewards that its panel has room for.
constexpr int BookLastCardCount = 8;
// A cap, not a requirement: shorter reward lists are shown whole.
constexpr std::size_t ShownRewards = 4;

}  // namespace

Task<> CardPackDebugger::DebugRandomShow(int cardCount, bool showHeader, float delay) {
  return DebugShowPackType(cardCount, CardRewardDebugger::RandomPackType(GetRandom()), showHeader, delay);
}

Task<> CardPackDebugger::DebugShowPackType(int cardCount, Shop::CardPackType packType, bool showHeader, float delay) {
  co_await _rewardClaimController->PlayParticleAnimation(
      {.reward = Shop::RewardBaseModel::CardPack(*CardRewardDebugger::GetStampPack(GetRandom(), cardCount, packType)),
       .spawnPoint = CardRewardDebugger::Centred(FlightSpawnPoint),
       .speed = FlightSpeed,
       .setToModelValues = true,
       .isContextTown = false,
       .initialScale = FlightScale,
       .delay = delay,
       .duringAnimationHeaderState = showHeader ? HeaderState::Show : HeaderState::Hide});
}

Task<> CardPackDebugger::DebugShowPackTypeFrom(int cardCount, Shop::CardPackType packType, Vec2 from,
                                               float startScale) {
  // The pack is drawn first and then shared with the animation data, without a flight before it
  // opens.
  const auto pack = CardRewardDebugger::GetStampPack(GetRandom(), cardCount, packType);
  co_await _cardRewardController->ShowRewardAnimations({.packs = {pack},
                                                        .startScreenPos = CardRewardDebugger::Centred(from),
                                                        .startRotation = CardRewardDebugger::StartRotation,
                                                        .startScale = startScale},
                                                       HeaderState::Show, HeaderState::KeepPrevState);
}

Task<> CardPackDebugger::DebugShow(int count) {
  Cards::CardPackAnimationData data = CardRewardDebugger::FromHighRight();
  // The same pack goes into the data and the call; a second draw would give other random cards.
  const auto pack = CardRewardDebugger::GetStampPack(GetRandom(), count);
  data.packs = {pack};
  co_await _animation->Show(pack, std::move(data), HeaderState::KeepPrevState);
}

Task<> CardPackDebugger::Present(Cards::SetCompleteModel book) {
  // Logged before the move below, which may leave the book without its rewards.
  KelvoLogger::Info("[CardPackDebugger] Debug: {0} with {1} rewards", book.id, book.rewards.size());
  return _setCompleteController->Show(std::move(book), HeaderState::KeepPrevState, 0);
}

Task<> CardPackDebugger::DebugRandomComplete() {
  // The list is a temporary, so its first book is moved out into Present's parameter; the second
  // is dropped.
  return Present(std::move(CardRewardDebugger::GetSetCompleteModels(GetRandom()).front()));
}

void CardPackDebugger::ShowBook(const Shop::RewardList& rewards, int id) {
  Cards::SetCompleteModel model{.id = id, .lastCardCount = BookLastCardCount, .totalCardCount = AlbumCardCount};
  // The smaller count keeps the end of the range inside the list: 6 rewards give the first 4, 2
  // give both, and none leave the book without rewards.
  model.rewards.assign(rewards.begin(),
                       rewards.begin() + static_cast<std::ptrdiff_t>(std::min(rewards.size(), ShownRewards)));
  // Not awaited, so the caller goes on while the completion is shown.
  Present(std::move(model)).RunSilent();
}

void CardPackDebugger::AddCardToInventory(int bookId, int cardNumber) {
  // Built by hand instead of drawn, so that it holds exactly the chosen card; only the pack's type
  // is random. Books and numbers count from 1: book 3, number 4 gets the id (3 - 1) * 9 + 4 = 22.
  Shop::CardPackRewardModel pack{.packType = CardRewardDebugger::RandomPackType(GetRandom()),
                                 .cards = {{.id = CardRewardDebugger::CardId(bookId, cardNumber),
                                            .amount = 1,
                                            .book = bookId,
                                            .number = cardNumber}},
                                 .cardAmount = 1};
  _playerRewardApplier->ApplyReward(Shop::RewardBaseModel::CardPack(std::move(pack)));
}

}  // namespace Kelvo::Lumora::Devtools

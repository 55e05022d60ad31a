/*
 * Turns completed books into one payment and a row of presentations. A show moves them from the
 * collection's unclaimed list into _completedSets, plays the packs, then takes the whole batch
 * out, pays it and presents it. The unpaid ids in the player's record decide what is paid, so
 * being shown and being paid are separate matters. PayOwedBooks runs on each BooksChanged and
 * settles, without a presentation, debts that no show is about to pay.
 */
#include "meta/cards/controller/card_reward_controller.h"

#include "app/player/i_player_reward_applier.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/i_set_complete_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/model/card_collection_model.h"

namespace Kelvo::Lumora::Cards {
namespace {

SetCompleteModel ToSetComplete(const CardBookModel& book) {
  return {.id = book.id,
          .lastCardCount = book.lastCardCount,
          .totalCardCount = book.totalCardCount,
          .rewards = book.rewards};
}

bool IsOwed(const Player::PlayerModel& player, int bookId) {
  return std::ranges::find(player.PlayerCard().UnpaidBooks(), bookId) != player.PlayerCard().UnpaidBooks().end();
}

}  // namespace

void CardRewardController::Initialize() {
  _collection->BooksChanged.Subscribe(this, &CardRewardController::PayOwedBooks);
}

Task<> CardRewardController::ShowRewardAnimations(CardPackAnimationData data,
                                                  MainScene::HeaderState duringAnimationState,
                                                  MainScene::HeaderState postHeaderState) {
  // A count and not a flag, because shows can overlap: when one of two ends, 1 remains and
  // PayOwedBooks still holds back. It is raised before the first wait, so it covers the reload of
  // the books too.
  ++_runningShows;
  const Finally done([this] { --_runningShows; });
  CheckSetComplete();
  co_await ShowCardPackOpenAnimation(std::move(data), duringAnimationState);
  co_await ShowSetCompleteAnimation(postHeaderState);
}

void CardRewardController::TestBookComplete(std::vector<SetCompleteModel> sets) {
  std::ranges::move(sets, std::back_inserter(_testSets));
}

void CardRewardController::CheckSetComplete() {
  // A reference may point into the collection's own list, so the books are converted first and the
  // list is reset last.
  const auto& books = _collection->UnclaimedCompletedBooks();
  KelvoLogger::Info("[CardRewardController] CheckSetComplete {0}", books.size());
  std::vector<SetCompleteModel> sets;
  for (const auto& book : books) sets.push_back(ToSetComplete(*book));
  if (sets.empty()) return;
  _analytics->LogSetComplete(sets);
  for (size_t i = 0; i < sets.size(); ++i) {
    KelvoLogger::Info("[CardRewardController] Set Complete{0}:  {1}", i, sets[i].ToString());
  }
  // Moving empties the models in sets, so the analytics and the log must come before it.
  std::ranges::move(sets, std::back_inserter(_completedSets));
  _collection->ResetUnclaimedBooks();
}

Task<> CardRewardController::ShowCardPackOpenAnimation(CardPackAnimationData data,
                                                       MainScene::HeaderState duringAnimationState) {
  // The device's copy already holds the packs.
  co_await _project->FetchBooks(true);
  // Without a main scene the packs are not shown, but the caller goes on and still pays the books.
  if (!_packOpening) co_return;
  const Ref<ICardPackOpenAnimationController> opening(_packOpening.Get());
  for (const auto& pack : data.packs) {
    if (pack) co_await opening->Show(pack, data, duringAnimationState);
  }
}

Task<> CardRewardController::ShowSetCompleteAnimation(MainScene::HeaderState postHeaderState) {
  KelvoLogger::Info("[CardRewardController] Start Showing Set Complete Animation");
  // Both lists are emptied before the first wait below, so books that arrive during a presentation
  // are kept for the next show.
  const std::vector<SetCompleteModel> tests = std::exchange(_testSets, {});
  const std::vector<SetCompleteModel> sets = std::exchange(_completedSets, {});
  // Paid before anything is shown and whether or not a presenter exists: a presentation cut short
  // costs the player no rewards.
  ApplyBookCompleteRewards(sets, tests);
  if (_setComplete) {
    const Ref<ISetCompleteController> presenter(_setComplete.Get());
    std::vector<SetCompleteModel> shown = tests;
    shown.insert(shown.end(), sets.begin(), sets.end());
    for (const auto& set : shown) {
      KelvoLogger::Info("[CardRewardController] Show {0} Complete Animation", set.ToString());
      co_await presenter->Show(set, postHeaderState, 0);
    }
  }
  if (_header) _header->UpdateAll();
}

void CardRewardController::ApplyBookCompleteRewards(const std::vector<SetCompleteModel>& sets,
                                                    const std::vector<SetCompleteModel>& testSets) {
  Shop::RewardList rewards;
  bool paysAny = !testSets.empty();
  for (const auto& set : testSets) rewards.insert(rewards.end(), set.rewards.begin(), set.rewards.end());
  for (const auto& set : sets) {
    // Paid already, by this run or an earlier one.
    if (!IsOwed(*_player, set.id)) continue;
    KelvoLogger::Info("Completed Booked: {0}. Applying player rewards", set.ToString());
    _player->PlayerCard().RemoveUnpaidBook(set.id);
    paysAny = true;
    rewards.insert(rewards.end(), set.rewards.begin(), set.rewards.end());
  }
  // One commit pays the books and clears their debt.
  if (paysAny) _rewardApplier->ApplyRewardsList(rewards);
}

void CardRewardController::PayOwedBooks() {
  // A presentation under way pays its own books when they are shown.
  if (_runningShows > 0 || !_completedSets.empty()) return;
  // Gathered first and paid after the loop, because paying removes ids from the very list being
  // walked.
  std::vector<SetCompleteModel> owed;
  for (const int bookId : _player->PlayerCard().UnpaidBooks()) {
    // Those of a pack not yet opened are paid when it has been.
    const auto& pending = _collection->UnclaimedCompletedBooks();
    // With 2, 4 and 7 owed, 4 still unclaimed and 7 not found in the collection, only 2 is paid
    // now. The others stay owed and are looked at again on the next BooksChanged.
    if (std::ranges::find(pending, bookId, &CardBookModel::id) != pending.end()) continue;
    if (const auto book = _collection->GetModelById(bookId); book && book->IsCompleted()) {
      owed.push_back(ToSetComplete(*book));
    }
  }
  if (owed.empty()) return;
  KelvoLogger::Info("[CardRewardController] Paying {0} books completed earlier", owed.size());
  ApplyBookCompleteRewards(owed);
  if (_header) _header->UpdateAll();
}

}  // namespace Kelvo::Lumora::Cards

/*
 * Pages through a fixed table of reward lists in one reused reward view. The two arrows step
 * _shown round the table, and ShowList builds that row's rewards, lays them out and writes the
 * row's number.
 */
#include "devtools/endless_offer_reward_debug_view.h"

#include "engine/scene/templates.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/offers/view/endless1_popup.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<EndlessOfferRewardDebugView> Registration;

using Shop::RewardBaseModel;

constexpr int64_t Coins = 100;
constexpr std::chrono::minutes InfiniteLife{50};
constexpr int64_t BoosterAmount = 50;
constexpr BoosterType BoosterOrder[] = {BoosterType::Undo, BoosterType::Shuffle, BoosterType::MagicWand,
                                        BoosterType::ExtraSlot, BoosterType::TileReturn};

struct RewardList {
  bool coins;
  bool life;
  int boosters;
};

// The array has the size of ListCount: a row too many does not compile, while a row too few leaves
// an empty list at the end.
constexpr RewardList Lists[EndlessOfferRewardDebugView::ListCount] = {
    {true, false, 0}, {false, true, 0},  {true, true, 0},   {true, true, 1},   {true, true, 2},   {true, true, 3},
    {true, true, 4},  {true, true, 5},   {true, false, 1},  {true, false, 2},  {true, false, 3},  {true, false, 4},
    {false, true, 5}, {false, false, 1}, {false, false, 2}, {false, false, 3}, {false, false, 4}, {false, false, 5},
};

// The boosters are the first ones of BoosterOrder, so a row may ask for five at most. {true, true,
// 2} gives coins, the infinite life, Undo and Shuffle.
Shop::RewardList Build(const RewardList& list) {
  Shop::RewardList rewards;
  if (list.coins) rewards.push_back(RewardBaseModel::Coins(Coins));
  if (list.life) rewards.push_back(RewardBaseModel::InfiniteLife(InfiniteLife));
  for (int index = 0; index < list.boosters; ++index) {
    rewards.push_back(RewardBaseModel::Boosters(BoosterOrder[index], BoosterAmount));
  }
  return rewards;
}

}  // namespace

void EndlessOfferRewardDebugView::OnAwake() {
  // ListCount is added so that the step back from 0 gives 17 % 18 = 17, not -1.
  _previous->Clicked.Subscribe(this, [this] { ShowList((_shown + ListCount - 1) % ListCount); });
  _next->Clicked.Subscribe(this, [this] { ShowList((_shown + 1) % ListCount); });
  _close->Clicked.Subscribe(this, [this] { Dismiss().RunSilent(); });
  ShowList(0);
}

// `index` has to be from 0 to 17, while the label counts from 1: 4 reads "5 / 18".
void EndlessOfferRewardDebugView::ShowList(int index) {
  _shown = index;
  _view->PrepareForReuse();
  _view->SetRewards(Build(Lists[index]));
  _number->SetText(fmt::format("{0} / {1}", index + 1, ListCount));
}

}  // namespace Kelvo::Lumora::Devtools

#include "meta/cards/controller/late_card_pack_opener.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_item.h"
#include "kit/popups/flow_task.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/i_card_reward_controller.h"

namespace Kelvo::Lumora::Cards {

void LateCardPackOpener::Initialize() {
  _queue->OnContextChanged.Subscribe(this, [this](const std::string&, const std::string&) { TryEnqueue(); });
}

void LateCardPackOpener::Open(const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.cardPack && !reward.cardPack->cards.empty()) _waiting.push_back(reward.cardPack);
  }
  TryEnqueue();
}

void LateCardPackOpener::TryEnqueue() {
  if (_waiting.empty()) return;
  const std::string context = _queue->CurrentContextType();
  if (context != App::QueueContexts::Town && context != App::QueueContexts::CardCollection) return;
  // Still waiting where the player was, such as the collection just left: the packs follow the player. A running show
  // is left alone and takes the packs that came meanwhile at its end.
  if (_item && !_item->IsCompleted() && _item->ContextType() != context) _queue->TryRemove(_item);
  if (_item && !_item->IsCompleted()) return;
  KelvoLogger::Info("[LateCardPackOpener] {0} packs wait in {1}", _waiting.size(), context);
  _item = _queue->Enqueue(context, App::PebblemoorQueueItemType::CardCollection,
                          Make<App::FlowTask>("LateCardPackTask", [this] { return ShowWaitingPacks(); }));
}

Task<> LateCardPackOpener::ShowWaitingPacks() {
  using enum MainScene::HeaderState;
  while (!_waiting.empty()) {
    CardPackAnimationData data{.packs = std::exchange(_waiting, {})};
    co_await _cardRewards->ShowRewardAnimations(std::move(data), KeepPrevState, KeepPrevState);
  }
}

}  // namespace Kelvo::Lumora::Cards

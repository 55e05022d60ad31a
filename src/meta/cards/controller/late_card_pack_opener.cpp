#include "meta/cards/controller/late_card_pack_opener.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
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
  if (_waiting.empty() || (_task && !_task->IsCompleted())) return;
  const std::string context = _queue->CurrentContextType();
  if (context != App::QueueContexts::Town && context != App::QueueContexts::CardCollection) return;
  KelvoLogger::Info("[LateCardPackOpener] {0} packs wait in {1}", _waiting.size(), context);
  _task = Make<App::FlowTask>("LateCardPackTask", [this] { return ShowWaitingPacks(); });
  _queue->Enqueue(context, App::PebblemoorQueueItemType::CardCollection, _task);
}

Task<> LateCardPackOpener::ShowWaitingPacks() {
  CardPackAnimationData data{.packs = std::exchange(_waiting, {})};
  using enum MainScene::HeaderState;
  co_await _cardRewards->ShowRewardAnimations(std::move(data), KeepPrevState, KeepPrevState);
}

}  // namespace Kelvo::Lumora::Cards

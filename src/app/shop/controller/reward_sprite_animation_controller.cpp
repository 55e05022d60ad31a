/*
 * Both entry points wrap their call to the player in a function, and `Play` runs it at once or
 * hands it to the action queue.
 */
#include "app/shop/controller/reward_sprite_animation_controller.h"

#include "kit/popups/flow_task.h"
#include "kit/popups/queue_contexts.h"

namespace Kelvo::Lumora::Shop {

Task<> RewardSpriteAnimationController::AutoPlay(RewardList rewards, bool runInCurrentQueue, float delay,
                                                 int layerSortingOrder, bool setToModelValues, bool isTownContext) {
  // Captures the arguments by copy, since a queued animation may start after this call has
  // returned.
  return Play(runInCurrentQueue, [=, this] {
    return _player->AutoPlay(rewards, delay, layerSortingOrder, setToModelValues, isTownContext);
  });
}

Task<> RewardSpriteAnimationController::AutoPlayParticlesOnly(RewardList rewards, bool runInCurrentQueue,
                                                              bool setToModelValues, bool isTownContext) {
  return Play(runInCurrentQueue,
              [=, this] { return _player->AutoPlayParticlesOnly(rewards, setToModelValues, isTownContext); });
}

// Takes the function by value: the coroutine keeps its own, which outlives the caller's temporary
// lambda.
Task<> RewardSpriteAnimationController::Play(bool runInCurrentQueue, std::function<Task<>()> animation) {
  if (!runInCurrentQueue) co_return co_await animation();
  const auto task = Make<App::FlowTask>("RewardSpriteAnimationTask", std::move(animation));
  _queue->AddToFirst(task);
  co_await task->GetAwaiter();
}

}  // namespace Kelvo::Lumora::Shop

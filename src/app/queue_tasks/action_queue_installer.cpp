/*
 * Binds the action queue, its priority order and its contexts into a scope. The order is read from
 * a text asset, and the contexts are added by a hook on the queue's creation, so nobody has to add
 * them separately.
 */
#include "app/queue_tasks/action_queue_installer.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "foundation/queue/queue_controller.h"
#include "kit/popups/queue_contexts.h"

namespace Kelvo::Lumora::App {
namespace {

class QuarrymarkQueuePriorityMapping final : public Object, public IQueuePriorityMapping {
 public:
  // The order of the JSON array becomes the order of the list. Each entry must name a
  // PebblemoorQueueItemType, and malformed JSON throws.
  std::vector<QueueItemType> Items() const override {
    std::vector<QueueItemType> items;
    for (const auto& name : nlohmann::json::parse(_assets->LoadText("QueuePriorities"))) {
      items.emplace_back(ParseEnum<PebblemoorQueueItemType>(name.get<std::string>()).value());
    }
    return items;
  }

 private:
  Inject<AssetStore> _assets{this};
};

void AddContexts(QueueController& queue) {
  using namespace QueueContexts;
  for (const char* name : {Town, TownBuild, Game, CarRace, TownComplete, Leaderboard, CardCollection, Duel, Journey}) {
    // The contexts hold plain pointers to the resolver and the queue, so both have to outlive
    // them.
    queue.AddContext(queue.Make<QueueContext>(name, &queue.GetScope().Resolve<IQueuePriorityResolver>(), &queue));
  }
}

}  // namespace

void InstallActionQueue(Scope& scope) {
  scope.Bind<QuarrymarkQueuePriorityMapping, IQueuePriorityMapping>();
  scope.Bind<QueuePriorityResolver, IQueuePriorityResolver>();
  scope.Bind<QueueController, IQueueController>().Eager().OnCreated<QueueController>(AddContexts);
}

}  // namespace Kelvo::Lumora::App

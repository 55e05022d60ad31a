#pragma once

#include "engine/core.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}
namespace Kelvo::Lumora::MainScene {
class LevelLoadingController;
}
namespace Kelvo::Lumora::Shop {
class IPurchaseItemFetcher;
}

namespace Kelvo::Lumora::App {

class ProjectController;

// The soft restart: releases the root scene with all that lies in it, so that start-up runs again in this process.
class RestartAppFromRootTask final : public Object {
 public:
  // Does nothing during start-up or another restart.
  void Execute();

 private:
  Task<> Restart();

  Inject<ProjectController> _project{this};
  Inject<IQueueController> _queue{this};
  Inject<Shop::IPurchaseItemFetcher> _shopCatalogue{this};
  Lazy<LiveEvents::IPMEventController> _liveEvents{this};
  Lazy<MainScene::LevelLoadingController> _loading{this};
};

}  // namespace Kelvo::Lumora::App

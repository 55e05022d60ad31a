#pragma once

#include <functional>

#include "foundation/queue/queue_task.h"

namespace Kelvo::Lumora::App {

// Starts a flow in its turn, and holds the action queue until that has ended.
class FlowTask final : public QueueTask {
 public:
  FlowTask(std::string name, std::function<Task<>()> flow) : _flow(std::move(flow)) { itemName = std::move(name); }

 private:
  Task<> Execute() override {
    co_await _flow();
    Complete();
  }

  std::function<Task<>()> _flow;
};

}  // namespace Kelvo::Lumora::App

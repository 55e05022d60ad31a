#include "engine/runtime/worker_pool.h"

namespace Kelvo::Engine {
namespace {

constexpr size_t ThreadCount = 2;

}  // namespace

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(_mutex);
    _isStopping = true;
  }
  _changed.notify_all();
  for (std::thread& thread : _threads) thread.join();
}

Task<> WorkerPool::Run(std::function<void()> work) {
  while (_threads.size() < ThreadCount) _threads.emplace_back(&WorkerPool::Work, this);
  Job& job = *_jobs.emplace_back(std::make_unique<Job>(Job{.work = std::move(work)}));
  {
    const std::lock_guard lock(_mutex);
    _waiting.push_back(&job);
    ++_unfinished;
  }
  _changed.notify_all();
  return job.completion.GetTask();
}

void WorkerPool::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _unfinished == 0; });
}

void WorkerPool::Deliver() {
  if (_jobs.empty()) return;
  std::vector<std::unique_ptr<Job>> finished;
  {
    const std::lock_guard lock(_mutex);
    for (auto& job : _jobs) {
      if (job->isFinished) finished.push_back(std::move(job));
    }
  }
  std::erase(_jobs, nullptr);
  for (const auto& job : finished) {
    if (job->failure) job->completion.Fail(job->failure);
    job->completion.Resolve();
  }
}

void WorkerPool::Work() {
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _isStopping || !_waiting.empty(); });
    if (_waiting.empty()) return;
    Job& job = *_waiting.front();
    _waiting.pop_front();

    lock.unlock();
    try {
      job.work();
    } catch (...) {
      job.failure = std::current_exception();
    }
    lock.lock();

    job.isFinished = true;
    --_unfinished;
    _changed.notify_all();
  }
}

}  // namespace Kelvo::Engine

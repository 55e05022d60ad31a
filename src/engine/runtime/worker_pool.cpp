#include "engine/runtime/worker_pool.h"

#include "engine/runtime/beside_the_game.h"

namespace Kelvo::Engine {
namespace {

constexpr size_t ThreadCount = 2;

}  // namespace

// Each thread ends once it finds no job waiting, so that every job handed in is done.
WorkerPool::~WorkerPool() {
  _handedIn.Add(_threads.size());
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
  _handedIn.Add();
  return job.completion.GetTask();
}

void WorkerPool::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  _finished.wait(lock, [this] { return _unfinished == 0; });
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

// A job is counted once it waits, so a thread that takes a count finds one waiting, until the threads are stopped.
void WorkerPool::Work() {
  RunBesideTheGame();
  while (true) {
    _handedIn.Take();
    std::unique_lock lock(_mutex);
    if (_waiting.empty()) return;
    Job& job = *_waiting.front();
    _waiting.pop_front();

    lock.unlock();
    try {
      const PaceBesideTheGame working(PaceBesideTheGame::For::Work);
      job.work();
    } catch (...) {
      job.failure = std::current_exception();
    }
    lock.lock();

    job.isFinished = true;
    if (--_unfinished == 0) _finished.notify_all();
  }
}

}  // namespace Kelvo::Engine

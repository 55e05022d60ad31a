#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/runtime/task.h"
#include "engine/runtime/wake_count.h"

namespace Kelvo::Engine {

// The threads behind `Object::RunInBackground`. They start with the first job.
class WorkerPool {
 public:
  // Finishes the jobs that were handed in.
  ~WorkerPool();

  Task<> Run(std::function<void()> work);
  // Blocks until no job is left, for runs that must repeat exactly.
  void WaitUntilIdle();
  // Ends the tasks of the finished jobs, in the order in which they were handed in.
  void Deliver();
  // Whether a job is still to end its task.
  bool IsBusy() const { return !_jobs.empty(); }

 private:
  struct Job {
    std::function<void()> work;
    std::exception_ptr failure;
    bool isFinished = false;
    // Touched by the main thread only.
    Completion<> completion;
  };

  void Work();

  std::vector<std::unique_ptr<Job>> _jobs;
  std::vector<std::thread> _threads;

  std::mutex _mutex;
  // A job handed in wakes one thread, and handing it in never waits for one.
  WakeCount _handedIn;
  std::condition_variable _finished;
  std::deque<Job*> _waiting;
  int _unfinished = 0;
};

}  // namespace Kelvo::Engine

#pragma once
// A fixed set of worker threads draining one FIFO queue. The host keeps two: the worker
// pool for asynchronous commands and the blocking pool for long file work and transcription.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvh::host {

class ThreadPool {
 public:
  ThreadPool(std::string name, std::size_t threads);
  ~ThreadPool();  // finishes queued jobs, then joins
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // A job that throws is caught and logged; the pool keeps running.
  void post(std::function<void()> job);
  std::size_t size() const { return threads_.size(); }

 private:
  void work();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tvh::host

/*
 * post() appends a job under the mutex and wakes one worker; each worker loops in work(), taking
 * the front job under that mutex but running it unlocked, so jobs can overlap and may post more.
 */
#include "thread_pool.h"

#include <exception>
#include <iostream>

namespace tvh::host {

ThreadPool::ThreadPool(std::string name, std::size_t threads) : name_(std::move(name)) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker cannot find the predicate false and then sleep through the
    // notify.
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void ThreadPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  cv_.notify_one();
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // The predicate is tested before the first sleep too, so a job posted while every worker was
      // busy is still found.
      cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and drained
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      std::cerr << "[host] " << name_ << " job failed: " << e.what() << "\n";
    } catch (...) {
      std::cerr << "[host] " << name_ << " job failed\n";
    }
  }
}

}  // namespace tvh::host

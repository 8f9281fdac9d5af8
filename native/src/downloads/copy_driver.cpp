/*
 * Connects the registry, the blocking pool and the copy loop. A start or resume first registers
 * the run, which marks it running, and then drive posts a job that calls copy_chunks. Its result
 * goes to a RunSettlement, which updates or removes the registration under the state's mutex and
 * then answers through the callback. The job owns the settlement, so even a job that is dropped
 * unrun releases its slot.
 */
#include "copy_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <mutex>

#include "download_registry.h"

namespace tvh::downloads {
namespace fs = std::filesystem;

namespace {

// Settles one run exactly once. If the job is destroyed without having settled (it threw
// past every handler or was discarded unrun), the destructor settles it as an abnormal end,
// so the page gets an answer and the running slot is not lost.
class RunSettlement {
 public:
  RunSettlement(std::shared_ptr<DownloadManagerState> state, std::string id, CopyArgs args,
                OutcomeCallback done)
      : state_(std::move(state)),
        id_(std::move(id)),
        args_(std::move(args)),
        done_(std::move(done)) {}
  RunSettlement(const RunSettlement&) = delete;
  RunSettlement& operator=(const RunSettlement&) = delete;
  ~RunSettlement() {
    if (done_) settle(make_error(std::string(kAbnormalEndPrefix) + "the copy job was discarded"));
  }

  void settle(Result<CopyEnd> result) {
    if (!done_) return;
    // The callback is moved out and the member cleared before the call, because a moved-from
    // std::function is not guaranteed to be empty; a second settle or the destructor then finds
    // nothing to do.
    auto done = std::move(done_);
    done_ = nullptr;
    // outcome_of has returned and released the mutex by the time the callback runs, so the
    // callback may use the registry without deadlocking.
    done(outcome_of(std::move(result)));
  }

 private:
  DownloadOutcome outcome(CopyExit status, std::uint64_t bytes, fs::path path) const {
    return DownloadOutcome{status, std::move(path), bytes, args_.total_bytes};
  }

  Result<DownloadOutcome> outcome_of(Result<CopyEnd> result) {
    std::lock_guard lock(state_->mutex);
    // Looked up afresh under the lock; when the id is gone, the outcome is still reported and the
    // map is left alone.
    auto it = state_->downloads.find(id_);
    const bool registered = it != state_->downloads.end();
    if (!result) {
      // Both a failure with a text and an abnormal end free the running slot; the part file
      // stays for a later start or resume.
      if (registered) it->second.running = false;
      return std::move(result).take_error();
    }
    switch (result->exit) {
      case CopyExit::completed:
        if (registered) state_->downloads.erase(it);
        return outcome(CopyExit::completed, args_.total_bytes, result->final_path);
      case CopyExit::paused:
        // A cancel can arrive after the loop has left for a pause but before this lock is taken.
        // cancel_download still sees `running` then and only sets the flag, so the removal has to
        // happen here.
        if (registered && it->second.copy.cancel->load()) {
          ::unlink(args_.part_path.c_str());
          state_->downloads.erase(it);
          return outcome(CopyExit::cancelled, 0, args_.final_path);
        }
        if (registered) it->second.running = false;
        // The byte count is read from the part file's length, the same value the next run will use
        // as its offset.
        return outcome(CopyExit::paused, part_size(), args_.final_path);
      case CopyExit::cancelled:
        if (registered) state_->downloads.erase(it);
        ::unlink(args_.part_path.c_str());
        return outcome(CopyExit::cancelled, 0, args_.final_path);
    }
    return outcome(CopyExit::completed, args_.total_bytes, result->final_path);
  }

  std::uint64_t part_size() const {
    struct stat st {};
    if (::stat(args_.part_path.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::shared_ptr<DownloadManagerState> state_;
  std::string id_;
  CopyArgs args_;
  OutcomeCallback done_;
};

}  // namespace

void drive(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state, std::string id,
           CopyArgs args, CopyServices services, OutcomeCallback done) {
  // The id and args are copied here because the job takes the originals; both copies of args share
  // the same pause and cancel flags.
  auto settlement = std::make_shared<RunSettlement>(std::move(state), id, args, std::move(done));
  // `app` is captured by reference, so it must outlive the posted job.
  app.blocking().post([&app, settlement, id = std::move(id), args = std::move(args),
                       services = std::move(services)] {
    // A placeholder that the copy or one of the handlers replaces before settling.
    Result<CopyEnd> result = make_error("");
    try {
      result = copy_chunks(app, id, args, services);
    } catch (const std::exception& e) {
      result = make_error(std::string(kAbnormalEndPrefix) + e.what());
    } catch (...) {
      result = make_error(std::string(kAbnormalEndPrefix) + "unknown failure");
    }
    settlement->settle(std::move(result));
  });
}

void start_download(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state,
                    std::string id, std::string_view source_path, std::string_view dest_path,
                    CopyServices services, OutcomeCallback done) {
  // Once this succeeds the slot is taken, and only the settlement made in drive gives it back.
  auto args = begin(*state, source_path, dest_path, id);
  if (!args) {
    done(std::move(args).take_error());
    return;
  }
  drive(app, std::move(state), std::move(id), std::move(*args), std::move(services),
        std::move(done));
}

void resume_download(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state,
                     std::string id, CopyServices services, OutcomeCallback done) {
  // On refusal no settlement exists, so the callback is called here, on the caller's thread.
  auto args = begin_resume(*state, id);
  if (!args) {
    done(std::move(args).take_error());
    return;
  }
  drive(app, std::move(state), std::move(id), std::move(*args), std::move(services),
        std::move(done));
}

}  // namespace tvh::downloads

/*
 * Spreads numbered jobs over forked child processes and gathers their results as bytes in job
 * order. The parent forks the workers, which draw job numbers from one counter in shared memory
 * and send each result, preceded by its number, down a pipe of their own. The parent polls the
 * pipes, puts each record at its number's place, and reaps the children once all pipes have
 * closed. The counter must exist before the first fork, and a failure in a worker reaches the
 * caller only as a short count or a bad exit status.
 */
#include "tools/factory_bank/workers.h"

#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace factory_bank {

namespace {

using job_fn = std::function<void(size_t, void*)>;

// The number of the next job to hand out, in memory the workers share.
class shared_counter {
public:
  shared_counter() {
    // An atomic that fell back on a lock would use one private to each process, and two workers
    // could take the same number.
    static_assert(std::atomic<size_t>::is_always_lock_free, "the counter is shared between processes");
    void* memory =
        mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
      throw std::runtime_error("no memory to share with the workers");
    next_ = new (memory) std::atomic<size_t>(0);
  }
  ~shared_counter() { munmap(next_, sizeof(std::atomic<size_t>)); }
  shared_counter(const shared_counter&) = delete;
  shared_counter& operator=(const shared_counter&) = delete;
  // Numbers run on past the job count; a worker stops at the first one out of range. Relaxed order
  // is enough because results travel through the pipes, not through this memory.
  size_t take() { return next_->fetch_add(1, std::memory_order_relaxed); }

private:
  std::atomic<size_t>* next_;
};

// A pipe may accept only part of a record, so this goes on from where the last write stopped.
bool write_all(int fd, const unsigned char* bytes, size_t n) {
  while (n > 0) {
    const ssize_t written = write(fd, bytes, n);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    bytes += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

// A worker: takes jobs until none are left and writes each one's number and result to `fd`.
[[noreturn]] void work(int fd, shared_counter& counter, size_t count, size_t result_size, const job_fn& job) {
  std::vector<unsigned char> record(sizeof(uint64_t) + result_size);
  int status = 0;
  try {
    for (size_t i = counter.take(); i < count && status == 0; i = counter.take()) {
      const uint64_t index = i;
      std::memcpy(record.data(), &index, sizeof(index));
      job(i, record.data() + sizeof(index));
      status = write_all(fd, record.data(), record.size()) ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "factory bank worker: %s\n", e.what());
    status = 1;
  } catch (...) {
    status = 1;
  }
  std::fflush(stderr);
  // _exit skips the destructors and exit handlers inherited from the parent, and flushes no stdio
  // buffers, hence the flush before it.
  _exit(status);
}

struct worker_t {
  pid_t pid;
  int fd;                            // the read end of the worker's pipe, -1 once it has closed
  std::vector<unsigned char> pending; // bytes of a record not yet whole
};

// Reads the workers' records into `results` until every pipe has closed; returns the jobs received.
size_t collect(std::vector<worker_t>& workers, size_t result_size, std::vector<unsigned char>& results) {
  const size_t record_size = sizeof(uint64_t) + result_size, count = results.size() / result_size;
  std::vector<bool> received(count, false);
  size_t received_count = 0, open = workers.size();
  unsigned char chunk[1 << 16];
  while (open > 0) {
    std::vector<pollfd> fds;
    // Closed workers keep their entry with fd -1, which poll ignores, so fds[k] always belongs to
    // workers[k].
    for (const worker_t& w : workers)
      fds.push_back({w.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("waiting for the workers failed");
    }
    for (size_t k = 0; k < workers.size(); ++k) {
      worker_t& w = workers[k];
      if (w.fd < 0 || fds[k].revents == 0)
        continue;
      const ssize_t n = read(w.fd, chunk, sizeof(chunk));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        --open;
        continue;
      }
      w.pending.insert(w.pending.end(), chunk, chunk + n);
      size_t used = 0;
      // Reads do not respect record bounds. With 100-byte results a record is 108 bytes: a full
      // 65536-byte chunk gives 606 records, and the 88 bytes left wait for the next read.
      for (; w.pending.size() - used >= record_size; used += record_size) {
        uint64_t index;
        std::memcpy(&index, w.pending.data() + used, sizeof(index));
        // Checked before the copy, since the number sets where in `results` it lands; refusing
        // repeats also makes the returned count one of distinct jobs.
        if (index >= count || received[index])
          throw std::runtime_error("a worker sent a result nobody asked for");
        std::memcpy(results.data() + index * result_size, w.pending.data() + used + sizeof(index), result_size);
        received[index] = true;
        ++received_count;
      }
      w.pending.erase(w.pending.begin(), w.pending.begin() + static_cast<std::ptrdiff_t>(used));
    }
  }
  return received_count;
}

} // namespace

size_t available_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0)
    return static_cast<size_t>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

std::vector<unsigned char> run_jobs(size_t count, size_t result_size, size_t workers, const job_fn& job) {
  std::vector<unsigned char> results(count * result_size);
  workers = std::min(workers, count);
  // No fork here, so an exception from the job reaches the caller unchanged; a count of 0 returns
  // an empty vector.
  if (workers <= 1) {
    for (size_t i = 0; i < count; ++i)
      job(i, results.data() + i * result_size);
    return results;
  }
  shared_counter counter;
  std::vector<worker_t> started;
  // Output still buffered here would otherwise be written again by every worker.
  std::fflush(nullptr);
  for (size_t k = 0; k < workers; ++k) {
    int fds[2];
    // Workers already started carry on alone: the shared counter still hands them every job.
    if (pipe(fds) != 0)
      break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (const worker_t& w : started)
        close(w.fd);
      work(fds[1], counter, count, result_size, job);
    }
    // The parent's copy of the write end must go before the next fork; while any process holds it,
    // the pipe never reports its end and collect would wait forever.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    started.push_back({pid, fds[0], {}});
  }
  if (started.empty())
    throw std::runtime_error("could not start a worker process");
  std::string failure;
  try {
    if (collect(started, result_size, results) != count)
      failure = "a worker ended before its jobs were done";
  } catch (const std::exception& e) {
    failure = e.what();
    for (const worker_t& w : started) {
      if (w.fd >= 0)
        close(w.fd);
      // Without this the wait below could last until a worker's current job ends.
      kill(w.pid, SIGKILL);
    }
  }
  for (const worker_t& w : started) {
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      failure = "a worker failed";
  }
  if (!failure.empty())
    throw std::runtime_error(failure);
  return results;
}

} // namespace factory_bank

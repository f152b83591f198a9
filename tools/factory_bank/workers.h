#pragma once
// The bank's renders side by side, one child process per worker. Threads will not do: the engine
// draws from the one random pool of its process (patch/dsp_random.h), which every render seeds as
// it starts, so renders on threads would take each other's words. A forked worker has a pool of its
// own, and each of its renders gives the samples it gives alone, whichever jobs came before.
//
// Jobs are handed out one at a time as workers come free (a pad's render takes many times a drum's);
// each result comes back as its bytes, so results are records without pointers into the worker.
// A job must not report through the test framework: a worker's reports die with it.

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace factory_bank {

// The CPUs this process may run on.
size_t available_cpus();

// Calls job(i, result) for i in 0..count-1 in up to `workers` child processes (here, in order, for
// one worker or one job) and returns the results, result_size bytes each, in job order. Throws
// std::runtime_error when a job throws or a worker ends without its results.
std::vector<unsigned char> run_jobs(size_t count, size_t result_size, size_t workers,
                                    const std::function<void(size_t, void*)>& job);

// The results of job(0) .. job(count - 1), a record each.
template <class result_t, class job_t>
std::vector<result_t> run_in_workers(size_t count, job_t job, size_t workers = available_cpus()) {
  static_assert(std::is_trivially_copyable_v<result_t>, "results travel between processes as bytes");
  const std::vector<unsigned char> bytes =
      run_jobs(count, sizeof(result_t), workers, [&](size_t i, void* out) {
        const result_t result = job(i);
        std::memcpy(out, &result, sizeof(result_t));
      });
  std::vector<result_t> results(count);
  if (count > 0)
    std::memcpy(static_cast<void*>(results.data()), bytes.data(), bytes.size());
  return results;
}

} // namespace factory_bank

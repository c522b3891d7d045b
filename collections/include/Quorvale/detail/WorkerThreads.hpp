#pragma once
// What the parallel operators need of the platform's threads.

#include <cstdint>
#include <string>

namespace Quorvale::detail {

// "Quorvale Parallel Job Thread #<index>": the name of a parallel operator's worker.
std::string worker_thread_name(int32_t index);

// Names the calling thread, cut to the length the platform accepts (15 bytes on Linux).
void set_current_thread_name(const std::string& name);

// The number of workers a count below 1 stands for: one per processor, at least one.
int32_t default_worker_count();

} // namespace Quorvale::detail

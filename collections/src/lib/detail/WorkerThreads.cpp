#include "Quorvale/detail/WorkerThreads.hpp"

#include <glib.h>
#include <pthread.h>

#include <algorithm>
#include <limits>

namespace Quorvale::detail {

namespace {

// The kernel keeps 16 bytes of a thread's name, the terminator included; a longer name
// is refused, not cut.
constexpr size_t platform_name_length = 15;

} // namespace

std::string worker_thread_name(int32_t index)
{
    return "Quorvale Parallel Job Thread #" + std::to_string(index);
}

void set_current_thread_name(const std::string& name)
{
    pthread_setname_np(pthread_self(), name.substr(0, platform_name_length).c_str());
}

int32_t default_worker_count()
{
    guint processors = std::max(g_get_num_processors(), 1u);
    return static_cast<int32_t>(std::min<guint>(processors, std::numeric_limits<int32_t>::max()));
}

} // namespace Quorvale::detail

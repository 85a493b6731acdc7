/*
    What a benchmark measures besides Google Benchmark's own clock: the CPU
    time of the calling thread (other load on a shared machine bends it less
    than the wall clock), the process's resident memory and the heap in use.
*/

#ifndef ZVK_BENCH_PROCESSMEASURES_H
#define ZVK_BENCH_PROCESSMEASURES_H

#include <chrono>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace ProcessMeasures
{
/// A std::chrono clock over this thread's CPU time.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
    }
};

/// Resident memory of the process in MiB.
inline double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Heap memory in use in MiB.
inline double heapInUseMiB()
{
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}
}

#endif

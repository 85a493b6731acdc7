/*
    What a benchmark measures besides Google Benchmark's own clock: the CPU
    time of the calling thread (other load on a shared machine bends it less
    than the wall clock), the process's resident memory, its peak since a
    reset, and the heap in use.
*/

#ifndef ZVK_BENCH_PROCESSMEASURES_H
#define ZVK_BENCH_PROCESSMEASURES_H

#include <chrono>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>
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

/// A size of /proc/self/status, such as "VmHWM:", in KiB.
inline long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    return 0;
}

/// Peak resident size since the last resetPeak(), in KiB.
inline long peakKiB()
{
    return statusKiB("VmHWM:");
}

/// Resident size now, in KiB.
inline long residentKiB()
{
    return statusKiB("VmRSS:");
}

/// Starts a new peak, so that each run reports its own.
inline void resetPeak()
{
    // Hand freed memory back first, or an earlier run's heap would count.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
}

#endif

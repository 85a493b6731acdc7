/*
    The peak resident size of the process (Linux), reset before a run so
    that each benchmark reports its own.
*/

#ifndef ZVK_BENCH_PEAKMEMORY_H
#define ZVK_BENCH_PEAKMEMORY_H

#include <fstream>
#include <malloc.h>
#include <string>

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

/// Peak resident size since the last reset, in KiB.
inline long peakKiB()
{
    return statusKiB("VmHWM:");
}

/// Resident size now, in KiB.
inline long residentKiB()
{
    return statusKiB("VmRSS:");
}

inline void resetPeak()
{
    // Hand freed memory back first, or an earlier run's heap would count.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

#endif

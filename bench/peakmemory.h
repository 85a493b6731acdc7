/*
    The peak resident size of the process (Linux), reset before a run so
    that each benchmark reports its own.
*/

#ifndef ZVK_BENCH_PEAKMEMORY_H
#define ZVK_BENCH_PEAKMEMORY_H

#include <fstream>
#include <malloc.h>
#include <string>

/// Peak resident size since the last reset, in KiB.
inline long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmHWM:") == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

inline void resetPeak()
{
    // Hand freed memory back first, or an earlier run's heap would count.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

#endif

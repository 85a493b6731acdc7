/*
    Prints Google Benchmark's usual console table and keeps each benchmark's
    time per iteration, so that a program can print ratios to a baseline
    measured in the same run.
*/

#ifndef ZVK_BENCH_TIMECOLLECTOR_H
#define ZVK_BENCH_TIMECOLLECTOR_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class TimeCollector : public benchmark::ConsoleReporter
{
public:
    enum class Clock { Cpu, Real };

    explicit TimeCollector(Clock clock = Clock::Cpu)
        : m_clock(clock)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double inUnit = m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                perIteration[run.benchmark_name()] = inUnit;
                seconds[run.benchmark_name()] = inUnit / benchmark::GetTimeUnitMultiplier(run.time_unit);
                collect(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Time per iteration in the benchmark's own time unit.
    std::map<std::string, double> perIteration;
    /// Time per iteration in seconds.
    std::map<std::string, double> seconds;

protected:
    /// For collectors that keep more of a run, such as its counters.
    virtual void collect(const Run &)
    {
    }

private:
    Clock m_clock;
};

/// Runs the registered benchmarks, with the options of the command line,
/// into @p reporter; false when the command line holds unknown options.
inline bool runBenchmarks(int &argc, char **argv, benchmark::BenchmarkReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return false;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

#endif

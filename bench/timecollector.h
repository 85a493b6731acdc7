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
#include <vector>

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

/**
 * Keeps, per benchmark, the median of its repetitions (or its one run) in
 * seconds, under the name without the suffixes Google Benchmark adds
 * ("/iterations:", "/repeats:", "/real_time", "_median"), with its counters.
 */
class MedianCollector : public benchmark::ConsoleReporter
{
public:
    using Clock = TimeCollector::Clock;

    explicit MedianCollector(Clock clock = Clock::Cpu)
        : m_clock(clock)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if ((median || single) && !run.error_occurred) {
                std::string name = run.benchmark_name();
                for (const char *suffix : {"/iterations:", "/repeats:", "/real_time", "_median"}) {
                    const auto at = name.find(suffix);
                    if (at != std::string::npos) {
                        name.erase(at);
                    }
                }
                const double inUnit = m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                seconds[name] = inUnit / benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto &counter : run.counters) {
                    counters[name][counter.first] = counter.second;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The median in seconds; 0 for a benchmark that did not run.
    double at(const std::string &name) const
    {
        const auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    }

    /// A counter of the median run; 0 when there is none.
    double counter(const std::string &name, const std::string &key) const
    {
        const auto it = counters.find(name);
        return it == counters.end() || !it->second.count(key) ? 0.0 : double(it->second.at(key));
    }

    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;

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

/*
    Prints Google Benchmark's usual console table and keeps each benchmark's
    time per iteration, so that a program can print ratios to a baseline
    measured in the same run. With repetitions (in the code or through
    --benchmark_repetitions) the time kept is the median of the repetitions:
    on a shared machine one slow repetition must not decide a figure.
*/

#ifndef ZVK_BENCH_TIMECOLLECTOR_H
#define ZVK_BENCH_TIMECOLLECTOR_H

#include <benchmark/benchmark.h>

#include <algorithm>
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
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) {
                m_samples[name].push_back(inUnit(run));
                keep(run, median(m_samples[name]));
                collect(run);
            } else if (run.aggregate_name == "median" && m_samples.find(name) == m_samples.end()) {
                // Only the aggregates are reported: the library's median.
                keep(run, inUnit(run));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Time per iteration in the benchmark's own time unit, by full name
    /// (e.g. "add/100/iterations:1/repeats:3/manual_time").
    std::map<std::string, double> perIteration;
    /// Time per iteration in seconds, by full name.
    std::map<std::string, double> seconds;
    /// Time per iteration in seconds, by function and arguments only
    /// (e.g. "add/100").
    std::map<std::string, double> secondsByArgs;

    /// secondsByArgs of @p name, 0 when it did not run.
    double secondsOf(const std::string &name) const
    {
        const auto it = secondsByArgs.find(name);
        return it == secondsByArgs.end() ? 0.0 : it->second;
    }

    static double median(std::vector<double> values)
    {
        if (values.empty()) {
            return 0.0;
        }
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

protected:
    /// For collectors that keep more of a run, such as its counters.
    virtual void collect(const Run &)
    {
    }

private:
    double inUnit(const Run &run) const
    {
        return m_clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    }

    void keep(const Run &run, double value)
    {
        const std::string name = run.run_name.str();
        const double inSeconds = value / benchmark::GetTimeUnitMultiplier(run.time_unit);
        perIteration[name] = value;
        seconds[name] = inSeconds;
        std::string shortName = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            shortName += '/' + run.run_name.args;
        }
        secondsByArgs[shortName] = inSeconds;
    }

    Clock m_clock;
    std::map<std::string, std::vector<double>> m_samples;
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

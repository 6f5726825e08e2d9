#pragma once
// The console reporter of the benchmarks that also keeps each benchmark's
// median elapsed and processor times (milliseconds, as the benchmarks are
// registered) and whether any run failed, for the limits checked after
// the runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;     // elapsed time
    std::map<std::string, double> cpumedians;  // processor time
    bool errors = false;
    // The median elapsed time of a benchmark, 0 when it was not measured.
    double median(const std::string& name) const {
        auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpumedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace benchsupport

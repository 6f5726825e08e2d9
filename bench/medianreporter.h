#pragma once
// The console reporter of the benchmarks that also keeps each benchmark's
// median elapsed and processor times (milliseconds, as the benchmarks are
// registered) and whether any run failed, for the limits checked after
// the runs. A benchmark registered with an argument is kept under its
// name, "/" and the argument ("BM_Sort/1000").
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "processormodel.h"

namespace benchsupport {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;     // elapsed time
    std::map<std::string, double> cpumedians;  // processor time
    bool errors = false;
    // The median elapsed time of a benchmark, 0 when it was not measured.
    double median(const std::string& name) const { return find(medians, name); }
    // The median processor time of a benchmark, 0 when it was not measured.
    double cpu(const std::string& name) const { return find(cpumedians, name); }
    // The processor the figures come from, before them.
    bool ReportContext(const Context& context) override {
        printprocessor();
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
                medians[name] = run.GetAdjustedRealTime();
                cpumedians[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double find(const std::map<std::string, double>& times, const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }
};

}  // namespace benchsupport

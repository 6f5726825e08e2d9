#pragma once
// Starts a benchmark program with the repetitions of its benchmarks run in
// a random interleaved order, so that both sides of a ratio meet the same
// load on the machine rather than one side a quiet minute and the other a
// busy one. A flag given on the command line still wins.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchsupport {

inline void initialize(int* argc, char*** argv) {
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), interleave.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    benchmark::Initialize(argc, *argv);
}

}  // namespace benchsupport

#pragma once
// The processor a benchmark ran on, printed before its figures: a time
// means little without it.
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace benchsupport {

inline std::string processormodel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown processor";
}

inline void printprocessor() {
    std::printf("processor: %s, %u threads\n", processormodel().c_str(), std::thread::hardware_concurrency());
}

}  // namespace benchsupport

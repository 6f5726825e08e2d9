#pragma once
// The standard output of a shell command, for tests that read files back
// with outside tools (pdftotext, pdfinfo, ezdxf).
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string commandoutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace testsupport

// Draws the chart drawing of every bend type into the folder named on the
// command line, replacing the drawings there. The drawings are made on a
// throwaway data root, so that the user's installation plays no part.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "cad/bars/bendblocks.h"
#include "platform/files/paths.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bendblocks <folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = fs::absolute(argv[1]);
    std::string scratch = (fs::temp_directory_path() / "bendblocksXXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::perror("bendblocks: no scratch folder");
        return 1;
    }
    int status = 0;
    try {
        fs::create_directories(out);
        for (const auto& entry : fs::directory_iterator(out))
            if (entry.path().extension() == ".DXF") fs::remove(entry.path());
        fs::create_directories(fs::path(scratch) / "C");
        platform::setroot(scratch);
        const auto written = cad::makebendblocks(out.string());
        std::printf("%zu bend-type drawings written to %s\n", written.size(), out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bendblocks: %s\n", e.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}

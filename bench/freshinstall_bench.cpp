// A new site's first start lays down its installation (hundreds of files)
// before the first window shows, which takes half a second on a root that
// is already there: the whole first window must come within a second, so
// the installation may take at most 0.4 s. The time a user waits here is
// the disk's flushing more than the processor's work, so this one ceiling
// holds elapsed time: the median of five installations, each on a fresh
// root, release build. The processor time and the fastest run are printed
// beside it.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "mediantime.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "quietui.h"
#include "processormodel.h"

namespace {

constexpr int runs = 5;
constexpr double limitms = 400;

}  // namespace

int main() {
    benchsupport::printprocessor();
    benchsupport::QuietUI ui;
    platform::setui(&ui);
    std::vector<double> elapsed, processor;
    std::size_t files = 0;
    for (int i = 0; i < runs; ++i) {
        std::string root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/C");
        app::resetstate();
        const benchsupport::Mediantimes once =
            benchsupport::mediantimes([] { if (!app::ensuredefaultinstallation()) std::abort(); }, 1);
        elapsed.push_back(once.elapsed);
        processor.push_back(once.processor);
        files = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file()) ++files;
        std::filesystem::remove_all(root);
    }
    std::sort(elapsed.begin(), elapsed.end());
    std::sort(processor.begin(), processor.end());
    const double median = elapsed[runs / 2] * 1000;
    const bool within = median <= limitms;
    std::printf("a new installation, %zu files: %.1f ms elapsed (fastest %.1f ms), %.1f ms of processor time\n", files,
                median, elapsed.front() * 1000, processor[runs / 2] * 1000);
    std::printf("a new installation: %.1f ms elapsed (limit %g ms)%s\n", median, limitms, within ? "" : "  TOO SLOW");
    platform::setui(nullptr);
    return within ? 0 : 1;
}

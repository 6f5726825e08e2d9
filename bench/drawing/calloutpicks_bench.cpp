// The lines behind a window selection of every callout entity of a
// release: 10,000 bar lines under 2,000 call numbers with 20,000 drawing
// extras records (and a drawn item per call number), then a release ten
// times smaller, in one run. The large case may take at most 20 times the
// small one (comparing every picked handle with every record shows as
// about 65 times) and at most 20 ms, which a user waits on after a window
// selection. Times are medians of five.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "cad/sidefiles/drawnitems.h"
#include "mediantime.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int runs = 5;

std::string hexhandle(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", 0x100 + n);
    return text;
}

struct Release {
    std::vector<datafiles::Barline> lines;
    std::vector<std::string> extras, drawnitems;
    std::vector<std::string> picked;  // every entity's handle, as the window gives them
};

// lines bar lines, five to a call number, ten entities to a call number.
Release makerelease(int lines) {
    Release r;
    const int callnos = lines / 5, entities = callnos * 10;
    r.lines.resize(static_cast<std::size_t>(lines) + 1);
    for (int i = 1; i <= lines; ++i) r.lines[static_cast<std::size_t>(i)].callno = static_cast<int16_t>((i - 1) % callnos + 1);
    r.extras.resize(1);
    for (int e = 0; e < entities; ++e) {
        cad::Extrasrecord x;
        x.handle = hexhandle(e);
        x.extraline = e % callnos + 1;
        r.extras.push_back(cad::packextras(x));
        // Picked handles come back in lower case as often as not.
        std::string h = hexhandle(e);
        if (e % 2) for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.picked.push_back(h);
    }
    r.drawnitems.resize(1);
    for (int c = 1; c <= callnos; ++c) {
        cad::Drawnitemrecord d;
        d.handle1 = hexhandle(c * 10 - 10);
        r.drawnitems.push_back(cad::packdrawnitem(d));
    }
    return r;
}

benchsupport::Mediantimes resolve(const Release& r) {
    std::vector<int32_t> found;
    auto& cad = app::state().cad;
    cad.extras = r.extras;
    cad.drawnitems = r.drawnitems;
    const auto times = benchsupport::mediantimes(
        [&] { found = cad::linesofcallnumbers(r.lines, cad::callnumbersofhandles(r.picked)); }, runs);
    // Every line is behind some picked callout.
    if (found.size() != r.lines.size()) std::abort();
    return times;
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    const Release small = makerelease(1000), large = makerelease(10000);
    const benchsupport::Mediantimes s = resolve(small), l = resolve(large);
    std::printf("1,000 lines, 200 call numbers, 2,000 extras:     %8.3f ms of processor time, %8.3f ms elapsed\n",
                s.processor * 1000, s.elapsed * 1000);
    std::printf("10,000 lines, 2,000 call numbers, 20,000 extras: %8.3f ms of processor time, %8.3f ms elapsed\n",
                l.processor * 1000, l.elapsed * 1000);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("the large release against the small one", l.processor * 1000, s.processor * 1000, 20);
    // 2.6 to 4.3 ms, busy or under a full load of other programs; 44 to 81 ms
    // with every picked handle compared with every record.
    verdicts.ceiling("the large release", l.processor * 1000, l.elapsed * 1000, 20);
    return verdicts.exitcode();
}

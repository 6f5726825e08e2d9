// The drawing engine on a release drawing's load: 100,000 entities (lines,
// LW polylines with bulges and widths, texts, circles, leaders; half of
// them carrying the program's extended data). Saving through the whole-
// file writer must be at least 10 times as fast as ezdxf's saveas of the
// same entities (ezdxf first reads our file, untimed); reading the file
// into the model at least 5 times as fast as ezdxf.readfile and within one
// second. On that drawing 10,000 handle lookups and one window selection
// take at most 50 ms, and so do 10,000 rounds of adding a line, crossing
// it with a closed 100-vertex polyline and deleting it. Times are medians
// of five runs (release build); the program fails when a bound is missed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "mediantime.h"

using namespace platform;

namespace {

constexpr int entitycount = 100000;

double seconds(const std::function<void()>& work) { return benchsupport::medianseconds(work, 5); }

void fill(Document& d) {
    d.RegisterApp("DorozAZU");
    for (int i = 0; i < entitycount; ++i) {
        double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
        Entity* e = nullptr;
        switch (i % 5) {
        case 0: e = d.AddLine({x, y, 0}, {x + 7.25, y + 3.5, 0}); break;
        case 1:
            e = d.AddLightWeightPolyline({{x, y, 0, 0.414, 0.25, 0.25}, {x + 5, y, 0, 0, 0.25, 0.5},
                                          {x + 5, y + 4, 0, -0.2, 0.5, 0.25}, {x, y + 4, 0, 0, 0, 0}},
                                         i % 2 == 0);
            break;
        case 2: e = d.AddText("#5 @ 12\" C/C " + std::to_string(i), {x, y, 0}, 2.5); break;
        case 3: e = d.AddCircle({x + 2, y + 2, 0}, 1.5); break;
        case 4: e = d.AddLeader({{x, y, 0}, {x + 3, y + 3, 0}, {x + 6, y + 3, 0}}, 0.18); break;
        }
        if (i % 2 == 0) e->SetXData("DorozAZU", {std::to_string(i / 2 + 1)});
    }
}

double python(const std::string& script, const std::string& file) {
    std::string path = std::filesystem::temp_directory_path().string() + "/zorva-drawing-bench.py";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    std::string command = "/usr/bin/python3 " + path + " '" + file + "'";
    double t = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &t) != 1) t = -1;
        pclose(pipe);
    }
    std::remove(path.c_str());
    return t;
}

bool check(const char* what, bool ok) {
    std::printf("%-62s %s\n", what, ok ? "ok" : "OVER THE LIMIT");
    return ok;
}

}  // namespace

int main() {
    std::string folder = std::filesystem::temp_directory_path().string() + "/zorva97-drawbench-XXXXXX";
    if (!::mkdtemp(folder.data())) return 2;
    std::string file = folder + "/release.dxf";

    Document doc;
    fill(doc);
    double save = seconds([&] { doc.save(file); });
    double read = seconds([&] {
        auto back = Document::open(file);
        if (back->entitycount() != static_cast<std::size_t>(entitycount)) std::abort();
    });

    const char* ezsave = R"PY(
import sys, time, ezdxf
doc = ezdxf.readfile(sys.argv[1])
times = []
for i in range(3):
    t = time.perf_counter(); doc.saveas(sys.argv[1] + ".ez.dxf"); times.append(time.perf_counter() - t)
print(sorted(times)[1])
)PY";
    const char* ezread = R"PY(
import sys, time, ezdxf
times = []
for i in range(3):
    t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); times.append(time.perf_counter() - t)
print(sorted(times)[1])
)PY";
    double ezsavetime = python(ezsave, file);
    double ezreadtime = python(ezread, file);

    auto back = Document::open(file);
    std::vector<std::string> handles;
    auto all = back->modelspace();
    for (int i = 0; i < 10000; ++i) handles.push_back(all[static_cast<std::size_t>(i * 7919 % entitycount)]->handle());
    auto& set = back->AddSelectionSet("SX");
    std::size_t found = 0;
    double lookups = seconds([&] {
        found = 0;
        for (const auto& h : handles) found += back->HandleToObject(h) != nullptr;
        set.Clear();
        set.Select(SelectionSet::Window, {100, 100, 0}, {400, 400, 0});
    });

    std::vector<Vertex> ring;
    for (int k = 0; k < 100; ++k)
        ring.push_back({50 + 40 * std::cos(k * 2 * 3.141592653589793 / 100), 50 + 40 * std::sin(k * 2 * 3.141592653589793 / 100)});
    Entity* outline = back->AddLightWeightPolyline(ring, true);
    std::size_t crossings = 0;
    double rounds = seconds([&] {
        crossings = 0;
        for (int i = 0; i < 10000; ++i) {
            Entity* l = back->AddLine({0, static_cast<double>(i % 100), 0}, {100, static_cast<double>(i % 97), 0});
            crossings += l->IntersectWith(*outline, 0).size();
            l->Delete();
        }
    });

    std::printf("entities %d, file %.1f MB\n", entitycount, std::filesystem::file_size(file) / 1e6);
    std::printf("save       %8.1f ms   ezdxf saveas   %8.1f ms   (%.1fx)\n", save * 1e3, ezsavetime * 1e3,
                ezsavetime / save);
    std::printf("read       %8.1f ms   ezdxf readfile %8.1f ms   (%.1fx)\n", read * 1e3, ezreadtime * 1e3,
                ezreadtime / read);
    std::printf("10,000 lookups and a window selection (%zu found, %d selected): %.2f ms\n", found, set.Count(),
                lookups * 1e3);
    std::printf("10,000 add, cross and delete rounds (%zu crossings): %.2f ms\n", crossings, rounds * 1e3);

    bool ok = true;
    ok &= check("save at least 10x faster than ezdxf", ezsavetime > 0 && ezsavetime >= 10 * save);
    ok &= check("read at least 5x faster than ezdxf", ezreadtime > 0 && ezreadtime >= 5 * read);
    ok &= check("read within 1 s", read <= 1.0);
    ok &= check("lookups and window selection within 50 ms", lookups <= 0.050 && found == 10000);
    ok &= check("add, cross and delete rounds within 50 ms", rounds <= 0.050 && crossings > 0);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok ? 0 : 1;
}

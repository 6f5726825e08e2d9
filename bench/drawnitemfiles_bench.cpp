// The drawn-items (.DEC) and drawing-extras (.DEE) files of a release with
// 10,000 call numbers, beside its 10,000-line bar list (.DET) in the same
// run: packing and unpacking the side files' records in memory against
// encoding and decoding the bar lines, and writing and reading both side
// files (every save and autosave writes them). Prints every figure
// (medians of five repetitions). Packing or unpacking the 10,000 records
// must take at most 10 ms and writing or reading both side files at most
// 100 ms, so a save never waits on them; the bar list's own figures are
// printed beside them. The program fails when one is over or was not
// measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/state.h"
#include "cad/drawnitemfiles.h"
#include "cad/drawnitems.h"
#include "datafiles/barlistfiles.h"
#include "datafiles/records.h"
#include "platform/paths.h"
#include "medianreporter.h"

namespace {

// A single fixture, built once, makes the sample records, fills the application's state with them
// packed and writes the three files under a temporary root. The benchmarks take their input from
// that fixture and that state, so it has to exist before they run. A reporter then gathers medians
// by benchmark name, and main looks them up, compares the side files' figures with the limits
// below and turns the outcome into the exit code.
constexpr int count = 10000;
constexpr double filelimitms = 100.0;
constexpr double memorylimitms = 10.0;
// The release number put into the state and also the key for the bar list's path and its reading,
// so one constant keeps all three in step.
const std::string name = "123456-001";

// Numbers derived from n make the records differ. The handles come out as decimal text, since
// std::to_string knows nothing of the hexadecimal base: for n = 1 handle1 is "4097" and handle2
// "36865", with the drawn point at 10, 5 and the text at 11, 6.
cad::Drawnitemrecord drawnitemfor(int n) {
    cad::Drawnitemrecord r;
    r.drawnstate = {1, 2, 3, static_cast<int16_t>(n % 3)};
    r.drawnvalues = {0.0, 45.0, 0.0, 120.5 + n, 88.25 + n};
    r.handle1 = std::to_string(0x1000 + n);
    r.calloutdrawn = 1;
    r.drawnx = 10.0 * n;
    r.drawny = 5.0 * n;
    r.drawnformat = cad::detailingcalloutstate;
    r.drawntext = "12 #5 x 20'-6\" @ 12\" EW";
    r.handle2 = std::to_string(0x9000 + n);
    r.textx = r.drawnx + 1;
    r.texty = r.drawny + 1;
    r.handles = "A1 B2 C3";
    return r;
}

cad::Extrasrecord extrasfor(int n) {
    cad::Extrasrecord r;
    r.handle = std::to_string(0x5000 + n);
    r.extraline = n;
    r.extratext = static_cast<int16_t>(n % 2);
    return r;
}

// Two index bases meet here: lines is counted from 1 with slot 0 left blank, while detrecords,
// drawn and extras are counted from 0, so the record made for n = 1 sits at drawn[0].
struct Setup {
    std::string root;
    std::string detpath, decpath, deepath;
    std::vector<datafiles::Barline> lines;
    std::vector<std::string> detrecords;
    std::vector<cad::Drawnitemrecord> drawn;
    std::vector<cad::Extrasrecord> extras;

    Setup() {
        // mkdtemp overwrites the XXXXXX in place, so root holds the real folder name from here on
        // and can be handed to setroot.
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        auto& st = app::state();
        st.settings.datadrive = "B:";
        st.core.cadedition = true;
        st.core.currentjob.Jobnumber = "123456";
        st.core.currentrelease.Releasenumber = name;
        lines.resize(count + 1);
        for (int i = 1; i <= count; ++i) {
            datafiles::Barline& b = lines[i];
            b.line = i;
            b.qty = i % 40 + 1;
            // Sizes run from #3 to #11: i = 8 gives #11 and i = 9 starts again at #3.
            b.szgr = "#" + std::to_string(i % 9 + 3);
            b.mark = "M" + std::to_string(i);
            // Every third line is "STR", the others "17", so both values pass through the encoder.
            b.typ = i % 3 ? "17" : "STR";
            b.taglen = 480 + i % 100;
            b.cutlen = 500 + i % 100;
            for (int d = 1; d <= 4; ++d) b.dim[d] = 48 * d + i % 12;
            b.comment = "COLUMN LINE " + std::to_string(i % 25);
            detrecords.push_back(b.encode());
        }
        detpath = datafiles::barlistpath(name);
        // Cutting four characters relies on the path ending in a dot and a three-letter extension;
        // the side files then share the bar list's folder and base name.
        decpath = detpath.substr(0, detpath.size() - 4) + ".DEC";
        deepath = detpath.substr(0, detpath.size() - 4) + ".DEE";
        for (int i = 1; i <= count; ++i) {
            drawn.push_back(drawnitemfor(i));
            extras.push_back(extrasfor(i));
        }
        // An empty string holds slot 0, so call number n lies at index n; the unpacking loop's i +
        // 1 and the reading check's count + 1 both depend on it.
        st.cad.drawnitems.assign(1, std::string());
        st.cad.extras.assign(1, std::string());
        for (int i = 0; i < count; ++i) {
            st.cad.drawnitems.push_back(cad::packdrawnitem(drawn[i]));
            st.cad.extras.push_back(cad::packextras(extras[i]));
        }
        datafiles::writebarlist(detpath, lines);
        // The two save calls take only a path, so the records must already be in the state.
        // Writing here also gives the reading benchmarks their files when a filter leaves the
        // writing ones out.
        cad::savecalloutsfile(decpath);
        cad::saveextrasfile(deepath);
    }
    ~Setup() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Built at the first call and destroyed after main returns, which is when the temporary folder
// goes.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_PackBarlines(benchmark::State& state) {
    std::vector<std::string> out(count);
    for (auto _ : state) {
        for (int i = 1; i <= count; ++i) out[i - 1] = setup().lines[i].encode();
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_UnpackBarlines(benchmark::State& state) {
    std::vector<datafiles::Barline> out(count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) out[i].decode(std::string_view(setup().detrecords[i]));
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_PackSideRecords(benchmark::State& state) {
    std::vector<std::string> items(count), links(count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            items[i] = cad::packdrawnitem(setup().drawn[i]);
            links[i] = cad::packextras(setup().extras[i]);
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(links.data());
    }
}

void BM_UnpackSideRecords(benchmark::State& state) {
    // Reads the state without calling setup(), so it counts on main having built the fixture.
    const auto& st = app::state().cad;
    std::vector<cad::Drawnitemrecord> items(count);
    std::vector<cad::Extrasrecord> links(count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            items[i] = cad::unpackdrawnitem(st.drawnitems[i + 1]);
            links[i] = cad::unpackextras(st.extras[i + 1]);
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(links.data());
    }
}

void BM_WriteSideFiles(benchmark::State& state) {
    for (auto _ : state) {
        cad::savecalloutsfile(setup().decpath);
        cad::saveextrasfile(setup().deepath);
    }
}

void BM_ReadSideFiles(benchmark::State& state) {
    std::vector<std::string> items, links;
    for (auto _ : state) {
        items.clear();
        links.clear();
        cad::loadcalloutsfile(setup().decpath, items);
        cad::loadextrasfile(setup().deepath, links);
        benchmark::DoNotOptimize(items.data());
    }
    // Checks what the last pass loaded: 10,000 records and the blank slot make 10,001. A wrong
    // count marks the run as an error instead of letting a short read pass as a fast one.
    if (static_cast<int>(items.size()) != count + 1 || static_cast<int>(links.size()) != count + 1)
        state.SkipWithError("wrong record count");
}

void BM_WriteBarlist(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().detpath, setup().lines);
}

void BM_ReadBarlist(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        datafiles::readbarlist(name, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}

void options(benchmark::internal::Benchmark* b) {
    // Real time includes waiting on the disk, which processor time would leave out of the file
    // benchmarks.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PackBarlines)->Apply(options);
BENCHMARK(BM_UnpackBarlines)->Apply(options);
BENCHMARK(BM_PackSideRecords)->Apply(options);
BENCHMARK(BM_UnpackSideRecords)->Apply(options);
BENCHMARK(BM_WriteSideFiles)->Apply(options);
BENCHMARK(BM_ReadSideFiles)->Apply(options);
BENCHMARK(BM_WriteBarlist)->Apply(options);
BENCHMARK(BM_ReadBarlist)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Built before the run so that no benchmark's timing includes making the fixture.
    setup();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = !reporter.errors;
    if (reporter.errors) std::printf("side files: a benchmark failed\n");
    // Returns false and leaves value alone when the name has no median, as when a filter skipped
    // that benchmark.
    auto median = [&](const char* name, double& value) {
        auto it = reporter.medians.find(name);
        if (it == reporter.medians.end()) return false;
        value = it->second;
        return true;
    };
    // Only the side records are held to the limit, and exactly 10 ms still passes; a missing bar
    // list median fails the check too.
    auto beside = [&](const char* what, const char* side, const char* det) {
        double s = 0, d = 0;
        if (!median(side, s) || !median(det, d)) {
            std::printf("%s: not measured  FAILED\n", what);
            ok = false;
            return;
        }
        std::printf("%s: %.2f ms (limit %.0f ms), the bar list's %.2f ms%s\n", what, s, memorylimitms, d,
                    s <= memorylimitms ? "" : "  TOO SLOW");
        ok = ok && s <= memorylimitms;
    };
    auto within = [&](const char* what, const char* bench) {
        double v = 0;
        if (!median(bench, v)) {
            std::printf("%s: not measured  FAILED\n", what);
            ok = false;
            return;
        }
        std::printf("%s: %.2f ms (limit %.0f ms)%s\n", what, v, filelimitms, v <= filelimitms ? "" : "  TOO SLOW");
        ok = ok && v <= filelimitms;
    };
    beside("packing the side records", "BM_PackSideRecords", "BM_PackBarlines");
    beside("unpacking the side records", "BM_UnpackSideRecords", "BM_UnpackBarlines");
    within("writing .DEC and .DEE", "BM_WriteSideFiles");
    within("reading .DEC and .DEE", "BM_ReadSideFiles");
    double w = 0, r = 0;
    // Printed only when both were measured, and without effect on the exit code.
    if (median("BM_WriteBarlist", w) && median("BM_ReadBarlist", r))
        std::printf("the bar list itself: writing %.2f ms, reading %.2f ms\n", w, r);
    return ok ? 0 : 1;
}

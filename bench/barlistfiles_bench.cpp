// Reading and writing a 10,000-line bar list, each beside its baseline on
// the same file in the same run: reading into records against reading the
// file's bytes into memory, writing the whole file (flushed to disk)
// against the whole-file writer writing the same bytes. Reading is held by
// the bytes it moves (read through the kernel and taken from the heap)
// against the file's, at most 2.5, its time against the raw read's printed
// beside (the median of 25 pairs); writing by the ratio of processor times
// (the median of 15 pairs, each side timed right after the other; a
// write's flush to disk, which the disk decides, stays out of it), at most
// 3. The program fails when one is not or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "verdicts.h"
#include "workcounts.h"

namespace {

constexpr int linecount = 10000;
// The bytes a read moves against the file's; writing's time against the
// whole-file writer's.
constexpr double readlimit = 2.5, limit = 3.0;
const std::string name = "123456-001";

// A prefix and a number ("M12").
std::string numbered(const char* prefix, int n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

std::vector<datafiles::Barline> benchlines() {
    std::vector<datafiles::Barline> lines(linecount + 1);
    for (int i = 1; i <= linecount; ++i) {
        datafiles::Barline& b = lines[i];
        b.line = i;
        b.qty = i % 40 + 1;
        b.szgr = numbered("#", i % 9 + 3);
        b.mark = numbered("M", i);
        b.typ = i % 3 ? "17" : "STR";
        b.taglen = 480 + i % 100;
        b.cutlen = 500 + i % 100;
        for (int d = 1; d <= 4; ++d) b.dim[d] = 48 * d + i % 12;
        b.comment = numbered("COLUMN LINE ", i % 25);
        b.structure = "FOOTING";
    }
    return lines;
}

struct Setup {
    std::string root;
    std::string path;        // Windows path of the bar list
    std::string copyhost;    // host path the byte writer replaces
    std::string bytes;       // the bar list's bytes
    std::vector<datafiles::Barline> lines = benchlines();

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        app::state().settings.datadrive = "B:";
        app::state().core.cadedition = true;
        app::state().core.currentjob.Jobnumber = "123456";
        app::state().core.currentrelease.Releasenumber = name;
        path = datafiles::barlistpath(name);
        datafiles::writebarlist(path, lines);
        bytes = platform::readwholefile(path);
        copyhost = root + "/B/ZORVA97/DATA/BARLISTS/COPY.DET";
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The file's bytes into memory: one plain read of the host file into a
// buffer of its size, not cleared first.
// Whether the whole file was read.
bool readbytes() {
    const std::string host = platform::hostpath(setup().path);
    const std::size_t size = setup().bytes.size();
    std::ifstream in(host, std::ios::binary);
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    in.read(bytes.get(), static_cast<std::streamsize>(size));
    benchmark::DoNotOptimize(bytes.get());
    return in.gcount() == static_cast<std::streamsize>(size);
}

// Whether every line was read.
bool readrecords(std::vector<datafiles::Barline>& lines) {
    datafiles::readbarlist(name, lines);
    benchmark::DoNotOptimize(lines.data());
    return static_cast<int>(lines.size()) == linecount + 1;
}

void writebytes() { platform::writefileatomic(setup().copyhost, setup().bytes); }
void writerecords() { datafiles::writebarlist(setup().path, setup().lines); }

void BM_ReadBytes(benchmark::State& state) {
    for (auto _ : state)
        if (!readbytes()) state.SkipWithError("short read");
}

void BM_ReadRecords(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    for (auto _ : state)
        if (!readrecords(lines)) state.SkipWithError("wrong line count");
}

void BM_WriteBytes(benchmark::State& state) {
    for (auto _ : state) writebytes();
}

void BM_WriteRecords(benchmark::State& state) {
    for (auto _ : state) writerecords();
}

// Processor milliseconds of the work done that many times.
std::function<double()> repeated(std::function<void()> work, int times) {
    return [work, times] {
        return benchsupport::processorms([&] {
            for (int i = 0; i < times; ++i) work();
        });
    };
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadBytes)->Apply(options);
BENCHMARK(BM_ReadRecords)->Apply(options);
BENCHMARK(BM_WriteBytes)->Apply(options);
BENCHMARK(BM_WriteRecords)->Apply(options);

// Keeps the median time of each benchmark for the ratios.
using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // The ratios are timed in pairs, each side repeated to some 10 ms.
    std::vector<datafiles::Barline> lines;
    // Reading is held by the bytes a read of the records moves, against
    // the file's: read through the kernel and taken from the heap (one
    // buffer of the file's size, the records' own array kept from the read
    // before). It reads 2.00; 3.34 with the records allocated afresh for
    // each read, 3.00 with each record's bytes copied into a buffer of its
    // own before it is decoded, 3.00 with the file read twice. Its time
    // against the raw bytes' is printed beside: 2.4 to 2.7 in pairs of
    // forty reads, 3.04 once under a full load of other programs, where a
    // time limit of 2.8 stood, and 3.25 to 3.45 with the records allocated
    // afresh. Writing: 1.3 to 2.0; a whole read of the file before each
    // write gives 1.5 to 1.65, too close to tell.
    readrecords(lines);
    const benchsupport::Work read = benchsupport::workof([&] {
        if (!readrecords(lines)) verdicts.fail("read ratio: wrong line count");
    });
    const double filebytes = static_cast<double>(setup().bytes.size());
    verdicts.counted("read (records / raw bytes), in bytes moved", (read.read + read.heap) / filebytes, readlimit,
                     benchsupport::figures("%.0f bytes read and %.0f taken from the heap in %.0f blocks, for a file "
                                           "of %.0f bytes",
                                           read.read, read.heap, read.blocks, filebytes));
    verdicts.timed("read (records / raw bytes)",
                   benchsupport::pairedratio(repeated([&] { readrecords(lines); }, 40), repeated(readbytes, 40), 25));
    verdicts.ratio("write ratio (bar list writer / whole-file writer)",
                   benchsupport::pairedratio(repeated(writerecords, 5), repeated(writebytes, 5), 15), limit);
    return verdicts.exitcode();
}

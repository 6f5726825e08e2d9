// The drawing engine on a release drawing: 100,000 entities of the kinds
// the program draws (lines, LW polylines with widths and bulges, texts,
// circles and arcs, leaders; half of them with the program's extended
// data). The bounds, all in processor time (the work is single-threaded,
// so a busy machine does not count against it) and all ratios taken in
// this one run:
// - the first read of the drawing in a fresh process (this program run
//   again) within 0.5 s and at least 10 times as fast as ezdxf's readfile
//   in a fresh interpreter; its cost per entity at 100,000 entities at
//   most 1.25 times that at 10,000: the least of nine reads of each size,
//   less the least read of the first 100 entities alone, over the entities
//   after those. What it reads depends on the machine more than on the
//   code: 0.55 to 0.71 on one (an entity of the small drawing costing
//   more to read), 0.95 to 0.98 on another with the same code, where the
//   read is linear. The bound holds for a linear read anywhere. On the
//   second machine, a cost per entity growing with the entities read
//   before it made it 1.34 and 1.57, which fail; on one of the first kind
//   only a growth of about 1.8 times would reach it. Where the kernel
//   gives the processor's instruction counter, the growth is counted in
//   instructions instead and held to 1.10 (perentitycounted);
// - the pages that first read touches for the first time, per entity, at
//   most freshpagesperentity: clearing fresh pages is the part of a read
//   that other work's use of the memory slows most;
// - a read in this process against its floor, the file's groups split and
//   each real number converted once, in pairs (21), of outlines whose
//   numbers are most of the file: at most readfloorratio, which a read of
//   each number twice passes over (the release drawing's is printed);
// - saving at least 15 times as fast as ezdxf's saveas (the time the
//   save's disk flush waits is reported beside it, not counted);
// - 20,000 pairs of adding and deleting a line beside 100,000 entities,
//   and again with a selection set holding every entity, held by the
//   entities the document looks through to keep its order and sets
//   (entitiesscanned): per pair at most twice those in an empty drawing,
//   and one more. Both read 1.00 per pair on each side (the places of
//   deleted lines cleared in batches); with each delete searching every
//   set for its entity put back, 100,001 beside the 100,000. The times in
//   pairs are printed beside, not judged: the set's pairs read 1.7 to 2.5
//   times the empty drawing's clean, and 4.9 once under load, where a
//   time limit of four stood;
// - saved, read and saved again, the second file is the first byte for
//   byte;
// - on the drawing read, 10,000 handle lookups and one window selection
//   within 50 ms;
// - 10,000 rounds of adding a line, crossing it with a closed 100-vertex
//   polyline and deleting it, beside the 100,000 entities read, at most
//   1.5 times the same rounds in a drawing holding the polyline alone
//   (timed in pairs): the crossings are the work, and nothing may grow
//   with the drawing.
// Medians of five runs (three for ezdxf; nine pairs for the two first
// reads); the load of the machine is printed with them. The program fails
// when a bound is missed.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "instructions.h"
#include "pairedratio.h"
#include "platform/drawing/drawing.h"
#include "processormodel.h"

using namespace platform;

namespace {

constexpr int bigcount = 100000;
constexpr int smallcount = 10000;
constexpr int pairs = 20000;
// The growth of the read's cost per entity counted in instructions, which
// neither the load nor the caches move: the bound sits closer above a
// linear read's 1 than processor time allows, below the 1.34 that a cost
// per entity growing with the entities read before it made in time.
constexpr double perentitycounted = 1.10;
// The pages a first read touches for the first time per entity (4 KB
// pages: transparent huge pages are off in the run that counts them), most
// of them the entities' own places. It reads 0.139 here; with the fault put
// back of the file read whole into memory before the parse (a second copy
// of the drawing beside the entities) it read 0.192; with each leader
// keeping the groups the writer writes anyway (a kept part of nine groups
// per leader) 0.183; a handle table cleared whole when reserved, where the
// system's fresh pages come clear, added 0.006.
constexpr double freshpagesperentity = 0.165;
// A read against its floor (the file's groups split and each real number
// converted once), in pairs in this process. Of the 100,000 entities it
// read 2.80 to 3.22 at loads of 20 to 55, beside stress-ng --cpu 8 too,
// and 3.18 to 3.65 with each real number parsed twice: a tenth more,
// within the swing of the pages the read takes fresh from the kernel
// under load; printed, not judged. Of outlines whose vertices' numbers
// are most of the file (outlines) the numbers are most of the read: 1.42
// to 1.52, quiet and beside stress-ng --cpu 8; parsed twice, 1.88 to
// 1.99. The limit sits between.
constexpr double readfloorratio = 1.7;
constexpr int floorpairs = 21;

double cputime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double walltime() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The processor time of the work, median of that many runs.
double cpuseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = cputime();
        work();
        times.push_back(cputime() - start);
    }
    return median(times);
}

void fill(Document& d, int count) {
    d.RegisterApp("DorozAZU");
    d.SetVariable("INSUNITS", 1);
    for (int i = 0; i < count; ++i) {
        const double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
        Entity* e = nullptr;
        switch (i % 5) {
        case 0: e = d.AddLine({x, y, 0}, {x + 7.25, y + 3.5, 0}); break;
        case 1:
            e = d.AddLightWeightPolyline({{x, y, 0, 0.414, 0.25, 0.25}, {x + 5, y, 0, 0, 0.25, 0.5},
                                          {x + 5, y + 4, 0, -0.2, 0.5, 0.25}, {x, y + 4, 0, 0, 0, 0}},
                                         i % 2 == 0);
            break;
        case 2: e = d.AddText("#5 @ 12\" C/C " + std::to_string(i), {x, y, 0}, 2.5); break;
        case 3:
            e = i % 2 ? d.AddCircle({x + 2, y + 2, 0}, 1.5) : d.AddArc({x + 2, y + 2, 0}, 1.5, 0.3, 2.1 + i % 7);
            break;
        case 4: e = d.AddLeader({{x, y, 0}, {x + 3, y + 3, 0}, {x + 6, y + 3, 0}}, 0.18); break;
        }
        if (i % 2 == 0) e->SetXData("DorozAZU", {std::to_string(i / 2 + 1)});
    }
}

// Whether a group of that code holds a real number (coordinates, sizes,
// angles, scales and those of extended data).
bool realcode(int c) {
    return (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
           (c >= 1010 && c <= 1059);
}

// The floor of any read of the file, in processor milliseconds: its bytes
// read into memory kept from call to call, its lines split into groups and
// each real number converted once.
double floorread(const std::string& file) {
    static std::string bytes;
    return benchsupport::processorms([&] {
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return;
        bytes.resize(std::filesystem::file_size(file));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        const auto line = [&] {
            const char* from = at;
            const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            at = eol ? eol + 1 : end;
            const char* to = eol ? eol : end;
            while (from < to && (*from == ' ' || *from == '\t')) ++from;
            while (to > from && (to[-1] == '\r' || to[-1] == ' ')) --to;
            return std::string_view(from, static_cast<std::size_t>(to - from));
        };
        double sum = 0;
        while (at < end) {
            const std::string_view code = line(), value = line();
            int c = 0;
            std::from_chars(code.data(), code.data() + code.size(), c);
            if (!realcode(c)) continue;
            double d = 0;
            std::from_chars(value.data(), value.data() + value.size(), d);
            sum += d;
        }
        volatile double kept = sum;
        (void)kept;
    });
}

// A read's processor milliseconds, the document let go after.
double timedread(const std::string& file, int count = bigcount) {
    std::unique_ptr<Document> doc;
    const double ms = benchsupport::processorms([&] { doc = Document::open(file); });
    return doc && doc->entitycount() == static_cast<std::size_t>(count) ? ms : -1;
}

// Outlines: closed polylines of many vertices, each a pair of real numbers
// of several digits, most of the file's bytes.
constexpr int outlinecount = 2500, outlinevertices = 80;
void outlines(Document& d) {
    for (int i = 0; i < outlinecount; ++i) {
        std::vector<Vertex> v;
        const double cx = (i % 50) * 1000.25, cy = (i / 50) * 1000.75;
        for (int k = 0; k < outlinevertices; ++k) {
            const double a = k * 6.283185307179586 / outlinevertices, r = 300 + (k % 7) * 13.37 + i % 11;
            v.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0, k % 5 == 0 ? 0.125 : 0, 0, 0});
        }
        d.AddLightWeightPolyline(v, true);
    }
}

// Reads the file in a fresh run of this program; its processor time, and
// the instructions it took into instructions when given (-1 where the
// kernel gives no counter).
double freshread(const std::string& self, const std::string& file, int count, double* instructions = nullptr) {
    const std::string command = "'" + self + "' --read '" + file + "' " + std::to_string(count);
    double t = -1, n = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf", &t, &n) != 2) t = n = -1;
        if (pclose(pipe) != 0) t = n = -1;
    }
    if (instructions) *instructions = n;
    return t;
}

// The minor page faults this process has taken: memory it touched for the
// first time, each page cleared by the kernel before it is handed over.
long minorfaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The pages a first read of the file touches for the first time, in a
// fresh run of this program (-1 when the read fails).
double freshfaults(const std::string& self, const std::string& file, int count) {
    const std::string command = "'" + self + "' --faults '" + file + "' " + std::to_string(count);
    double n = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &n) != 1) n = -1;
        if (pclose(pipe) != 0) n = -1;
    }
    return n;
}

// The number a python script prints (-1 when it fails).
double python(const std::string& folder, const std::string& script, const std::string& file) {
    const std::string path = folder + "/bench.py";
    std::ofstream(path) << script;
    const std::string command = "/usr/bin/python3 '" + path + "' '" + file + "'";
    double t = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &t) != 1) t = -1;
        pclose(pipe);
    }
    return t;
}

std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Processor milliseconds of 20,000 lines added and deleted one by one
// beside the drawing's entities; with a set, one holding every entity of
// the drawing is made first (outside the time). The entities the document
// looked through meanwhile (entitiesscanned) go into scanned when given.
double addanddelete(Document& d, bool withset, double* scanned = nullptr) {
    if (withset) {
        auto& set = d.AddSelectionSet("EVERY");
        set.Select(SelectionSet::All);
        if (set.Count() != static_cast<int>(d.entitycount())) return -1;
    }
    const std::uint64_t before = entitiesscanned();
    const double ms = benchsupport::processorms([&] {
        for (int i = 0; i < pairs; ++i) {
            Entity* l = d.AddLine({0, static_cast<double>(i % 100), 0}, {100, static_cast<double>(i % 97), 0});
            l->Delete();
        }
    });
    if (scanned) *scanned = static_cast<double>(entitiesscanned() - before);
    if (withset) d.DeleteSelectionSet("EVERY");
    return ms;
}

bool check(const char* what, bool ok) {
    std::printf("%-72s %s\n", what, ok ? "ok" : "OVER THE LIMIT");
    return ok;
}

double loadaverage() {
    double load = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    return load;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--read") {
        // The child: one first read, its processor time.
        benchsupport::Instructions counter;
        std::unique_ptr<Document> doc;
        const double start = cputime();
        const double n = counter.count([&] { doc = Document::open(argv[2]); });
        const double t = cputime() - start;
        if (doc->entitycount() != static_cast<std::size_t>(std::atoi(argv[3]))) return 1;
        std::printf("%.6f %.0f\n", t, n);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--faults") {
        // The child: the pages one first read touches for the first time.
        // Transparent huge pages are switched off here, so each fault maps
        // one 4 KB page on any machine and the count does not depend on
        // the kernel's setting or on how much huge-page memory is free.
        if (prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) return 1;
        std::unique_ptr<Document> doc;
        const long before = minorfaults();
        doc = Document::open(argv[2]);
        const long faults = minorfaults() - before;
        if (doc->entitycount() != static_cast<std::size_t>(std::atoi(argv[3]))) return 1;
        std::printf("%ld\n", faults);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--write") {
        // The two drawings the first reads take, kept for timing the read
        // again and again (--read) while other work runs beside it.
        Document big, small;
        fill(big, bigcount);
        fill(small, smallcount);
        big.save(std::string(argv[2]) + "/release.dxf");
        small.save(std::string(argv[2]) + "/small.dxf");
        return 0;
    }
    // The parent's alone: a child's output is its figures.
    benchsupport::printprocessor();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::string folder = std::filesystem::temp_directory_path().string() + "/zorva97-drawbench-XXXXXX";
    if (!::mkdtemp(folder.data())) return 2;
    const std::string file = folder + "/release.dxf", smallfile = folder + "/small.dxf";
    const std::string firstfile = folder + "/first.dxf";
    constexpr int firstcount = 100;
    const std::string again = folder + "/again.dxf";
    const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("machine: %d cores, load average %.1f at the start\n", cores, loadaverage());

    Document doc;
    fill(doc, bigcount);
    {
        Document small, first;
        fill(small, smallcount);
        small.save(smallfile);
        fill(first, firstcount);
        first.save(firstfile);
    }
    std::vector<double> savecpu, savewall;
    for (int i = 0; i < 5; ++i) {
        const double c = cputime(), w = walltime();
        doc.save(file);
        savecpu.push_back(cputime() - c);
        savewall.push_back(walltime() - w);
    }
    const double save = median(savecpu), flush = std::max(0.0, median(savewall) - save);
    // The reads in this process against their floors, in pairs: of the
    // release drawing, and of outlines whose numbers are most of the file.
    const benchsupport::Pairedtimes againstfloor =
        benchsupport::pairedratio([&] { return timedread(file); }, [&] { return floorread(file); }, floorpairs);
    const std::string outlinefile = folder + "/outlines.dxf";
    {
        Document o;
        outlines(o);
        o.save(outlinefile);
    }
    const benchsupport::Pairedtimes outlinesfloor = benchsupport::pairedratio(
        [&] { return timedread(outlinefile, outlinecount); }, [&] { return floorread(outlinefile); }, floorpairs);

    // The two sizes' first reads in pairs (see pairedratio.h), the small
    // drawing's time scaled to the big one's count: the pairs' ratios are
    // those of the cost per entity. A failed read counts as no time, so a
    // bound cannot pass on it.
    const double scale = static_cast<double>(bigcount) / smallcount;
    bool readfailed = false;
    const auto timed = [&readfailed](double seconds) {
        readfailed |= seconds <= 0;
        return std::max(seconds, 0.0) * 1e3;
    };
    const auto reads = benchsupport::pairedratio([&] { return timed(freshread(self, file, bigcount)); },
                                                 [&] { return scale * timed(freshread(self, smallfile, smallcount)); }, 9);
    const double read = readfailed ? -1 : reads.work / 1e3, readsmall = readfailed ? -1 : reads.base / scale / 1e3;
    // The cost per entity: the least of each size's reads (other work on
    // the machine only ever lengthens a read, the more so the more memory
    // it touches), less the least of nine reads of the first 100 entities
    // alone (what a read costs whatever the drawing holds, the fonts of its
    // texts loaded among it), over the entities after those.
    double firstread = -1;
    for (int i = 0; i < 9; ++i) {
        const double t = timed(freshread(self, firstfile, firstcount));
        firstread = i == 0 ? t : std::min(firstread, t);
    }
    const double bigentity = (reads.leastwork - firstread) / (bigcount - firstcount);
    const double smallentity = (reads.leastbase / scale - firstread) / (smallcount - firstcount);
    double perentity = readfailed || smallentity <= 0 ? -1 : bigentity / smallentity;
    // Where the processor's counters can be read, the cost per entity is
    // counted in instructions instead (perentitycounted).
    double bigcounted = -1, smallcounted = -1, firstcounted = -1;
    freshread(self, file, bigcount, &bigcounted);
    freshread(self, smallfile, smallcount, &smallcounted);
    freshread(self, firstfile, firstcount, &firstcounted);
    const bool counted = bigcounted > 0 && smallcounted > 0 && firstcounted > 0;
    double perentitylimit = 1.25;
    if (counted) {
        const double bigper = (bigcounted - firstcounted) / (bigcount - firstcount);
        const double smallper = (smallcounted - firstcounted) / (smallcount - firstcount);
        perentity = smallper > 0 ? bigper / smallper : -1;
        perentitylimit = perentitycounted;
    }

    // The pages the first read touches for the first time, per entity after
    // the first 100 (medians of three fresh runs each).
    const auto medianfaults = [&](const std::string& f, int count) {
        std::vector<double> v;
        for (int i = 0; i < 3; ++i) v.push_back(freshfaults(self, f, count));
        return median(v);
    };
    const double bigfaults = medianfaults(file, bigcount), firstfaults = medianfaults(firstfile, firstcount);
    const double pagesperentity =
        bigfaults > 0 && firstfaults > 0 ? (bigfaults - firstfaults) / (bigcount - firstcount) : -1;

    // Saved, read and saved again: the same file.
    bool same = false;
    {
        auto back = Document::open(file);
        back->save(again);
        same = contents(again) == contents(file);
    }

    const char* ezread = R"PY(
import sys, time, ezdxf
t = time.process_time()
ezdxf.readfile(sys.argv[1])
print(time.process_time() - t)
)PY";
    const char* ezsave = R"PY(
import sys, time, ezdxf
doc = ezdxf.readfile(sys.argv[1])
times = []
for i in range(3):
    t = time.process_time(); doc.saveas(sys.argv[1] + ".ez.dxf"); times.append(time.process_time() - t)
print(sorted(times)[1])
)PY";
    std::vector<double> ezreads;
    for (int i = 0; i < 3; ++i) ezreads.push_back(python(folder, ezread, file));
    const double ezreadtime = median(ezreads);
    const double ezsavetime = python(folder, ezsave, file);

    auto back = Document::open(file);
    std::vector<std::string> handles;
    const auto all = back->modelspace();
    for (int i = 0; i < 10000; ++i) handles.push_back(all[static_cast<std::size_t>(i * 7919 % bigcount)]->handle());
    auto& window = back->AddSelectionSet("SX");
    std::size_t found = 0;
    const double lookups = cpuseconds(5, [&] {
        found = 0;
        for (const auto& h : handles) found += back->HandleToObject(h) != nullptr;
        window.Clear();
        window.Select(SelectionSet::Window, {100, 100, 0}, {400, 400, 0});
    });
    std::vector<Vertex> ring;
    for (int k = 0; k < 100; ++k)
        ring.push_back({50 + 40 * std::cos(k * 2 * 3.141592653589793 / 100), 50 + 40 * std::sin(k * 2 * 3.141592653589793 / 100)});
    Entity* outline = back->AddLightWeightPolyline(ring, true);
    Document alone;
    Entity* aloneoutline = alone.AddLightWeightPolyline(ring, true);
    std::size_t crossings = 0, alonecrossings = 0;
    const auto roundsin = [](Document& d, Entity& ringline, std::size_t& count) {
        return benchsupport::processorms([&] {
            count = 0;
            for (int i = 0; i < 10000; ++i) {
                Entity* l = d.AddLine({0, static_cast<double>(i % 100), 0}, {100, static_cast<double>(i % 97), 0});
                count += l->IntersectWith(ringline, 0).size();
                l->Delete();
            }
        });
    };
    const auto rounds = benchsupport::pairedratio([&] { return roundsin(*back, *outline, crossings); },
                                                  [&] { return roundsin(alone, *aloneoutline, alonecrossings); }, 9);

    benchsupport::Pairedtimes plain, withset;
    // The entities looked through per pair, beside the 100,000 and in the
    // empty drawing, without and with the set.
    double plainscanned = -1, plainemptyscanned = -1, setscanned = -1, setemptyscanned = -1;
    {
        Document empty;
        plain = benchsupport::pairedratio([&] { return addanddelete(doc, false); },
                                          [&] { return addanddelete(empty, false); }, 9);
        withset = benchsupport::pairedratio([&] { return addanddelete(doc, true); },
                                            [&] { return addanddelete(empty, true); }, 9);
        addanddelete(doc, false, &plainscanned);
        addanddelete(empty, false, &plainemptyscanned);
        addanddelete(doc, true, &setscanned);
        addanddelete(empty, true, &setemptyscanned);
    }
    // Beside 100,000 at most twice the empty drawing's, and one more: the
    // places of deleted lines are cleared in batches wherever they lie.
    const auto scannedwithin = [](double big, double empty) {
        return big >= 0 && empty >= 0 && big / pairs <= 2 * (empty / pairs) + 1;
    };

    std::printf("entities %d, file %.1f MB\n", bigcount, static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    std::printf("save          %8.1f ms (disk flush %.1f ms beside)   ezdxf saveas   %8.1f ms   (%.1fx)\n",
                save * 1e3, flush * 1e3, ezsavetime * 1e3, ezsavetime / save);
    std::printf("first read    %8.1f ms   ezdxf first readfile %8.1f ms   (%.1fx)\n", read * 1e3, ezreadtime * 1e3,
                ezreadtime / read);
    if (counted)
        std::printf("first read of %d entities %.1f ms; per entity at %d %.3f times that at %d in instructions "
                    "(%.0f and %.0f less %.0f for the first 100)\n",
                    smallcount, readsmall * 1e3, bigcount, perentity, smallcount, bigcounted, smallcounted,
                    firstcounted);
    else
        std::printf("first read of %d entities %.1f ms; per entity at %d %.2f times that at %d in processor time, "
                    "no instruction counter here (least reads %.1f and %.1f ms less %.1f ms for the first 100)\n",
                    smallcount, readsmall * 1e3, bigcount, perentity, smallcount, reads.leastwork,
                    reads.leastbase / scale, firstread);
    std::printf("first read's pages touched for the first time: %.0f (%.0f for the first 100), %.3f per entity "
                "(limit %.3f)\n",
                bigfaults, firstfaults, pagesperentity, freshpagesperentity);
    std::printf("%d add-and-delete pairs: entities looked through per pair, empty drawing %.2f, beside %d "
                "entities %.2f; timed (no limit): empty drawing %.2f ms, beside %d entities %.2f ms (%.2fx in "
                "pairs)\n",
                pairs, plainemptyscanned / pairs, bigcount, plainscanned / pairs, plain.base, bigcount, plain.work,
                plain.ratio);
    std::printf("  with a set holding every entity: entities looked through per pair, empty drawing %.2f, beside %d "
                "entities %.2f; timed (no limit): empty drawing %.2f ms, beside %d entities %.2f ms (%.2fx in "
                "pairs)\n",
                setemptyscanned / pairs, bigcount, setscanned / pairs, withset.base, bigcount, withset.work,
                withset.ratio);
    std::printf("10,000 lookups and a window selection (%zu found, %d selected): %.2f ms\n", found, window.Count(),
                lookups * 1e3);
    std::printf("10,000 add, cross and delete rounds (%zu crossings): %.2f ms beside %d entities, %.2f ms alone (%.2fx)\n",
                crossings, rounds.work, bigcount, rounds.base, rounds.ratio);
    std::printf("a read of %d entities against its floor (the file's groups split, each real number converted "
                "once): %.2f as the median of pairs (%.1f against %.1f ms of processor time; no limit)\n",
                bigcount, againstfloor.ratio, againstfloor.work, againstfloor.base);
    std::printf("a read of %d outlines of %d vertices against its floor: %.2f as the median of pairs (%.1f against "
                "%.1f ms of processor time; limit %g)\n",
                outlinecount, outlinevertices, outlinesfloor.ratio, outlinesfloor.work, outlinesfloor.base,
                readfloorratio);
    std::printf("machine: load average %.1f at the end\n", loadaverage());

    bool ok = true;
    ok &= check("first read within 0.5 s", read > 0 && read <= 0.5);
    ok &= check("first read at least 10x faster than ezdxf's", ezreadtime > 0 && read > 0 && ezreadtime >= 10 * read);
    ok &= check(counted ? "per entity at 100,000 at most 1.10x that at 10,000, in instructions"
                        : "per entity at 100,000 at most 1.25x that at 10,000",
                readsmall > 0 && perentity > 0 && perentity <= perentitylimit);
    ok &= check("first read's fresh pages per entity within their limit",
                pagesperentity > 0 && pagesperentity <= freshpagesperentity);
    ok &= check("the outlines' read against its floor within its limit",
                outlinesfloor.work > 0 && outlinesfloor.ratio > 0 && outlinesfloor.ratio <= readfloorratio);
    ok &= check("save at least 15x faster than ezdxf's", ezsavetime > 0 && ezsavetime >= 15 * save);
    ok &= check("add-and-delete beside 100,000: entities looked through at most 2x +1 per pair",
                plain.ratio > 0 && scannedwithin(plainscanned, plainemptyscanned));
    ok &= check("the same with a set holding every entity", withset.ratio > 0 && scannedwithin(setscanned, setemptyscanned));
    ok &= check("saved, read and saved again: the same bytes", same);
    ok &= check("lookups and window selection within 50 ms", lookups <= 0.050 && found == 10000);
    ok &= check("add, cross and delete rounds beside 100,000 at most 1.5x those alone",
                crossings > 0 && crossings == alonecrossings && rounds.base > 0 && rounds.ratio <= 1.5);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok ? 0 : 1;
}

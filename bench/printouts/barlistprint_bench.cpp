// The portrait bar list of a long release, printed to PDF: a generated
// style-1 list of 2,000 lines (bent and straight bars of several sizes, a few
// mesh lines) printed by printbarlist without questions and without preview,
// through the print layer's PDF writer. The printout, its pages laid out and
// written, must take under 2 seconds (processor time, median of five runs).
//
// The writing of its finished pages to PDF, and the first printout a
// process makes (held apart, since pairs warmed in one process cannot see
// what only the first pays), are held by the texts Qt's text layout lays
// out for the PDF against the texts on the pages (gui::textslaidout), at
// most one in a hundred: each text goes as the glyphs that layout gives it,
// 0 of 16,607; with every text laid out by Qt's text layout again, 16,607
// of 16,607. Their times are printed beside, not judged, for they cross any
// limit between a clean run and that fault: against a baseline (a plain
// QPdfWriter and QPainter drawing the same texts, lines and boxes at the
// same positions in the same fonts), the pages written read 0.36 to 0.41
// quiet, right after and under stress-ng --cpu 8, 0.45 to 0.54 with the
// fault (the median of three fresh runs' medians of fifteen pairs); the
// first printout, in pairs of fresh runs of this program (the whole
// printout as the first of one, the baseline drawn as the first PDF of the
// other, both started with Qt's font database read as the program's first
// window leaves it; the median of 21 pairs), 0.41 to 0.61 clean, 0.67
// under load, and 0.55 to 0.70 with the fault. Beside it, shown only: the
// same pairs with nothing started before, and the least printout against
// the least baseline. The whole printout (printbarlist: its lines picked
// and sorted, its pages laid out and written) is held to the same baseline
// in time, in pairs as the pages written, the baseline's PDF written to
// its file as the program writes its own (the drive's share grows with
// what other programs write): at most wholelimit. The first printout of a
// fresh process is held again in time against the baseline drawn first in
// another (the median of its 21 pairs of fresh runs): at most firstlimit.
// Both must print; the program fails when one bound does not hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "gui/printpainterqt.h"
#include "platform/files/filewriter.h"
#include "gui/printsystemqt.h"
#include "platform/printing/fontmetrics.h"
#include "platform/printing/printer.h"
#include "platform/printing/printsystem.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "pairedratio.h"
#include "verdicts.h"
#include "offscreenqt.h"

namespace {

// Texts laid out by Qt's text layout for the PDF, per text on the pages.
constexpr double laidoutlimit = 0.01;
// The whole printout against the baseline: 0.41 to 0.42 at loads of 16 to
// 24 and beside stress-ng --cpu 8, the three runs within 0.01 of each
// other; a printout twice as slow reads twice that and fails.
constexpr double wholelimit = 0.7;
// The first printout of a fresh process against the baseline drawn first
// in another, in pairs of fresh runs: 0.43 at load 16 and beside stress-ng
// --cpu 8 (it has read 0.41 to 0.61 clean and 0.67 under load); a first
// printout twice as slow fails.
constexpr double firstlimit = 0.75;
constexpr int firstpairs = 21;
constexpr double timelimit = 2000.0;  // milliseconds
constexpr int linecount = 2000;

benchsupport::OffscreenQt& qt() {
    static benchsupport::OffscreenQt q("barlistprint");
    return q;
}

// One file for each run of the program, so that runs side by side do not
// write over each other's.
const std::string pdfpath =
    (std::filesystem::temp_directory_path() / ("barlistprint_bench-" + std::to_string(::getpid()) + ".pdf")).string();

// One printer that writes the document to the PDF file (or, laying out
// only, writes nothing).
class PdfFile : public platform::PrintSystem {
public:
    std::vector<platform::PrinterInfo> printers() override {
        return {{"PDF", {platform::paperLetter, platform::paperLegal}, true}};
    }
    std::string defaultprinter() override { return "PDF"; }
    std::string print(const platform::Printer& document, const platform::PrintJob& job) override {
        ++runs;
        if (layoutonly) return "";
        return gui::writepdf(document, job.frompage, job.topage, pdfpath);
    }
    int runs = 0;
    bool layoutonly = false;
};

PdfFile& pdffile() {
    static PdfFile system;
    return system;
}

datafiles::Barline line(int n) {
    static const char* sizes[] = {"#4", "#5", "#6", "#8"};
    datafiles::Barline b;
    b.qty = 1 + n % 17;
    b.mark = "M" + std::to_string(n);
    if (n % 250 == 0) {
        b.szgr = "MESH1";
        return b;
    }
    b.szgr = sizes[(n / 100) % 4];
    b.taglen = 4 * (24 + n % 300);
    if (n % 3 != 0) {
        b.typ = n % 2 ? "2" : "17";
        b.dim[1] = 4 * (12 + n % 40);
        b.dim[2] = 4 * (6 + n % 20);
        b.dim[3] = 4 * (12 + n % 30);
    }
    return b;
}

void startstate() {
    app::resetstate();
    auto& core = app::state().core;
    core.currentjob.Jobnumber = "J100";
    core.currentjob.szish = "I";
    core.currentjob.lenim = "I";
    app::setunitmodes();
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    const auto mesh = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    core.materialtable[mesh].category = "M";
    core.materialtable[mesh].mat6 = "MESH1";
    app::countmaterials();
    auto& settings = app::state().settings;
    settings.parmslines.assign(801, std::string(100, ' '));
    datafiles::initsettings();
    settings.printpreview = false;
    auto& p = app::state().printing;
    p.barliststyle = p.blstyle = 1;
    p.blprintopt1 = p.blprintopt2 = -1;
    platform::setprintsystem(&pdffile());
}

// The printout; false when it printed nothing. Its processor time (the
// printbarlist call alone, not the lines made for it) into ms when given.
bool printout(double* ms = nullptr) {
    startstate();
    std::vector<datafiles::Barline> lines(1);
    for (int n = 1; n <= linecount; ++n) lines.push_back(line(n));
    std::string jobnumber = "J100", releasenumber = "J100-1", customer = "ACME", jobname = "BRIDGE",
                usage = "DECK", dwgno, spare1, spare2, matcode, grade;
    std::vector<std::string> notes(11);
    app::Variant spare;
    const int before = pdffile().runs;
    std::filesystem::remove(pdfpath);
    const double took = benchsupport::processorms([&] {
        printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                               spare2, matcode, grade, notes, 0, 0, app::state().core.currentjob,
                               app::state().core.currentrelease);
    });
    if (ms) *ms = took;
    return pdffile().runs == before + 1 && (pdffile().layoutonly || std::filesystem::file_size(pdfpath) > 0);
}

// What the baseline draws, in its own plain list: the document's texts,
// lines and boxes with their fonts numbered, made before it is timed.
struct Plaincommand {
    platform::PrintCommand::Type type = platform::PrintCommand::Type::Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::size_t font = 0;
    std::string text;
};
struct Plaindocument {
    std::vector<platform::PrintFont> fonts;
    std::vector<std::vector<Plaincommand>> pages;
};

Plaindocument plainof(const platform::Printer& document) {
    using Type = platform::PrintCommand::Type;
    Plaindocument plain;
    for (const platform::PrintPage& page : document.pages()) {
        std::vector<Plaincommand>& out = plain.pages.emplace_back();
        for (const platform::PrintCommand& c : page.commands) {
            if (c.type != Type::Text && c.type != Type::Line && c.type != Type::Box) continue;
            Plaincommand p{c.type, c.x1, c.y1, c.x2, c.y2, 0, c.text};
            if (c.type == Type::Text) {
                auto at = std::find(plain.fonts.begin(), plain.fonts.end(), c.font);
                p.font = static_cast<std::size_t>(at - plain.fonts.begin());
                if (at == plain.fonts.end()) plain.fonts.push_back(c.font);
            }
            out.push_back(std::move(p));
        }
    }
    return plain;
}

// The texts on the document's pages.
int textcount(const platform::Printer& document) {
    std::size_t n = 0;
    for (const platform::PrintPage& page : document.pages()) n += page.texts().size();
    return static_cast<int>(n);
}

// The plain list in a file, for a fresh run of this program to draw.
template <class T>
void put(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}
void put(std::ofstream& out, const std::string& text) {
    put(out, text.size());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
template <class T>
void get(std::ifstream& in, T& value) {
    in.read(reinterpret_cast<char*>(&value), sizeof value);
}
void get(std::ifstream& in, std::string& text) {
    std::size_t size = 0;
    get(in, size);
    if (!in || size > (std::size_t{1} << 20)) return in.setstate(std::ios::failbit);
    text.resize(size);
    in.read(text.data(), static_cast<std::streamsize>(size));
}

bool save(const Plaindocument& plain, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    put(out, plain.fonts.size());
    for (const platform::PrintFont& f : plain.fonts) {
        put(out, f.name);
        put(out, f.size);
        put(out, f.bold);
    }
    put(out, plain.pages.size());
    for (const auto& page : plain.pages) {
        put(out, page.size());
        for (const Plaincommand& c : page) {
            put(out, c.type);
            put(out, c.x1), put(out, c.y1), put(out, c.x2), put(out, c.y2);
            put(out, c.font);
            put(out, c.text);
        }
    }
    return static_cast<bool>(out.flush());
}

// False when the file cannot be read whole.
bool load(Plaindocument& plain, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::size_t fonts = 0, pagecount = 0;
    get(in, fonts);
    if (!in || fonts > 1000) return false;
    plain.fonts.resize(fonts);
    for (platform::PrintFont& f : plain.fonts) {
        get(in, f.name);
        get(in, f.size);
        get(in, f.bold);
    }
    get(in, pagecount);
    if (!in || pagecount > 10000) return false;
    plain.pages.resize(pagecount);
    for (auto& page : plain.pages) {
        std::size_t count = 0;
        get(in, count);
        if (!in || count > 10000000) return false;
        page.resize(count);
        for (Plaincommand& c : page) {
            get(in, c.type);
            get(in, c.x1), get(in, c.y1), get(in, c.x2), get(in, c.y2);
            get(in, c.font);
            get(in, c.text);
            if (c.font >= fonts) return false;
        }
    }
    return static_cast<bool>(in);
}

const std::string baselinepath =
    (std::filesystem::temp_directory_path() / ("barlistprint_bench-" + std::to_string(::getpid()) + "-plain.pdf"))
        .string();

// The plain list drawn by a plain QPdfWriter and QPainter and written to a
// file; the PDF's size in bytes.
qint64 baseline(const Plaindocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    using Type = platform::PrintCommand::Type;
    std::size_t last = document.fonts.size();
    for (std::size_t n = 0; n < document.pages.size(); ++n) {
        if (n > 0) writer.newPage();
        for (const Plaincommand& c : document.pages[n]) {
            if (c.type == Type::Text) {
                const platform::PrintFont& f = document.fonts[c.font];
                if (c.font != last) {
                    last = c.font;
                    QFont font(QString::fromStdString(platform::printfamily(f.name)));
                    font.setPointSizeF(f.size);
                    font.setBold(f.bold);
                    painter.setFont(font);
                }
                painter.drawText(QPointF(c.x1, c.y1 + f.size * 16), QString::fromLatin1(c.text.c_str()));
            } else if (c.type == Type::Line) {
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
            } else if (c.type == Type::Box) {
                painter.drawRect(QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)));
            }
        }
    }
    painter.end();
    // Written to its file as the program writes its PDF, so that both pay
    // the same for the drive (whose share grows with what others write).
    platform::writefileatomic(baselinepath,
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return bytes.size();
}

int pages = 0;

void BM_BarlistPrintout(benchmark::State& state) {
    qt();
    for (auto _ : state)
        if (!printout()) state.SkipWithError("the printout printed nothing");
    pages = printing::printsurface().PageCount();
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(1);
}

BENCHMARK(BM_BarlistPrintout)->Apply(options);

// The pages written to PDF and the baseline timed in pairs in a fresh run
// of this program (each run's freeing of its pages changes what the next
// run costs, so the runs start alike); the median of its pairs' ratios,
// -1 when one printed nothing.
struct Freshratios {
    double written = -1, whole = -1;
    double laidout = -1, texts = -1;  // of the pages written once
};
Freshratios freshrun(const std::string& self) {
    const std::string command = "'" + self + "' --run pairs";
    Freshratios r;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf %lf %lf", &r.written, &r.whole, &r.laidout, &r.texts) != 4) r = {};
        if (pclose(pipe) != 0) r = {};
    }
    return r;
}

// The child's run: prints the median ratio of its pairs.
int childrun() {
    qt();
    bool ok = printout();
    const platform::Printer document = printing::printsurface();
    const Plaindocument plaindocument = plainof(document);
    const auto written = [&] {
        return benchsupport::processorms(
            [&] { ok = ok && gui::writepdf(document, 1, document.PageCount(), pdfpath).empty(); });
    };
    const auto plain = [&] { return benchsupport::processorms([&] { ok = ok && baseline(plaindocument) > 0; }); };
    const int before = gui::textslaidout();
    written();
    const int laidout = gui::textslaidout() - before;
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(written, plain, 15);
    const auto whole = [&] {
        double ms = 0;
        ok = ok && printout(&ms);
        return ms;
    };
    const benchsupport::Pairedtimes wholepaired = benchsupport::pairedratio(whole, plain, 15);
    app::resetstate();
    platform::setprintsystem(nullptr);
    qt().application.reset();
    std::filesystem::remove(pdfpath);
    std::filesystem::remove(baselinepath);
    if (!ok) return 1;
    std::printf("%.6f %.6f %d %d\n", paired.ratio, wholepaired.ratio, laidout, textcount(document));
    return 0;
}

// The plain list of the document, written by the parent for the
// baseline's fresh runs.
const std::string plainpath =
    (std::filesystem::temp_directory_path() / ("barlistprint_bench-" + std::to_string(::getpid()) + ".plain")).string();

// One fresh run of this program for the first PDF it makes, started as
// the program's first window leaves Qt (warm) or with nothing started
// before; its processor milliseconds, -1 when it printed nothing.
// The printout's run also gives the texts Qt's text layout laid out in it
// and the texts on its pages.
struct Firstrun {
    double ms = -1;
    double laidout = -1, texts = -1;
};
Firstrun firstms(const std::string& self, const char* what, bool warm) {
    std::string command = "'" + self + "' --run first " + what + (warm ? " warm" : " cold");
    const bool plain = std::string(what) == "plain";
    if (plain) command += " '" + plainpath + "'";
    Firstrun r;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        const int wanted = plain ? 1 : 3;
        if (std::fscanf(pipe, "%lf %lf %lf", &r.ms, &r.laidout, &r.texts) != wanted) r = {};
        if (pclose(pipe) != 0) r = {};
    }
    return r;
}

// The first printout of fresh processes: pairs of fresh runs, the whole
// printout in one and the baseline drawn in the other (the order turning
// from pair to pair), each the first PDF of its process; the median of the
// pairs' ratios.
struct Firstratios {
    double ratio = -1;
    double written = 0, plain = 0;  // medians, ms
    double least = -1;               // the least printout against the least baseline
    double laidout = -1, texts = -1;  // the most texts laid out in a printout; its texts
};
Firstratios firstratios(const std::string& self, int pairs, bool warm) {
    std::vector<double> ratios, written, plain;
    double laidout = -1, texts = -1;
    for (int i = 0; i < pairs; ++i) {
        Firstrun w, p;
        if (i % 2 == 0) {
            w = firstms(self, "whole", warm);
            p = firstms(self, "plain", warm);
        } else {
            p = firstms(self, "plain", warm);
            w = firstms(self, "whole", warm);
        }
        if (w.ms <= 0 || p.ms <= 0 || w.laidout < 0 || w.texts <= 0) return {};
        ratios.push_back(w.ms / p.ms);
        written.push_back(w.ms);
        plain.push_back(p.ms);
        if (w.laidout > laidout) {
            laidout = w.laidout;
            texts = w.texts;
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1.0 : v[v.size() / 2];
    };
    const double least = *std::min_element(written.begin(), written.end()) / *std::min_element(plain.begin(), plain.end());
    return {median(ratios), median(written), median(plain), least, laidout, texts};
}

// The child's first printout: the bar list printed whole, laid out and
// written, as the first printout of this process ("whole"), or the plain
// list in the file drawn by the baseline as the first PDF of this process
// ("plain"). Warm, both start with Qt's font database read, as the
// program's first window leaves it. Prints the processor milliseconds of
// what is timed.
int firstrun(const std::string& what, const std::string& start, const std::string& file) {
    if ((what != "whole" && what != "plain") || (start != "warm" && start != "cold")) return 2;
    qt();
    if (start == "warm") benchmark::DoNotOptimize(QFontDatabase::families().size());
    double ms = 0;
    if (what == "whole") {
        const int before = gui::textslaidout();
        const bool printed = printout(&ms);
        const int laidout = gui::textslaidout() - before;
        std::filesystem::remove(pdfpath);
        if (!printed) return 1;
        std::printf("%.6f %d %d\n", ms, laidout, textcount(printing::printsurface()));
        return 0;
    }
    Plaindocument document;
    if (!load(document, file) || document.pages.empty()) return 1;
    bool ok = true;
    ms = benchsupport::processorms([&] { ok = baseline(document) > 0; });
    std::filesystem::remove(baselinepath);
    if (!ok) return 1;
    std::printf("%.6f\n", ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--run" && std::string(argv[2]) == "pairs") return childrun();
    if (argc >= 5 && argc <= 6 && std::string(argv[1]) == "--run" && std::string(argv[2]) == "first")
        return firstrun(argv[3], argv[4], argc == 6 ? argv[5] : "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Three fresh runs of pairs; the median of their ratios.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> ratios, wholes;
    double writtenlaidout = -1, writtentexts = -1;  // the most of the three runs
    for (int i = 0; i < 3; ++i) {
        const Freshratios r = freshrun(self);
        ratios.push_back(r.written);
        wholes.push_back(r.whole);
        if (r.texts <= 0) writtentexts = -1, i = 3;
        else if (r.laidout > writtenlaidout) writtenlaidout = r.laidout, writtentexts = r.texts;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(wholes.begin(), wholes.end());
    // The parent's document, as the baseline's fresh runs draw it.
    const bool saved = save(plainof(printing::printsurface()), plainpath);
    const Firstratios first = saved ? firstratios(self, firstpairs, true) : Firstratios{};
    const Firstratios cold = saved ? firstratios(self, firstpairs, false) : Firstratios{};
    std::filesystem::remove(plainpath);
    const bool allprinted = ratios.front() > 0 && wholes.front() > 0;
    app::resetstate();
    platform::setprintsystem(nullptr);
    qt().application.reset();
    std::filesystem::remove(pdfpath);
    std::filesystem::remove(baselinepath);

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("2,000-line bar list, " + std::to_string(pages) + " pages, to PDF", "BM_BarlistPrintout",
                     timelimit);
    if (!allprinted) verdicts.fail("the printout or the baseline printed nothing");
    if (allprinted) {
        // Each ratio is the median of three runs' medians of pairs.
        auto bound = [&](const char* what, const std::vector<double>& runs, double limit, const char* failure) {
            const bool within = runs[1] <= limit;
            std::printf("%s against the plain QPdfWriter baseline: %.2f, the median of three runs' medians of pairs "
                        "(%.2f, %.2f, %.2f; limit %g)%s\n",
                        what, runs[1], runs[0], runs[1], runs[2], limit, within ? "" : "  TOO SLOW");
            if (!within) verdicts.fail(failure);
        };
        // The texts Qt's text layout laid out, against the texts on the
        // pages (the most of any run).
        const auto laidout = [&](const std::string& what, double count, double texts) {
            verdicts.counted(what + ": texts laid out by Qt for the PDF, per text on its pages",
                             texts > 0 && count >= 0 ? count / texts : -1, laidoutlimit,
                             benchsupport::figures("%.0f of %.0f texts", count, texts));
        };
        laidout("its pages written", writtenlaidout, writtentexts);
        std::printf("  its pages written against the plain QPdfWriter baseline, timed: %.2f, the median of three runs' "
                    "medians of pairs (%.2f, %.2f, %.2f; no limit)\n",
                    ratios[1], ratios[0], ratios[1], ratios[2]);
        if (first.ratio <= 0) {
            verdicts.fail("the first printout of a fresh process or its baseline printed nothing");
        } else {
            laidout("the first printout of a fresh process", first.laidout, first.texts);
            const bool within = first.ratio <= firstlimit;
            std::printf("the first printout of a fresh process, laid out and written, against the baseline drawn "
                        "first in a fresh process, both started as the first window leaves Qt: %.2f, the median of "
                        "%d pairs (%.1f ms against %.1f ms; limit %g)%s\n",
                        first.ratio, firstpairs, first.written, first.plain, firstlimit, within ? "" : "  TOO SLOW");
            if (!within) verdicts.fail("the first printout against the baseline");
            std::printf("  the same with nothing started before: %.2f (%.1f ms against %.1f ms; no limit)\n",
                        cold.ratio, cold.written, cold.plain);
            std::printf("  the least printout against the least baseline: %.2f; with nothing started before: %.2f\n",
                        first.least, cold.least);
        }
        bound("the whole printout, laid out and written,", wholes, wholelimit, "the whole printout against the baseline");
    }
    return verdicts.exitcode();
}

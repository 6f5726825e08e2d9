// The portrait bar list of a long release, printed to PDF: a generated
// style-1 list of 2,000 lines (bent and straight bars of several sizes, a few
// mesh lines) printed by printbarlist without questions and without preview,
// through the print layer's PDF writer. The printout, its pages laid out and
// written, must take under 2 seconds (processor time, median of five runs).
// The writing of its finished pages to PDF is held to 0.6 times a baseline:
// a plain QPdfWriter and QPainter drawing the same texts, lines and boxes at
// the same positions in the same fonts. It reads 0.50 to 0.55, busy or under
// a full load of other programs; with a saved painter state around each page
// (under which the PDF engine takes the commands at a good deal more cost) it
// read 0.63 to 0.74, so the limit sits between. The whole printout against
// the same baseline read 0.6 to 0.7, and 0.8 to 1.1 with that fault: too
// close together to tell them apart every time, since laying the pages out
// takes a share the fault does not touch. The ratio is the median of the ratios of fifteen pairs timed
// one right after the other in one run of this program, and the median of
// three such runs, each a fresh run of this program. The whole printout
// (printbarlist: its lines picked and sorted, its pages laid out and
// written) is held to 0.8 times the same baseline, timed the same way: it
// reads 0.37 to 0.59 on a busy machine.
// Both must print; the program fails when one bound does not hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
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

constexpr double ratiolimit = 0.6;
constexpr double wholelimit = 0.8;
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

// One printer that writes the document to the PDF file.
class PdfFile : public platform::PrintSystem {
public:
    std::vector<platform::PrinterInfo> printers() override {
        return {{"PDF", {platform::paperLetter, platform::paperLegal}, true}};
    }
    std::string defaultprinter() override { return "PDF"; }
    std::string print(const platform::Printer& document, const platform::PrintJob& job) override {
        ++runs;
        return gui::writepdf(document, job.frompage, job.topage, pdfpath);
    }
    int runs = 0;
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
    return pdffile().runs == before + 1 && std::filesystem::file_size(pdfpath) > 0;
}

// The finished document drawn plainly; its size in bytes.
qint64 baseline(const platform::Printer& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    using Type = platform::PrintCommand::Type;
    platform::PrintFont last;
    last.size = -1;
    for (int n = 1; n <= document.PageCount(); ++n) {
        if (n > 1) writer.newPage();
        for (const platform::PrintCommand& c : document.pages()[static_cast<std::size_t>(n - 1)].commands) {
            if (c.type == Type::Text) {
                if (!(c.font == last)) {
                    last = c.font;
                    QFont font(QString::fromStdString(platform::printfamily(c.font.name)));
                    font.setPointSizeF(c.font.size);
                    font.setBold(c.font.bold);
                    painter.setFont(font);
                }
                painter.drawText(QPointF(c.x1, c.y1 + c.font.size * 16), QString::fromLatin1(c.text.c_str()));
            } else if (c.type == Type::Line) {
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
            } else if (c.type == Type::Box) {
                painter.drawRect(QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)));
            }
        }
    }
    painter.end();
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
};
Freshratios freshrun(const std::string& self) {
    const std::string command = "'" + self + "' --run pairs";
    Freshratios r;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf", &r.written, &r.whole) != 2) r = {};
        if (pclose(pipe) != 0) r = {};
    }
    return r;
}

// The child's run: prints the median ratio of its pairs.
int childrun() {
    qt();
    bool ok = printout();
    const platform::Printer document = printing::printsurface();
    const auto written = [&] {
        return benchsupport::processorms(
            [&] { ok = ok && gui::writepdf(document, 1, document.PageCount(), pdfpath).empty(); });
    };
    const auto plain = [&] { return benchsupport::processorms([&] { ok = ok && baseline(document) > 0; }); };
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
    if (!ok) return 1;
    std::printf("%.6f %.6f\n", paired.ratio, wholepaired.ratio);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--run" && std::string(argv[2]) == "pairs") return childrun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Three fresh runs of pairs; the median of their ratios.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> ratios, wholes;
    for (int i = 0; i < 3; ++i) {
        const Freshratios r = freshrun(self);
        ratios.push_back(r.written);
        wholes.push_back(r.whole);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(wholes.begin(), wholes.end());
    const bool allprinted = ratios.front() > 0 && wholes.front() > 0;
    app::resetstate();
    platform::setprintsystem(nullptr);
    qt().application.reset();
    std::filesystem::remove(pdfpath);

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
        bound("its pages written", ratios, ratiolimit, "the pages written against the baseline");
        bound("the whole printout, laid out and written,", wholes, wholelimit, "the whole printout against the baseline");
    }
    return verdicts.exitcode();
}

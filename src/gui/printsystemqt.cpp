#include "gui/printsystemqt.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cups/ipp.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "gui/printpainterqt.h"
#include "gui/printserver.h"
#include "gui/windowstack.h"
#include "gui/qtconvert.h"
#include "gui/vectorstate.h"
#include "platform/files/error.h"
#include "platform/files/filewriter.h"
#include "platform/printing/documentname.h"
#include "platform/printing/printer.h"

namespace gui {

namespace {

// The paper code of a Qt page size, 0 for those the surface has no code for.
int16_t papercode(const QPageSize& size) {
    switch (size.id()) {
        case QPageSize::Letter: return platform::paperLetter;
        case QPageSize::Tabloid:
        case QPageSize::Ledger: return platform::paperTabloid;
        case QPageSize::Legal: return platform::paperLegal;
        default: return 0;
    }
}

QPageSize pagesize(const platform::PrintPage& page) {
    const double w = std::min(page.width, page.height), h = std::max(page.width, page.height);
    return QPageSize(QSizeF(w / 1440.0, h / 1440.0), QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation orientation(const platform::PrintPage& page) {
    return page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Windows paper-source numbers to Qt's (1 upper ... 11 large capacity, 14
// cassette, 15 form source).
QPrinter::PaperSource papersource(int source) {
    if (source >= 1 && source <= 11) return static_cast<QPrinter::PaperSource>(source - 1);
    if (source == 14) return QPrinter::Cassette;
    if (source == 15) return QPrinter::FormSource;
    return QPrinter::Auto;
}

// Plays pages from..to (counted from 1) on a paint device whose painter is
// set up; scale gives device units per twip. The page's positions count
// from the corner of the printable area, which margins gives for a page of
// a size and orientation (a printer cannot print into its own unprintable
// margin). beforeend runs as the last page is done, before the painter
// ends (and a printer sends the job).
using Margins = std::function<QMarginsF(QPagedPaintDevice&, const QPageLayout&)>;

bool playpages(QPagedPaintDevice& device, const std::vector<platform::PrintPage>& pages, int from, int to,
               double scale, const Margins& margins, const std::function<void()>& beforeend = {}) {
    QPainter painter;
    for (int n = from; n <= to; ++n) {
        const auto& page = pages[static_cast<std::size_t>(n - 1)];
        QPageLayout layout(pagesize(page), orientation(page), QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        layout.setMargins(margins(device, layout));
        device.setPageLayout(layout);
        if (n == from) {
            if (!painter.begin(&device)) return false;
        } else if (!device.newPage()) {
            return false;
        }
        // A PDF counts in twips already: no scaling, and no saved state
        // around the page, under which the PDF engine takes every command
        // of the page at about twice its cost.
        if (scale == 1.0) {
            playpage(painter, page, true);
            continue;
        }
        painter.save();
        painter.scale(scale, scale);
        playpage(painter, page, true);
        painter.restore();
    }
    if (beforeend) beforeend();
    const bool ended = painter.end();
    clearvectorstate();
    return ended;
}

constexpr const char* silentserver = "the print server does not answer.";

// The folder of the last PDF written in the run.
QString lastpdffolder;

// The name the printout gave its document, else the program's.
QString documenttitle(const platform::Printer&) {
    const std::string& name = platform::documentname();
    return name.find_first_not_of(' ') == std::string::npos ? QStringLiteral("DorozAZU printout") : toqt(name);
}

// What became of the job just sent to a queue, asked of the server: ""
// when it holds it whole (waiting, printing or printed), else why not.
// libcups may lose the document on the way (the connection cut as it is
// sent) and still count the job as sent, leaving the server an empty job
// that never prints: that one is cancelled and told. A server that does
// not tell (silent, gone, or refusing the question) has not confirmed the
// job; nor has one that did not tell its jobs before it was sent, since
// the newest job after could then be an older one. Whatever the server
// said, an empty job of ours is cancelled once it tells of it. before is the newest
// job before sending, -1 when the server did not tell its jobs then; ours
// the newest before as far as it is known (asked again), so that an empty
// job is known for ours; asked is false where the server cannot be asked
// at all.
std::string jobfate(const std::string& queue, int before, int ours, bool asked) {
    if (!asked) return "";  // nothing to tell the job sent by
    const auto notconfirmed = [&] {
        return "the print server did not tell whether its queue " + queue +
               " took the job; the printout is not confirmed.";
    };
    if (before < 0) {
        printserver::cancelleftempty(queue, ours);
        return notconfirmed();
    }
    const printserver::JobState sent = printserver::newestjob(queue, before);
    if (sent.reply != printserver::Reply::answered || !sent.listed) {
        printserver::cancelleftempty(queue, before);
        return notconfirmed();
    }
    if (sent.id == 0) return "the print server did not take the job.";
    if (sent.incoming) {
        if (printserver::canceljob(queue, sent.id))
            return "the document did not reach the print server whole; its empty job " + std::to_string(sent.id) +
                   " was cancelled.";
        printserver::cancelleftempty(queue, before);
        return "the document did not reach the print server whole; its job " + std::to_string(sent.id) +
               " waits there empty.";
    }
    if (sent.state == IPP_JSTATE_CANCELED) return "the print server cancelled the job.";
    if (sent.state == IPP_JSTATE_ABORTED) return "the print server stopped the job (" + sent.reasons + ").";
    return "";
}

// A printer of the server as Qt looked it up.
using SharedPrinter = std::shared_ptr<QPrinter>;

// What the thread that played the pages onto the printer came to.
struct Played {
    bool played = false;
    std::string refused;  // the scheduler's refusal of the job, else ""
};

}  // namespace

std::vector<platform::PrinterInfo> PrintSystemQt::printers() {
    std::optional<std::vector<platform::PrinterInfo>> found;
    // Qt would wait on a silent server a minute a question, PPDs included.
    if (printserver::reply() != printserver::Reply::silent)
        found = printserver::offthread<std::vector<platform::PrinterInfo>>([](printserver::Errand&) {
            std::vector<platform::PrinterInfo> list;
            for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
                platform::PrinterInfo p;
                p.name = info.printerName().toStdString();
                for (const QPageSize& size : info.supportedPageSizes())
                    if (int16_t code = papercode(size);
                        code && std::find(p.papers.begin(), p.papers.end(), code) == p.papers.end())
                        p.papers.push_back(code);
                const QPrinter printer(info);
                p.multiplecopies = printer.supportsMultipleCopies();
                list.push_back(std::move(p));
            }
            return list;
        });
    // A server that did not answer has no printers to offer.
    silent_ = !found;
    std::vector<platform::PrinterInfo> list = found ? std::move(*found) : std::vector<platform::PrinterInfo>{};
    list.push_back({pdfprinter, {platform::paperLetter, platform::paperTabloid, platform::paperLegal}, true});
    return list;
}

std::string PrintSystemQt::printersmissing() { return silent_ ? silentserver : ""; }

std::string PrintSystemQt::defaultprinter() {
    std::optional<QString> name;
    if (printserver::reply() != printserver::Reply::silent)
        name = printserver::offthread<QString>([](printserver::Errand&) { return QPrinterInfo::defaultPrinterName(); });
    return !name || name->isEmpty() ? pdfprinter : name->toStdString();
}

QString PrintSystemQt::pdfdialogfolder() {
    if (!lastpdffolder.isEmpty() && QFileInfo(lastpdffolder).isDir()) return lastpdffolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void PrintSystemQt::rememberpdffolder(const QString& file) { lastpdffolder = QFileInfo(file).absolutePath(); }

std::string PrintSystemQt::print(const platform::Printer& document, const platform::PrintJob& job) {
    if (job.printer == pdfprinter) {
        const QString file =
            QFileDialog::getSaveFileName(ownerwindow(), "Print to PDF File", pdfdialogfolder(), "PDF files (*.pdf)");
        if (file.isEmpty()) return "";  // the user chose no file
        rememberpdffolder(file);
        return writepdf(document, job.frompage, job.topage, file.toStdString());
    }
    if (printserver::reply() == printserver::Reply::silent) return silentserver;
    // Qt's lookup of the printer asks for its PPD on a connection of its own.
    std::optional<SharedPrinter> found =
        printserver::offthread<SharedPrinter>([name = QString::fromStdString(job.printer)](printserver::Errand&) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            return info.isNull() ? nullptr : std::make_shared<QPrinter>(info, QPrinter::HighResolution);
        });
    if (!found) return silentserver;
    if (!*found) return "it is not installed.";
    // A queue that refuses jobs or a stopped (paused) one that would only
    // hold it: said now, not found out at the printer.
    const printserver::QueueState queue = printserver::queuestate(job.printer);
    if (queue.reply == printserver::Reply::silent) return silentserver;
    if (queue.missing) return "it is not installed.";
    if (!queue.accepting)
        return queue.message.empty() ? "its queue is not accepting jobs."
                                     : "its queue is not accepting jobs (" + queue.message + ").";
    if (queue.stopped) return "its queue is stopped.";
    // The newest job before, so that the one sent is known after.
    const printserver::JobState before = printserver::newestjob(job.printer, 0);
    if (before.reply == printserver::Reply::silent) return silentserver;
    const int newestbefore = before.reply == printserver::Reply::answered && before.listed ? before.id : -1;
    // Not told (the connection closed without a word), it is asked once
    // more: not to confirm the job by, the first answer standing, but to
    // know which empty job the print may leave is ours.
    int ours = newestbefore;
    if (ours < 0 && before.reply == printserver::Reply::answered)
        if (const printserver::JobState again = printserver::newestjob(job.printer, 0);
            again.reply == printserver::Reply::answered && again.listed)
            ours = again.id;
    // The pages are laid out on the printer's thread, which may outlive
    // this call if the server stops answering as the job is sent: it keeps
    // its own copy of them, and the printer, whose fonts are that thread's.
    const int from = std::max(job.frompage, 1), to = std::min(job.topage, document.PageCount());
    if (from > to) return "there is no page to print.";
    const auto& all = document.pages();
    auto pages = std::make_shared<const std::vector<platform::PrintPage>>(all.begin() + (from - 1), all.begin() + to);
    const std::optional<Played> sent = printserver::offthread<Played>(
        [printer = std::move(*found), pages, job, title = documenttitle(document)](printserver::Errand& errand) {
            printer->setCopyCount(job.copies);
            printer->setCollateCopies(job.collate);
            if (job.source != 0) printer->setPaperSource(papersource(job.source));
            printer->setDocName(title);
            // The printer's own printable area for each page: its minimum margins.
            const Margins printable = [](QPagedPaintDevice& device, const QPageLayout& layout) {
                device.setPageLayout(layout);
                QPageLayout taken = device.pageLayout();
                taken.setUnits(QPageLayout::Point);
                return taken.minimumMargins();
            };
            Played played;
            // Laying the pages out asks nothing; the job goes to the server
            // as the painting ends.
            errand.quiet();
            played.played = playpages(*printer, *pages, 1, static_cast<int>(pages->size()),
                                      printer->resolution() / 1440.0, printable, [&errand] { errand.asking(); });
            // QPrinter does not say whether the scheduler took the job;
            // libcups kept its answer on this thread.
            played.refused = printserver::lastrefusal();
            return played;
        });
    if (!sent) {
        printserver::cancelleftempty(job.printer, ours);
        return "the print server stopped answering while the job was sent; whether it arrived is not known.";
    }
    if (!sent->played) {
        printserver::cancelleftempty(job.printer, ours);
        return "the printer did not take the document.";
    }
    if (!sent->refused.empty()) {
        // A refusal found out as the document went may leave its job empty.
        printserver::cancelleftempty(job.printer, ours);
        return "its queue did not take the job (" + sent->refused.substr(0, sent->refused.find_last_not_of('.') + 1) +
               ").";
    }
    // Without the library the server cannot be asked, and Qt told all it could.
    return jobfate(job.printer, newestbefore, ours, queue.reply != printserver::Reply::none);
}

std::string writepdf(const platform::Printer& document, int frompage, int topage, const std::string& hostpath) {
    frompage = std::max(frompage, 1);
    topage = std::min(topage, document.PageCount());
    if (frompage > topage) return "there is no page to print.";
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("DorozAZU"));
        writer.setTitle(documenttitle(document));
        const Margins quarterinch = [](QPagedPaintDevice&, const QPageLayout&) {
            return QMarginsF(pdfmarginpoints, pdfmarginpoints, pdfmarginpoints, pdfmarginpoints);
        };
        if (!playpages(writer, document.pages(), frompage, topage, 1.0, quarterinch))
            return "the PDF could not be made.";
    }
    try {
        platform::writefileatomic(hostpath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace gui

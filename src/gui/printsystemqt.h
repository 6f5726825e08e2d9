#pragma once
// The system's printers for the print surface: those CUPS offers through
// QPrinterInfo (papers, several copies or not), printed with QPrinter from
// the corner of each printer's printable area, and our own "PDF File"
// printer, which asks for a file name and writes the pages there as a PDF
// with a quarter-inch margin on every side. The print server is asked
// first, with a bound (printserver.h): Qt's own questions, asked on a
// thread of their own, would wait on a silent server a minute and more,
// and QPrinter does not say whether a queue took the job.
#include <QString>
#include <string>

#include "platform/printing/printsystem.h"

namespace gui {

class PrintSystemQt : public platform::PrintSystem {
public:
    static constexpr const char* pdfprinter = "PDF File";

    std::vector<platform::PrinterInfo> printers() override;
    std::string printersmissing() override;
    std::string defaultprinter() override;
    std::string print(const platform::Printer& document, const platform::PrintJob& job) override;

    // Where the "PDF File" printer's file dialog opens: the folder of the
    // last PDF written in this run, else the user's documents folder (XDG),
    // else the home folder.
    static QString pdfdialogfolder();
    // Remembers the folder of a PDF file just chosen.
    static void rememberpdffolder(const QString& file);

private:
    bool silent_ = false;  // the server did not answer as the printers were last listed
};

// The "PDF File" printer's margin on every side, in points (a quarter
// inch): a PDF printed on paper loses nothing at its edges.
constexpr double pdfmarginpoints = 18;

// Writes pages from..to of the document as a PDF (1440 dots to the inch,
// each page its own size, positions from the corner inside a margin of a
// quarter inch) to a host path through the whole-file writer, so
// a failure leaves no half file; returns "" or the reason it failed.
std::string writepdf(const platform::Printer& document, int frompage, int topage, const std::string& hostpath);

}  // namespace gui

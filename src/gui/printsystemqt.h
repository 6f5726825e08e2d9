#pragma once
// The system's printers for the print surface: those CUPS offers through
// QPrinterInfo (papers, several copies or not), printed with QPrinter on
// the full page, and our own "PDF File" printer, which asks for a file name
// and writes the pages there as a PDF.
#include <QString>
#include <string>

#include "platform/printing/printsystem.h"

namespace gui {

class PrintSystemQt : public platform::PrintSystem {
public:
    static constexpr const char* pdfprinter = "PDF File";

    std::vector<platform::PrinterInfo> printers() override;
    std::string defaultprinter() override;
    std::string print(const platform::Printer& document, const platform::PrintJob& job) override;
};

// Writes pages from..to of the document as a PDF (1440 dots to the inch,
// each page its own size) to a host path through the whole-file writer, so
// a failure leaves no half file; returns "" or the reason it failed.
std::string writepdf(const platform::Printer& document, int frompage, int topage, const std::string& hostpath);

}  // namespace gui

#pragma once
// The system's printers as the print surface needs them: their names,
// papers and whether they print several copies, and printing a range of a
// finished document on one of them. The Qt binding (src/gui) serves the
// system's printers and a "PDF File" printer that writes a chosen file;
// tests install a scripted print system that records every run. With none
// installed there are no printers.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Printer;

struct PrinterInfo {
    std::string name;
    // The standard paper codes it takes (1, 3, 5); 256 is always taken.
    std::vector<int16_t> papers;
    bool multiplecopies = true;
};

// One print run: pages from..to of a document on a printer.
struct PrintJob {
    std::string printer;
    int frompage = 1, topage = 1;
    int copies = 1;
    bool collate = true;
    int16_t orientation = 0;
    int16_t papersize = 1;
    double paperwidth = 12240, paperheight = 15840;  // twips, portrait
    int source = 0;                                  // paper source, 0 the printer's own
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual std::vector<PrinterInfo> printers() = 0;
    // Why the printers last listed may lack some that are there, else "":
    // the print server did not answer.
    virtual std::string printersmissing() { return ""; }
    // The name of the default printer ("" when there is none).
    virtual std::string defaultprinter() = 0;
    // Prints the run; returns "" when done, else the reason it failed.
    virtual std::string print(const Printer& document, const PrintJob& job) = 0;
};

// The print system in use.
PrintSystem& printsystem();
// Installs one (nullptr restores the default, which has no printers). Not owned.
void setprintsystem(PrintSystem* system);

}  // namespace platform

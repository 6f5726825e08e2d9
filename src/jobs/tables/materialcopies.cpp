// Whole-file copies of MATERIAL.TXT to and from a removable drive (the
// file "<letter>:MATERIAL.TXT"), and the printout of the material table
// as a text report.
#include <string>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/units/materials.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/names.h"
#include "jobs/tables/frmmaterial.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"

namespace jobs {

namespace {

const std::string crlf = "\r\n";
const std::string driveprompt = "Enter the USB Flash Drive or device drive letter, example: F";
constexpr int printwidth = 75;

// Only the first character counts, in upper case: "f:" gives "F". An empty answer gives an empty
// letter, which both copy handlers test for themselves.
std::string driveletter(const std::string& answer) {
    return app::leftchars(app::uppercase(app::trimnulls(answer)), 1);
}

// Writes value over the line from column col (from 1), cut at its end.
void overlay(std::string& line, int col, const std::string& value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(col - 1) + i;
        // The line never grows: in a line of 75, a value laid at column 69 keeps its first seven
        // characters (columns 69 to 75) and loses the rest.
        if (at >= line.size()) break;
        line[at] = value[i];
    }
}

// The column numbers here go with those in materialsprintout, so move them together. The one pair
// that differs is the weight factor, whose heading starts at 32 and its value at 35.
std::string headingblock() {
    std::string heading(printwidth, ' ');
    overlay(heading, 1, "R/M/A/L");
    overlay(heading, 9, "I/S/H");
    overlay(heading, 15, "SHORT");
    overlay(heading, 21, "LONG-NAME");
    overlay(heading, 32, "WT-FAC");
    overlay(heading, 41, "LB/UNT");
    overlay(heading, 48, "PRUNIT");
    overlay(heading, 55, "PR-1");
    overlay(heading, 62, "PR-2");
    overlay(heading, 69, "PR-3");
    // The 18 stars underline the 18 characters of the title, both set in by 30 blanks.
    return std::string(30, ' ') + "MATERIALS PRINTOUT" + crlf + std::string(30, ' ') + std::string(18, '*') + crlf +
           crlf + heading + crlf + crlf;
}

// Prices are held as whole ten-thousandths, so 12500 prints as 1.25.
std::string price(int64_t p) { return app::numbertext(static_cast<double>(p) / 10000.0); }

}  // namespace

// The report file of the materials printout.
std::string materialsprintout() {
    // Table lines count from 1; element 0 is not printed.
    const auto& t = app::state().core.materialtable;
    std::string out = headingblock();
    for (int32_t n = 1; n <= app::ubound(t); ++n) {
        if (n == 51) out += "\f" + crlf + headingblock();
        const app::Materialrecord& m = t[static_cast<std::size_t>(n)];
        // The category alone decides whether a line prints; one with a short name but no category
        // is left out.
        if (m.category.isblank()) continue;
        std::string line(printwidth, ' ');
        // Values are laid from left to right, so one that runs past its column is overwritten from
        // the point where the next one starts.
        overlay(line, 1, m.category.raw());
        overlay(line, 9, m.ish.raw());
        overlay(line, 15, m.mat6.raw());
        overlay(line, 21, m.mat12.raw());
        overlay(line, 35, m.wtfactor.raw());
        overlay(line, 41, app::numbertext(m.lbsperunit));
        overlay(line, 48, m.priceunits.raw());
        overlay(line, 55, price(m.price1));
        overlay(line, 62, price(m.price2));
        overlay(line, 69, price(m.price3));
        // A NUL of a field never written prints as a blank.
        for (char& c : line)
            if (c == '\0') c = ' ';
        out += line + crlf;
    }
    // The closing row of stars is written even when no line was printed.
    out += std::string(printwidth, '*') + crlf;
    return out;
}

// Replaces the master file by the one on the drive. Everything that can refuse comes first
// (read-only run, missing file, short file, two confirmations), so the master is not touched until
// the user has agreed twice.
void frmMaterial::cmdCopyfromfloppy_Click() {
    const std::string copytitle = "Copy Materials File FROM Drive";
    if (refusedreadonly(copytitle)) return;
    const std::string letter = driveletter(platform::inputbox(driveprompt, copytitle, "F"));
    // For "F" this gives F: followed directly by the master's own file name. With no backslash
    // after the colon, Windows looks in the current folder of that drive.
    const std::string drivefile = letter + ":" + datafiles::filenameonly(app::materialfilepath());
    if (letter.empty() || !app::fileexists(drivefile)) {
        app::soundalert();
        platform::msgbox("Material File Not Found On Drive " + letter + ":", platform::vbOKOnly, "");
        return;
    }
    // A length that cannot be read stays 0 and so falls into the "empty" message below.
    int32_t length = 0;
    try {
        length = app::filelength(drivefile);
    } catch (const platform::Error&) {
    }
    // At 150 bytes a line, 3000 bytes are 20 material lines; 2999 bytes are refused and 3000 pass.
    if (length < 3000) {
        platform::msgbox("Material File Empty On Drive " + letter + ":", platform::vbOKOnly, "");
        return;
    }
    // The second button, No, is the default, so pressing Enter declines.
    const int ask = platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2;
    if (platform::msgbox("Are you SURE", ask, "Copy Material File FROM USB Flash Drive") == platform::vbYes &&
        platform::msgbox("Are you SURE you are SURE", ask, "Copy Material File From USB Flash Drive") ==
            platform::vbYes) {
        platform::msgbox("Insert USB Flash Drive FROM which Material File will be Copied", platform::vbOKOnly, "");
        const std::string master = app::materialfilepath();
        try {
            app::makefolder(platform::splitlastname(master).folder);
            // The whole source is in memory before the master is opened for writing, so a failed
            // read leaves the master alone. Only the write is retried. The read limit is 64 MiB.
            const std::string bytes = platform::readwholefile(drivefile, 64LL << 20);
            app::retryfilestep([&] { platform::writewholefile(master, bytes); });
        } catch (const platform::Error& e) {
            platform::msgbox("The Material File " + drivefile + " could not be copied:" + crlf + e.what() + crlf +
                                 crlf + "The Material File " + master + " is unchanged.",
                             platform::vbCritical, copytitle);
            focusgrid();
            return;
        }
        platform::msgbox("Material File Copied FROM USB Flash Drive", platform::vbOKOnly, "");
        // The table in memory still holds the old lines at this point. Without the reload, a later
        // save of an edited table would write them over the file just copied.
        step([] { app::loadmaterialfile(); });
        setupgrid();
        setnewmasmode();
    }
    focusgrid();
}

// Copies the file on disk, not the table in memory, which is why the save check has to succeed
// first. If it returns false, nothing is asked and nothing is copied.
void frmMaterial::cmdCopytofloppy_Click() {
    // The file copied is the table as it stands on the screen.
    if (!fputahmaterialifchanged()) {
        focusgrid();
        return;
    }
    const std::string copytitle = "Copy Materials File to Drive";
    const std::string letter = driveletter(platform::inputbox(driveprompt, copytitle, "F"));
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         "Copy Material File TO USB Flash Drive or Device") != platform::vbYes) {
        focusgrid();
        return;
    }
    platform::msgbox("Insert USB Flash Drive or device TO which Material File will be Copied", platform::vbOKOnly, "");
    const std::string drivefile = letter + ":" + datafiles::filenameonly(app::materialfilepath());
    // Each pass reads the master again and writes the whole copy again. The loop is left by the
    // break after a full write or by the return when the user gives up.
    for (;;) {
        try {
            // An empty letter is raised as an error so that it ends in the same retry box as a
            // failed read or write.
            if (letter.empty()) throw platform::Error(platform::errBadFileName, "no drive letter");
            const std::string bytes = platform::readwholefile(app::materialfilepath(), 64LL << 20);
            platform::writewholefile(drivefile, bytes);
            break;
        } catch (const platform::Error&) {
            // Retry alone does not start another pass: askagain() must agree as well. Otherwise
            // the handler returns before the success message.
            if (platform::msgbox("Error during file copy - maybe USB Flash Drive is full?", platform::vbRetryCancel,
                                 "File Copy Error - Please check USB Flash Drive") != platform::vbRetry ||
                !platform::askagain()) {
                focusgrid();
                return;
            }
        }
    }
    platform::msgbox("Material File Has Been Copied TO USB Flash Drive/Device", platform::vbOKOnly,
                     "File Successfully Saved To USB Flash Drive/Device");
    focusgrid();
}

void frmMaterial::cmdPrintmaterials_Click() {
    const auto& s = app::state().settings;
    try {
        // The report has to be on disk before printing starts, because the printer call is given
        // only its path. A failed write returns early, so an older report under that name is not
        // printed instead.
        platform::writewholefile(s.reportfile, materialsprintout());
    } catch (const platform::Error& e) {
        platform::msgbox("The report file " + s.reportfile + " could not be written:" + crlf + e.what(),
                         platform::vbCritical, "Printout Materials File");
        focusgrid();
        return;
    }
    // The option is passed as a number, -1 for set and 0 for not set, the values Visual Basic uses
    // for True and False.
    printing::printreportfile(false, s.opt035 ? -1 : 0, 6, s.reportfile, "Printout Materials File", 9999);
    focusgrid();
}

}  // namespace jobs

// Import and merge of another material file into the material table: the
// lines both hold (same short name, category and size mode) are counted
// and handled one of three ways, each new line is offered and inserted in
// bar-size order inside its category and size mode, and the merged table
// is written and shown again. Nothing is written before the end, so any
// answer that stops the run leaves the table and MATERIAL.TXT as they were.
//
// The table never loses a line to an insertion: an insertion that would
// push a line that holds anything off the table's end is left out and
// counted in the closing message.
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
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
#include "platform/forms/ui.h"

namespace jobs {

namespace {

const std::string crlf = "\r\n";
const std::string title = "Import and Merge Materials File";
// An import file beyond this cannot be a material file worth reading.
constexpr std::int64_t importlimit = 64LL << 20;

bool samekey(const app::Materialrecord& a, const app::Materialrecord& b) {
    return app::sametext(a.mat6.raw(), b.mat6.raw()) && app::sametext(a.category.raw(), b.category.raw()) &&
           app::sametext(a.ish.raw(), b.ish.raw());
}

std::string describe(const app::Materialrecord& m) {
    return "Category = " + m.category.text() + "  Size Mode = " + m.ish.text() + "  Short Name = " + m.mat6.text();
}

// The line where a new import line goes: inside the group of its category
// and size mode, before the first line of a larger or equal bar size.
int32_t insertionposition(const std::vector<app::Materialrecord>& master, const app::Materialrecord& m) {
    const int32_t last = app::ubound(master);
    int32_t first = 0;
    for (int32_t i = 1; i <= last; ++i) {
        const auto& x = master[static_cast<std::size_t>(i)];
        if (app::sametext(x.category.raw(), m.category.raw()) && app::sametext(x.ish.raw(), m.ish.raw())) {
            first = i;
            break;
        }
    }
    if (first == 0) return 1;
    const int16_t size = app::barsizenumber(m.mat6.raw());
    for (int32_t i = first; i <= last; ++i) {
        const auto& x = master[static_cast<std::size_t>(i)];
        if (!app::sametext(x.category.raw(), m.category.raw()) || !app::sametext(x.ish.raw(), m.ish.raw()))
            return i;
        if (app::barsizenumber(x.mat6.raw()) >= size) return i;
    }
    return first;
}

// Lines p to the last but one move down one; false, and nothing moved,
// when that would carry a line holding anything off the end.
bool insertat(std::vector<app::Materialrecord>& master, int32_t p, const app::Materialrecord& m) {
    const int32_t last = app::ubound(master);
    if (p < 1 || p > last || last < 2) return false;
    if (!materiallineempty(master[static_cast<std::size_t>(last)]) ||
        !materiallineempty(master[static_cast<std::size_t>(last - 1)]))
        return false;
    for (int32_t k = last; k >= p + 1; --k) master[static_cast<std::size_t>(k)] = master[static_cast<std::size_t>(k - 1)];
    master[static_cast<std::size_t>(p)] = m;
    return true;
}

}  // namespace

void frmMaterial::cmdImportandmergematerialfile_Click() {
    if (refusedreadonly(title)) return;
    auto& master = app::state().core.materialtable;
    const std::string offered = "A:" + datafiles::filenameonly(app::materialfilepath());
    const std::string name =
        platform::inputbox("This will import and merge a temporary Material file with" + crlf + crlf +
                               "your current ZORVA 97 master Material file." + crlf + crlf,
                           title, offered);
    if (app::isblank(name)) {
        focusgrid();
        return;
    }
    platform::msgbox("Insert USB Flash Drive or device FROM which Material File will be imported", platform::vbOKOnly,
                     title);
    if (!app::fileexists(name)) {
        app::soundalert();
        platform::msgbox("Material File Not Found: " + name, platform::vbCritical, title);
        focusgrid();
        return;
    }
    std::string bytes;
    try {
        bytes = platform::readwholefile(name, importlimit);
    } catch (const platform::Error& e) {
        platform::msgbox("The Material File " + name + " could not be read:" + crlf + e.what() + crlf + crlf +
                             "Nothing has been imported.",
                         platform::vbCritical, title);
        focusgrid();
        return;
    }
    const std::size_t count = bytes.size() / app::Materialrecord::size;
    if (count == 0) {
        platform::msgbox(name + " holds no material line (it is shorter than 150 bytes)." + crlf + crlf +
                             "Nothing has been imported.",
                         platform::vbExclamation, title);
        focusgrid();
        return;
    }
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         title) != platform::vbYes) {
        focusgrid();
        return;
    }
    std::vector<app::Materialrecord> imported(count + 1);
    for (std::size_t i = 1; i <= count; ++i)
        imported[i].decode(std::string_view(bytes).substr((i - 1) * app::Materialrecord::size, app::Materialrecord::size));

    const int32_t last = app::ubound(master);
    int32_t duplicates = 0;
    std::string list;
    for (std::size_t i = 1; i <= count; ++i) {
        if (imported[i].mat6.isblank()) continue;
        for (int32_t k = 1; k <= last; ++k) {
            const auto& m = master[static_cast<std::size_t>(k)];
            if (m.mat6.isblank() || !samekey(imported[i], m)) continue;
            ++duplicates;
            if (duplicates <= 10) list += describe(m) + crlf;
        }
    }
    int32_t duplicatechoice = 0;
    if (duplicates >= 1) {
        if (platform::msgbox("Duplicate Lines Found! Total Duplicated Lines =" + app::strnumber(duplicates) +
                                 ". These are a FEW OF duplicates:" + crlf + crlf + list + crlf + crlf +
                                 "Are you sure you want to continue?",
                             platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                             title) != platform::vbYes) {
            focusgrid();
            return;
        }
        const std::string prompt =
            "Enter your choice below for handling duplicates (1 to 4)." + crlf + crlf +
            "1) Your MASTER Material file has precedence. Ignore Duplicates from Import file." + crlf + crlf +
            "2) The IMPORT Material file has precedence. Erase Duplicates from Master file (careful)." + crlf + crlf +
            "3) Import ALL duplicates. You will Manually Delete duplicates later." + crlf + crlf +
            "4) You changed your mind. CANCEL this procedure now." + crlf + crlf;
        for (;;) {
            const double v = app::roundhalfeven(app::val(platform::inputbox(prompt, title, "1")));
            if (v >= 1 && v <= 4) {
                duplicatechoice = static_cast<int32_t>(v);
                break;
            }
            app::soundalert();
        }
        if (duplicatechoice == 4) {
            focusgrid();
            return;
        }
    }

    bool importall = false;
    bool importallasked = false;
    int32_t leftout = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        const app::Materialrecord& line = imported[i];
        if (line.mat6.isblank()) continue;
        bool handled = false;
        if (duplicatechoice != 0) {
            for (int32_t k = 1; k <= last; ++k) {
                auto& m = master[static_cast<std::size_t>(k)];
                if (m.mat6.isblank() || !samekey(line, m)) continue;
                if (duplicatechoice == 2) m = line;
                if (duplicatechoice == 3 && !insertat(master, k + 1, line)) ++leftout;
                handled = true;
                break;
            }
        }
        if (handled) continue;
        if (!importall) {
            if (platform::msgbox("New import item: " + describe(line) + crlf + crlf + "Do you want to add this item?",
                                 platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes)
                continue;
            if (!importallasked) {
                importallasked = true;
                if (platform::msgbox("Import ALL new items without asking?",
                                     platform::vbYesNo + platform::vbDefaultButton2, title) == platform::vbYes)
                    importall = true;
            }
        }
        const int32_t p = insertionposition(master, line);
        if (!insertat(master, p, line)) {
            ++leftout;
            continue;
        }
        if (!importall) {
            app::soundfinished();
            platform::msgbox("New import item was just added: " + describe(line) + crlf, platform::vbOKOnly, title);
        }
    }

    app::countmaterials();
    if (!app::writematerialfile()) {
        // The writer has said why; the merged table stays on the screen
        // for the save check to try again.
        showpageformaterial(currenttopline);
        focusgrid();
        return;
    }
    step([] { app::loadmaterialfile(); });
    setupgrid();
    setnewmasmode();
    app::soundfinished();
    std::string done = "Material File has been Successfully Imported/Merged";
    if (leftout > 0)
        done += crlf + crlf + "Materials File Full: " + std::to_string(leftout) +
                (leftout == 1 ? " line was" : " lines were") + " left out.";
    platform::msgbox(done, platform::vbOKOnly, title);
    focusgrid();
}

}  // namespace jobs

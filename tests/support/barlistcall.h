#pragma once
// One bar list printout call over given lines, for tests that drive its
// rows and headers directly: the header texts and records it is given live
// here, the printable lines are the ones passed (element 0 unused), and
// the default material table, imperial job and blank settings lines are in
// place. Use inside an AppTest with a TempRoot on drive C.
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "datafiles/settings/settings.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"

namespace testsupport {

// The sample program state: job J100 in imperial units, the default
// materials, every settings line blank but for the drive.
inline void startbarliststate() {
    auto& core = app::state().core;
    core.currentjob.Jobnumber = "J100";
    core.currentjob.szish = "I";
    core.currentjob.lenim = "I";
    app::setunitmodes();
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    auto& settings = app::state().settings;
    settings.parmslines.assign(801, std::string(100, ' '));
    settings.parmslines[1].replace(40, 2, "C:");
    datafiles::initsettings();
    auto& p = app::state().printing;
    p.barliststyle = p.blstyle = 1;
    p.weightfactor = 1;
    p.weightunit = "LB";
    p.toprows = 13;
}

struct BarlistCall {
    explicit BarlistCall(std::vector<datafiles::Barline> printable = std::vector<datafiles::Barline>(1))
        : job(app::state().core.currentjob), release(app::state().core.currentrelease) {
        call = std::make_unique<printing::Barlistprintout>(argument, spare, jobnumber, releasenumber, customer,
                                                           jobname, usage, dwgno, spare1, spare2, matcode, grade,
                                                           notes, 0, 0, job, release);
        call->lines = std::move(printable);
    }
    printing::Barlistprintout* operator->() { return call.get(); }
    printing::Barlistprintout& operator*() { return *call; }

    std::vector<datafiles::Barline> argument = std::vector<datafiles::Barline>(1);
    app::Variant spare;
    std::string jobnumber = "J100", releasenumber = "J100-1", customer = "ACME", jobname = "BRIDGE", usage = "DECK",
                dwgno, spare1, spare2, matcode, grade;
    std::vector<std::string> notes = std::vector<std::string>(11);
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    std::unique_ptr<printing::Barlistprintout> call;
};

// The text commands of page n of the print surface.
inline std::vector<platform::PrintCommand> pagetexts(int n = 1) { return printing::printsurface().texts(n); }

// The first text command of page n that reads text; null when none does.
inline const platform::PrintCommand* findtext(const std::vector<platform::PrintCommand>& texts,
                                              const std::string& text) {
    for (const auto& c : texts)
        if (c.text == text) return &c;
    return nullptr;
}

// The right edge of a printed text, in tenths of an inch.
inline double rightedge(const platform::PrintCommand& c) {
    platform::Printer& s = printing::printsurface();
    const platform::PrintFont kept = s.font();
    s.setFontName(c.font.name);
    s.setFontSize(c.font.size);
    s.setFontBold(c.font.bold);
    const double right = (c.x1 + s.TextWidth(c.text)) / 144;
    s.setFontName(kept.name);
    s.setFontSize(kept.size);
    s.setFontBold(kept.bold);
    return right;
}

}  // namespace testsupport

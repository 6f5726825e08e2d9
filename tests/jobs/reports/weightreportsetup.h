#pragma once
// A job master screen over jobs, releases and bar lists written on a test
// root, for the weight and comparison reports: the files are written the
// way the program writes them, and the report file is read back by lines.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/filesystem.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/viewfilebig.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace testsupport {

class WeightReportTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        startdetailingstate(root);
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            viewers.push_back(f.caption());
            viewsplits.emplace_back(app::state().printing.viewwidth1, app::state().printing.viewwidth2);
            if (f.loaded()) f.userclose();
        });
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    static datafiles::Jobrecord job(const std::string& number, const std::string& lenim = "I") {
        datafiles::Jobrecord j;
        j.Jobnumber = number;
        j.Jobname = "NAME " + number;
        j.customer = "CONTRACTOR " + number;
        j.szish = lenim == "M" ? "S" : "I";
        j.lenim = lenim;
        return j;
    }
    void writejobs(const std::vector<datafiles::Jobrecord>& list) {
        std::vector<datafiles::Jobrecord> jobs(1);
        jobs.insert(jobs.end(), list.begin(), list.end());
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
    }
    static datafiles::Releaserecord release(const std::string& number) {
        datafiles::Releaserecord r;
        r.Releasenumber = number;
        return r;
    }
    void writereleases(const std::string& jobnumber, const std::vector<datafiles::Releaserecord>& list) {
        std::vector<datafiles::Releaserecord> rels(1);
        rels.insert(rels.end(), list.begin(), list.end());
        ASSERT_TRUE(datafiles::writerelease(jobnumber, rels));
    }
    // The barlist (.DAT) file of a release, or its detailing (.DET) file.
    static std::string barsfile(const std::string& release, bool detailing = false) {
        const std::string path = app::uppercase(datafiles::barlistpath(release));
        return detailing ? app::replacetext(path, ".DAT", ".DET") : app::replacetext(path, ".DET", ".DAT");
    }
    // The bar list at the path (a release name: its barlist file).
    void writebars(const std::string& name, const std::vector<datafiles::Barline>& bars) {
        std::vector<datafiles::Barline> lines(1);
        lines.insert(lines.end(), bars.begin(), bars.end());
        datafiles::Releaserecord rel;
        rel.Releasenumber = name;
        const std::string path = name.find(':') != std::string::npos ? name : barsfile(name);
        datafiles::writebarlist(path, lines, true, app::state().core.currentjob, rel);
    }
    jobs::frmRadazudiv& open() {
        screen = std::make_unique<jobs::frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    std::vector<std::string> report() const {
        const std::string bytes = platform::readwholefile(app::state().settings.reportfile);
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
            lines.push_back(bytes.substr(from, at - from));
        return lines;
    }
    // The report line that starts with the label, or "".
    std::string row(const std::string& label) const {
        for (const std::string& line : report())
            if (line.rfind(label, 0) == 0) return line;
        return "";
    }
    // The trimmed text of width characters from 1-based column.
    static std::string cell(const std::string& line, int column, int width) {
        if (line.size() < static_cast<std::size_t>(column)) return "";
        return app::trimnulls(line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width)));
    }
    std::size_t alerts() const {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }

    TempRoot root{"C"};
    std::unique_ptr<jobs::frmRadazudiv> screen;
    std::vector<std::string> viewers;
    std::vector<std::pair<int, int>> viewsplits;
};

// The same, with the weight summary printouts read back from the preview.
class SummaryPrintTest : public WeightReportTest {
protected:
    void SetUp() override {
        WeightReportTest::SetUp();
        app::state().settings.printpreview = true;
        ui.onmodal<printing::frmPrinterdialogbox>([this](printing::frmPrinterdialogbox& f) {
            dialogs.push_back(f.caption());
            if (cancelprint) f.cmdCancel.userclick();
            else f.cmdOkay.userclick();
        });
        ui.onmodal<printing::FVSP>([this](printing::FVSP& f) {
            const auto& doc = f.VSPrinter.document();
            std::vector<std::string> texts;
            for (int page = 1; page <= doc.PageCount(); ++page)
                for (const auto& c : doc.texts(page)) texts.push_back(c.text);
            printed.push_back(texts);
            f.Unload();
        });
    }
    // Adds a material of that short name (a copy of #5).
    void addmaterial(const std::string& name) {
        auto& s = app::state();
        app::Materialrecord m = s.core.materialtable[static_cast<std::size_t>(app::findsize("#5"))];
        m.mat6 = name;
        s.core.materialtable[static_cast<std::size_t>(s.core.materialcount)] = m;
        app::countmaterials();
        app::setmaterialhashcodes();
    }
    // The printout's texts joined, for finding labels.
    std::string printedtext(std::size_t n) const {
        std::string all;
        for (const std::string& t : printed.at(n)) all += t + "|";
        return all;
    }
    // The pieces printed beside the total row (pieces shown for Qty).
    std::string totalpieces(std::size_t n) const {
        const auto& texts = printed.at(n);
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].rfind("Total ", 0) == 0) return app::trimnulls(texts[i + 1]);
        return "";
    }

    ScriptedPrintSystem printers{{{"Office", {1, 3, 5}, true}}};
    std::vector<std::string> dialogs;
    std::vector<std::vector<std::string>> printed;
    bool cancelprint = false;
};

}  // namespace testsupport

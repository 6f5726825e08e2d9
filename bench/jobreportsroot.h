#pragma once
// The data the job report benchmarks run over: 20 jobs of 10 releases of
// 500 mixed bar lines each, written as barlist (.DAT) files on a fresh
// root (optionally more jobs, each of 20 releases without bar lists), a job master screen over them, and a user that answers the
// reports' boxes from a short script (else with their defaults), clicks
// Okay in the printer dialog and closes every other modal screen at once.
// The clock is a manual one, so the timed display box costs no time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/clock.h"
#include "platform/forms/forms.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "quietui.h"

namespace benchsupport {

constexpr int jobcount = 20;
constexpr int releasecount = 10;
constexpr int linecount = 500;

class ScriptedAnswers : public QuietUI {
public:
    // Answers by the prompt's beginning.
    std::map<std::string, std::string> inputs;
    std::map<std::string, int> boxes;

    int msgbox(const std::string& prompt, int style, const std::string&) override {
        for (const auto& [start, answer] : boxes)
            if (prompt.rfind(start, 0) == 0) return answer;
        return platform::msgboxdefault(style);
    }
    std::string inputbox(const std::string& prompt, const std::string&, const std::string& d) override {
        for (const auto& [start, answer] : inputs)
            if (prompt.rfind(start, 0) == 0) return answer;
        return d;
    }
    // Runs when the print preview shows a finished document.
    std::function<void()> onpreview;

    void showmodal(platform::Form& form) override {
        if (auto* dialog = dynamic_cast<printing::frmPrinterdialogbox*>(&form)) dialog->cmdOkay_Click();
        if (dynamic_cast<printing::FVSP*>(&form) && onpreview) onpreview();
        if (form.loaded()) form.Unload();
    }
};

struct Jobreportsroot {
    std::string path;
    ScriptedAnswers ui;
    platform::ManualClock clock{36000.0};
    std::vector<std::string> barlists;
    // Every job number written, in job-line order.
    std::vector<std::string> jobnumbers;
    std::unique_ptr<jobs::frmRadazudiv> screen;

    explicit Jobreportsroot(int alljobs = jobcount, int releasesperjob = releasecount) {
        path = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
        platform::setroot(path);
        std::filesystem::create_directories(path + "/C");
        platform::setui(&ui);
        clock.setautostep(0.001);
        platform::setclock(&clock);
        app::ensuredefaultinstallation();
        datafiles::readparms();
        app::loadmaterialfile();
        app::state().core.cadedition = true;
        app::state().settings.printpreview = true;

        const char* sizes[] = {"#3", "#4", "#5", "#6", "#8", "#11", "#14", "ACC"};
        const char* types[] = {"", "", "17", "2", "STR", "T1", "25", "3"};
        std::mt19937 random(97);
        std::vector<datafiles::Jobrecord> jobs(static_cast<std::size_t>(alljobs) + 1);
        for (int j = 1; j <= alljobs; ++j) {
            auto& job = jobs[static_cast<std::size_t>(j)];
            job.Jobnumber = std::to_string(3000 + j);
            jobnumbers.push_back(job.Jobnumber.text());
            job.szish = "I";
            job.lenim = "I";
            app::state().core.currentjob = job;
            std::vector<datafiles::Releaserecord> rels(static_cast<std::size_t>(releasesperjob) + 1);
            for (int r = 1; r <= releasesperjob; ++r) {
                auto& rel = rels[static_cast<std::size_t>(r)];
                rel.Releasenumber = job.Jobnumber.text() + "-" + std::to_string(r);
                rel.datetagged = "06/01/25";
                rel.Materialusage = "FOUNDATIONS";
                rel.totals(20, 1) = 1000 + r;
                if (j > jobcount || r > releasecount) continue;
                std::vector<datafiles::Barline> lines(linecount + 1);
                for (int i = 1; i <= linecount; ++i) {
                    auto& b = lines[static_cast<std::size_t>(i)];
                    b.qty = static_cast<int32_t>(random() % 300 + 1);
                    b.szgr = sizes[random() % 8];
                    b.taglen = static_cast<int32_t>(random() % 3000 + 48);
                    b.typ = types[random() % 8];
                    b.dim[1] = 100;
                    if (random() % 2) b.dim[2] = 200;
                    if (random() % 4 == 0) b.fab = "T";
                }
                const std::string file = app::replacetext(
                    app::uppercase(datafiles::barlistpath(rel.Releasenumber.text())), ".DET", ".DAT");
                datafiles::writebarlist(file, lines, true, job, rel);
                barlists.push_back(file);
            }
            if (!datafiles::writerelease(job.Jobnumber.text(), rels)) std::abort();
        }
        if (!datafiles::writeradazudiv(jobs, app::state().settings.datadrive)) std::abort();
        screen = std::make_unique<jobs::frmRadazudiv>();
        screen->Show();
        ui.inputs["Enter Starting Job Line #"] = "1";
        ui.inputs["Enter Ending Job Line #"] = std::to_string(jobcount);
    }
    ~Jobreportsroot() {
        screen.reset();
        platform::setui(nullptr);
        platform::setclock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The floor the reports are measured against: every bar list read and
// weighed once.
inline double readandtotal(const Jobreportsroot& r) {
    double pounds = 0;
    std::vector<datafiles::Barline> lines;
    bending::Weighttotalsarray totals;
    for (const std::string& file : r.barlists) {
        datafiles::readbarlistlines(file, lines, false);
        bending::weighttotalsall(lines, totals, true);
        pounds += totals.grandtotalweight();
    }
    return pounds;
}

// The floor the report benchmarks compare with: reading and totalling the
// root's bar lists, as a benchmark body.
inline void readandtotalrun(benchmark::State& state, const Jobreportsroot& r) {
    double pounds = 0;
    for (auto _ : state) {
        pounds = readandtotal(r);
        benchmark::DoNotOptimize(pounds);
    }
    if (pounds <= 0) state.SkipWithError("nothing weighed");
}

}  // namespace benchsupport

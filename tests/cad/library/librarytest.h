#pragma once
// The fixture of the drawing-library tests, under both CAD programs: the
// release drawing of 1001-1 open in the scripted drawing window, a source
// drawing to export (an outline, a bar line and a callout text linked to
// call numbers, with their bar lines, drawing extras and drawn items), the
// file search dialog answered by the test, and a switch to a second
// release's drawing to import into.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/library/libraryexport.h"
#include "cad/library/libraryimport.h"
#include "cad/library/libraryitem.h"
#include "cad/picks/picktest.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "support/barlinebuilder.h"
#include "support/filefaults.h"

namespace testsupport {

class LibraryTest : public PickTest {
protected:
    using Entity = platform::automation::Entity;

    void SetUp() override {
        PickTest::SetUp();
        app::makefolder(cad::dwglibraryfolder());
        // Opening a release drawing registers the program's data.
        facade().registeredapplications().Add(cad::xdataappname);
        app::setfilesearchhook([this](const std::string& caption, const std::string& drive, const std::string& folder,
                                      const std::string& pattern) {
            EXPECT_EQ(caption, "Browse for DorozAZU Library Drawing");
            EXPECT_EQ(drive + folder, cad::dwglibraryfolder());
            EXPECT_EQ(pattern, "*.DXF");
            EXPECT_FALSE(chosen.empty()) << "the file search was not expected";
            if (chosen.empty()) return std::string();
            const auto [folderchosen, file] = chosen.front();
            chosen.erase(chosen.begin());
            app::state().core.seekresult5 = file;
            return folderchosen;
        });
    }
    void TearDown() override {
        app::setfilesearchhook({});
        testsupport::setfilecallhook({});
        PickTest::TearDown();
    }

    std::vector<datafiles::Barline>& lines() { return app::state().detailing.barlist; }
    datafiles::Barline& line(std::size_t i) { return lines()[i]; }
    std::string library() const { return cad::dwglibraryfolder(); }
    std::string detpath(const std::string& relno) const { return datafiles::barlistpath(relno); }

    // An entity linked to a call number, recorded in the drawing extras.
    Entity linked(Entity entity, int32_t callno, int16_t flag = 0) {
        cad::linkentitytoline(entity, app::strnumber(callno), flag);
        return entity;
    }
    // The bar list of the source release, saved, with the given lines.
    void savelines(const std::string& relno, std::vector<datafiles::Barline> from1) {
        from1.insert(from1.begin(), datafiles::Barline{});
        lines() = std::move(from1);
        for (std::size_t i = 1; i < lines().size(); ++i) lines()[i].line = static_cast<int32_t>(i);
        datafiles::writebarlist(detpath(relno), lines(), true);
    }

    // The source of 1001-1: an unlinked outline, a bar line linked to call
    // number 1 and its callout text to 2; lines 1 and 2 carry them, line 3
    // has no call number yet. Drawn items 1 and 2 name the entities.
    void drawsource() {
        auto& ms = facade().modelspace();
        outline = ms.AddLightWeightPolyline({0, 0, 120, 0, 120, 60, 0, 60});
        outline.setClosed(true);
        bar = linked(ms.AddLine({10, 20, 0}, {110, 20, 0}), 1);
        text = linked(ms.AddText("2-#5 A1", {10, 30, 0}, 4), 2, -1);
        datafiles::Barline a = BarlineBuilder().qty(2).size("#5").mark("A1").type("17").dim('A', 48);
        a.callno = 1;
        a.cadentityhandle = bar.Handle();
        datafiles::Barline b = BarlineBuilder().qty(3).size("#4").taglen(96);
        b.callno = 2;
        b.functiongroup = 1;
        datafiles::Barline c = BarlineBuilder().qty(4).size("#4").taglen(120);
        c.functiongroup = 2;
        savelines("1001-1", {a, b, c});
        cad::Drawnitemrecord d;
        d.drawnstate[1] = 1;
        d.drawnvalues[3] = 10;
        d.drawnvalues[4] = 20;
        d.drawnx = 10;
        d.drawny = 30;
        d.textx = 5;
        d.texty = 6;
        d.handle1 = bar.Handle();
        d.handle2 = text.Handle();
        cad::setdrawnitem(1, d);
        d.handle1 = text.Handle();
        d.handle2 = "";
        cad::setdrawnitem(2, d);
    }

    // The steps of this process's export of the title, told by its files,
    // for a test that acts there (or ends the process): 0 once its four
    // staged files are written (before its go-ahead), 1 to 4 before each is
    // renamed over the item's file, 5 before its go-ahead is removed, 6 after
    // one of the renames failed (before they are tried again). Each step
    // comes once; an empty function stops them.
    void atexportsteps(std::function<void(int)> step, const std::string& title = "MYLIB") {
        testsupport::setfilecallhook({});
        if (!step) return;
        auto nameof = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
        const std::string staged = nameof(platform::hostpath(cad::stagedlibrarybase(library(), title)));
        const std::array<std::string, 4> renamed = {staged + ".DET", staged + ".DEE", staged + ".DEC", staged + ".dxf"};
        auto came = std::make_shared<std::array<bool, 7>>();
        testsupport::setfilecallhook([=](const testsupport::Filecall& call) {
            const std::string name = nameof(call.path);
            const bool rename = call.kind == testsupport::Filecall::Rename;
            int at = -1;
            for (std::size_t k = 0; k < renamed.size(); ++k)
                if (rename && name == renamed[k]) at = call.done ? (call.error != 0 ? 6 : -1) : static_cast<int>(k) + 1;
            if (rename && call.done && call.error == 0 && nameof(call.to) == staged + ".DEC") at = 0;
            if (!rename && !call.done && name == staged + ".GO") at = 5;
            if (at < 0 || (*came)[static_cast<std::size_t>(at)]) return 0;
            (*came)[static_cast<std::size_t>(at)] = true;
            step(at);
            return 0;
        });
    }

    // The export of the open drawing under the title typed.
    bool exportas(const std::string& typed, const std::string& base) {
        ui.expectinputboxtitled("DorozAZU Library Export", typed);
        ui.expectmsgbox(base + "\r\n\r\nLibrary drawing successfully Exported", "Successful Library Export",
                        platform::vbOK);
        return cad::exportlibrarydrawing(lines(), detpath("1001-1"));
    }

    // A new drawing of release relno shown in the window, with an empty
    // bar list and empty tables.
    void openotherrelease(const std::string& relno) {
        cad::caddoc() = cad::cadapp()->documents().Add();
        doc = &cad::caddoc()->drawing();
        facade().registeredapplications().Add(cad::xdataappname);
        view.setdocument(doc, relno + ".dxf");
        view.ZoomWindow({-10, -10, 0}, {490, 340, 0});
        lines().assign(2, datafiles::Barline{});
        app::state().cad.extras.clear();
        app::state().cad.drawnitems.clear();
    }

    // The import of the item's file picked at (x, y), answered Yes.
    bool importat(const std::string& file, double x, double y, const std::string& relno = "1001-2") {
        const std::string title = file.substr(0, file.size() - 4);
        ui.expectmsgbox("Browse for Library Drawing to Import?", "Browse for Library Drawing to Import?",
                        platform::vbYes);
        chosen.push_back({library().substr(0, library().size() - 1), file});
        ui.expectmsgbox("Import Library Drawing File " + title + " ?", "Import File " + title, platform::vbYes);
        view.click(x, y);
        ui.expectmsgboxtitled("Successful Library Import");
        return cad::importlibrarydrawing(lines(), detpath(relno), {});
    }
    void expectimportfails() {
        ui.expectmsgbox("Library drawing NOT IMPORTED", "Library Drawing NOT IMPORTED", platform::vbOK);
    }

    // Every entity of the open drawing.
    std::vector<Entity> entities() {
        std::vector<Entity> all;
        auto& ms = facade().modelspace();
        const int base = intellicad() ? 1 : 0;
        for (int i = 0; i < ms.Count(); ++i) all.push_back(ms.Item(i + base));
        return all;
    }
    // How many entities of the open drawing carry a library mark.
    int markedentities() {
        int marked = 0;
        for (const Entity& e : entities()) {
            std::string link, mark;
            cad::readxdata(e, link, mark);
            if (mark.find("HANDLE =") != std::string::npos) ++marked;
        }
        return marked;
    }
    int32_t linkof(const Entity& e) {
        std::string mark;
        return cad::Coval(e, mark);
    }
    Entity byhandle(const std::string& handle) { return facade().HandleToObject(app::trimnulls(handle)); }

    // Answers of the file search: the folder and file chosen.
    std::vector<std::pair<std::string, std::string>> chosen;
    Entity outline, bar, text;
};

}  // namespace testsupport

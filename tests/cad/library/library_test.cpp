// The drawing library under both CAD programs. Export: the item's four
// files (the DXF read back with ezdxf, the bar list a byte copy), the marks
// gone from the source afterwards on every way out, an old item kept whole
// when a new one fails half-way, and the refusals. Import: call numbers,
// function groups and drawn-item entries moved clear of the release's, the
// drawing at the picked point at item size, handles rewritten to the new
// entities (marks of another item or an earlier import never paired), a
// round trip through the saved files, the refusals that leave the
// release as it was, and a signal during the import, which leaves the item
// in the release whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/language/text.h"
#include "cad/library/libraryitem.h"
#include "cad/library/librarytest.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/forms/endsignals.h"
#include "support/commandoutput.h"

namespace {

using testsupport::BarlineBuilder;

class Library : public testsupport::LibraryTest {
protected:
    std::string libraryhost(const std::string& name) { return "C/ZORVA97/DATA/CADDWGS/DWGLIBRARY/" + name; }
    // The names in the library folder, hidden ones too.
    std::vector<std::string> libraryfiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root.host(libraryhost(""))))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    double lowy(const Entity& e) {
        platform::automation::Point lower, upper;
        e.GetBoundingBox(lower, upper);
        return lower.y;
    }
    // An item whose lines carry call numbers 1 to 5 and one none, function
    // groups 1 and 2 on the first two, and a circle at (10, 20) drawn for
    // call number 3 (its drawn item naming the circle and line 3's bar).
    void drawitemof5(std::vector<std::string>& handles) {
        auto& ms = facade().modelspace();
        std::vector<datafiles::Barline> item;
        for (int j = 1; j <= 6; ++j) {
            datafiles::Barline b = BarlineBuilder().qty(j).size("#5").taglen(100 * j);
            if (j <= 5) {
                const Entity e = linked(ms.AddLine({0, 10.0 * j, 0}, {50, 10.0 * j, 0}), j);
                b.callno = static_cast<int16_t>(j);
                b.cadentityhandle = e.Handle();
                handles.push_back(e.Handle());
            }
            b.functiongroup = static_cast<int16_t>(j <= 2 ? j : 0);
            item.push_back(b);
        }
        const Entity circle = linked(ms.AddCircle({10, 20, 0}, 5), 3);
        savelines("1001-1", item);
        cad::Drawnitemrecord r;
        r.drawnstate[1] = 1;
        r.drawnvalues[3] = 10;
        r.drawnvalues[4] = 20;
        r.drawnx = 12;
        r.drawny = 25;
        r.textx = 7;
        r.texty = 8;
        r.handle1 = circle.Handle();
        r.handle2 = handles[2];
        cad::setdrawnitem(3, r);
    }
};

const std::string exportprompt =
    "\r\nLibrary drawing Export\r\n\r\n\r\nEXPORT this drawing, saving it to the Library\r\n\r\n"
    "Please enter the TITLE of this Library Drawing below\r\n\r\n";

TEST_P(Library, ExportWritesTheFourFilesAndLeavesNoMarks) {
    drawsource();
    const std::string bartext = bar.Handle(), texthandle = text.Handle();
    EXPECT_EQ(library(), "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\");
    ui.expectinputbox(exportprompt, "DorozAZU Library Export", "my.lib");
    ui.expectmsgbox("C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB\r\n\r\nLibrary drawing successfully Exported",
                    "Successful Library Export", platform::vbOK);
    EXPECT_TRUE(cad::exportlibrarydrawing(lines(), detpath("1001-1")));
    EXPECT_EQ(ui.inputboxdefaults.back(), "1001-1");
    EXPECT_EQ(libraryfiles(), (std::vector<std::string>{"MYLIB.DEC", "MYLIB.DEE", "MYLIB.DET", "MYLIB.DXF"}));
    EXPECT_EQ(std::system(("cmp -s '" + root.host("C/ZORVA97/DATA/CADDWGS/DWGLIBRARY/MYLIB.DET") + "' '" +
                           platform::hostpath(detpath("1001-1")) + "'")
                              .c_str()),
              0);
    std::vector<std::string> table;
    cad::loadextrasfile(library() + "MYLIB.DEE", table);
    EXPECT_EQ(table, app::state().cad.extras);
    cad::loadcalloutsfile(library() + "MYLIB.DEC", table);
    EXPECT_EQ(table, app::state().cad.drawnitems);
    // The line without a call number got one; the copy is the file as saved.
    EXPECT_EQ(line(3).callno, 3);
    EXPECT_EQ(markedentities(), 0);

    const std::string script = root.host("C/read.py");
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors), "entities": []}
for e in doc.modelspace():
    data = e.get_xdata("DorozAZU") if e.has_xdata("DorozAZU") else []
    out["entities"].append({"type": e.dxftype(), "handle": e.dxf.handle, "xdata": [v for c, v in data]})
print(json.dumps(out))
)PY";
    const auto out = nlohmann::json::parse(testsupport::commandoutput(
        "/usr/bin/python3 '" + script + "' '" + root.host(libraryhost("MYLIB.DXF")) + "'"));
    EXPECT_EQ(out["errors"], 0);
    ASSERT_EQ(out["entities"].size(), 3u);
    EXPECT_EQ(out["entities"][0]["type"], "LWPOLYLINE");
    EXPECT_TRUE(out["entities"][0]["xdata"].empty());
    const std::pair<std::string, std::string> linkedones[] = {{bartext, " 1"}, {texthandle, " 2"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& e = out["entities"][i + 1];
        EXPECT_EQ(e["handle"], linkedones[i].first);
        EXPECT_EQ(e["xdata"], nlohmann::json::array({linkedones[i].second,
                                                      "HANDLE = " + linkedones[i].first + " - LIB = MYLIB"}));
    }
}

TEST_P(Library, ExportRefusalsWriteNothing) {
    struct Case {
        const char* name;
        const char* typed;  // the title typed; nullptr: the drawing is empty
    } cases[] = {{"cancel", ""}, {"blank", "   "}, {"nothing left once cleaned", "..."}, {"empty drawing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed) {
            drawsource();
            ui.expectinputboxtitled("DorozAZU Library Export", c.typed);
        } else {
            ui.expectinputboxtitled("DorozAZU Library Export", "EMPTY");
            ui.expectmsgbox("No Drawing Objects found!", "Drawing Empty! Library Drawing NOT EXPORTED",
                            platform::vbOK);
        }
        ui.expectmsgbox("Library drawing NOT EXPORTED", "Library Drawing NOT EXPORTED", platform::vbOK);
        EXPECT_FALSE(cad::exportlibrarydrawing(lines(), detpath("1001-1")));
        ui.verify();
        EXPECT_TRUE(libraryfiles().empty());
        EXPECT_EQ(markedentities(), 0);
        for (Entity e : entities()) e.Delete();
    }
}

TEST_P(Library, ExportFailingHalfWayKeepsTheOldItemAndTakesTheMarksOff) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    const std::string olddxf = root.readfile(libraryhost("MYLIB.DXF"));
    const std::string olddet = root.readfile(libraryhost("MYLIB.DET"));
    linked(facade().modelspace().AddCircle({50, 50, 0}, 5), 1);
    // The bar list file is gone: its copy fails after the drawing was written.
    platform::removefile(detpath("1001-1"));
    ui.expectinputboxtitled("DorozAZU Library Export", "MYLIB");
    ui.expectmsgboxtitled("Library Drawing NOT EXPORTED");
    EXPECT_FALSE(cad::exportlibrarydrawing(lines(), detpath("1001-1")));
    EXPECT_NE(ui.messages().back().find("Library drawing NOT EXPORTED\r\n\r\n"), std::string::npos);
    EXPECT_EQ(root.readfile(libraryhost("MYLIB.DXF")), olddxf);
    EXPECT_EQ(root.readfile(libraryhost("MYLIB.DET")), olddet);
    EXPECT_EQ(libraryfiles(), (std::vector<std::string>{"MYLIB.DEC", "MYLIB.DEE", "MYLIB.DET", "MYLIB.DXF"}));
    EXPECT_EQ(markedentities(), 0);
}

// An export killed at any step between its last staged file and its end
// leaves the whole old item (before its go-ahead) or the whole new one:
// the next reader, an import or export, finishes the renames and removes
// what the dead writer staged.
TEST_P(Library, AnExportKilledAtItsRenamesLeavesTheOldItemOrTheNewOneWhole) {
    const std::string base = "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB";
    const char* const exts[] = {".DXF", ".DET", ".DEE", ".DEC"};
    auto item = [&] {
        std::vector<std::string> files;
        for (const char* ext : exts) files.push_back(root.readfile(libraryhost(std::string("MYLIB") + ext)));
        return files;
    };
    const std::vector<std::string> four = {"MYLIB.DEC", "MYLIB.DEE", "MYLIB.DET", "MYLIB.DXF"};
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", base));
    const std::vector<std::string> olditem = item();
    // The new item: another linked entity, a fourth line, a drawn item for it.
    linked(facade().modelspace().AddCircle({50, 50, 0}, 5), 4);
    lines().push_back(BarlineBuilder().qty(9).size("#6").taglen(240).callno(4));
    datafiles::writebarlist(detpath("1001-1"), lines(), true);
    cad::Drawnitemrecord d;
    d.drawnx = 99;
    cad::setdrawnitem(4, d);
    ASSERT_TRUE(exportas("MYLIB", base));
    const std::vector<std::string> newitem = item();
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NE(newitem[k], olditem[k]) << exts[k];

    // Killed before its go-ahead (0), between or after its renames (1 to 5).
    auto killedat = [&](int step) {
        for (std::size_t k = 0; k < 4; ++k) root.writefile(libraryhost(std::string("MYLIB") + exts[k]), olditem[k]);
        const pid_t pid = ::fork();
        if (pid == 0) {
            atexportsteps([step](int at) {
                if (at == step) ::raise(SIGKILL);
            });
            ui.expectinputboxtitled("DorozAZU Library Export", "MYLIB");
            cad::exportlibrarydrawing(lines(), detpath("1001-1"));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE("killed at " + std::to_string(step));
        ASSERT_TRUE(killedat(step));
        if (step >= 1 && step <= 4) {
            EXPECT_GT(libraryfiles().size(), 4u);
        }
        cad::tidylibraryfolder(library());
        EXPECT_EQ(item(), step == 0 ? olditem : newitem);
        EXPECT_EQ(libraryfiles(), four);
    }

    // An import finds the half-renamed item and takes the new one whole.
    ASSERT_TRUE(killedat(2));
    EXPECT_NE(item(), newitem);
    openotherrelease("1001-2");
    ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));
    EXPECT_EQ(lines().size(), 6u);
    EXPECT_EQ(item(), newitem);
    EXPECT_EQ(libraryfiles(), four);
}

TEST_P(Library, ImportMovesNumbersClearAndPlacesTheDrawingAtThePoint) {
    std::vector<std::string> oldhandles;
    drawitemof5(oldhandles);
    ASSERT_TRUE(exportas("ITEM5", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\ITEM5"));

    openotherrelease("1001-2");
    std::vector<datafiles::Barline> target(4);
    target[1].callno = 12;
    target[1].functiongroup = 7;
    target[2].callno = 3;
    target[3].callno = 7;
    target[3].functiongroup = 2;
    lines() = target;
    // Entities of the release's own, so the new handles differ from the item's.
    for (int k = 0; k < 10; ++k) facade().modelspace().AddCircle({400, 10.0 * k, 0}, 1);
    cad::Drawnitemrecord r14;
    r14.drawnstate[1] = 1;
    cad::setdrawnitem(14, r14);
    ASSERT_TRUE(importat("ITEM5.DXF", 100, 50));
    EXPECT_EQ(ui.shown().back().text,
              "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\ITEM5.DXF\r\n\r\nLibrary drawing successfully imported 6 Lines");

    ASSERT_EQ(lines().size(), 10u);
    const int16_t callnos[] = {15, 16, 17, 18, 19, 20}, groups[] = {8, 9, 0, 0, 0, 0};
    for (std::size_t j = 0; j < 6; ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_EQ(line(4 + j).callno, callnos[j]);
        EXPECT_EQ(line(4 + j).functiongroup, groups[j]);
        if (j == 5) continue;
        // The handle names the new entity, linked to the line's new call number.
        const Entity e = byhandle(line(4 + j).cadentityhandle.text());
        EXPECT_EQ(linkof(e), callnos[j]);
        EXPECT_DOUBLE_EQ(lowy(e), 10.0 * (j + 1) + 50);
    }
    ASSERT_EQ(app::state().cad.drawnitems.size(), 18u);
    EXPECT_EQ(cad::drawnitem(14).drawnstate[1], 1);
    const cad::Drawnitemrecord d = cad::drawnitem(17);
    EXPECT_DOUBLE_EQ(d.drawnvalues[3], 110);
    EXPECT_DOUBLE_EQ(d.drawnvalues[4], 70);
    EXPECT_DOUBLE_EQ(d.drawnx, 112);
    EXPECT_DOUBLE_EQ(d.drawny, 75);
    EXPECT_DOUBLE_EQ(d.textx, 7);
    EXPECT_DOUBLE_EQ(d.texty, 8);
    const Entity circle = byhandle(d.handle1);
    EXPECT_EQ(circle.Center().x, 110);
    EXPECT_EQ(circle.Center().y, 70);
    EXPECT_EQ(circle.Radius(), 5);
    EXPECT_EQ(linkof(byhandle(d.handle2)), 17);
    // Every appended extras record names a new entity linked as it says.
    int appended = 0;
    for (const std::string& packed : app::state().cad.extras) {
        if (packed.empty()) continue;
        const cad::Extrasrecord x = cad::unpackextras(packed);
        ++appended;
        EXPECT_EQ(linkof(byhandle(x.handle)), x.extraline) << x.handle;
        EXPECT_GT(x.extraline, 14);
    }
    EXPECT_EQ(appended, 6);
    EXPECT_EQ(markedentities(), 0);
}

TEST_P(Library, RoundTripThroughTheSavedFiles) {
    drawsource();
    ASSERT_TRUE(exportas("my.lib", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    openotherrelease("1001-2");
    ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));

    const std::string det = detpath("1001-2");
    const std::string drawing = "C:\\ZORVA97\\DATA\\CADDWGS\\1001-2.dxf";
    datafiles::writebarlist(det, lines(), true);
    cad::saveextrasfile(app::replacetext(det, ".DET", ".DEE"));
    cad::savecalloutsfile(app::replacetext(det, ".DET", ".DEC"));
    facade().SaveAs(drawing);
    facade().Close(false);
    lines().clear();
    app::state().cad.extras.clear();
    app::state().cad.drawnitems.clear();

    cad::caddoc() = cad::cadapp()->documents().Open(drawing);
    datafiles::readbarlistlines(det, lines(), true);
    cad::loadextras(app::replacetext(det, ".DET", ".DEE"));
    cad::loadcallouts(app::replacetext(det, ".DET", ".DEC"));
    ASSERT_EQ(lines().size(), 5u);  // a blank line, then the item's three
    auto hascallno = [&](int32_t callno) {
        return std::any_of(lines().begin() + 1, lines().end(), [&](const auto& b) { return b.callno == callno; });
    };
    int linkedcount = 0;
    for (const Entity& e : entities()) {
        if (linkof(e) == 0) continue;
        ++linkedcount;
        EXPECT_TRUE(hascallno(linkof(e))) << e.Handle();
    }
    EXPECT_EQ(linkedcount, 2);
    EXPECT_EQ(linkof(byhandle(line(2).cadentityhandle.text())), line(2).callno);
    for (std::size_t i = 1; i < app::state().cad.extras.size(); ++i) {
        const cad::Extrasrecord x = cad::unpackextras(app::state().cad.extras[i]);
        EXPECT_EQ(linkof(byhandle(x.handle)), x.extraline);
    }
    const cad::Drawnitemrecord d = cad::drawnitem(line(2).callno);
    EXPECT_EQ(byhandle(d.handle1).Handle(), app::trimnulls(line(2).cadentityhandle.text()));
    EXPECT_EQ(linkof(byhandle(d.handle2)), line(3).callno);
    EXPECT_DOUBLE_EQ(d.drawnx, 110);
    EXPECT_DOUBLE_EQ(d.drawny, 80);
    EXPECT_EQ(markedentities(), 0);
}

TEST_P(Library, MarksOfAnotherItemOrAnEarlierImportAreNeverPaired) {
    drawsource();
    const std::string oldbar = bar.Handle();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    openotherrelease("1001-2");
    // A linked entity marked by another item with the very handle of the
    // item's bar line.
    Entity foreign = facade().modelspace().AddCircle({400, 300, 0}, 2);
    foreign.SetXData({1001, 1000, 1000}, {"DorozAZU", " 1", "HANDLE = " + oldbar + " - LIB = OTHER"});

    ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));
    const std::string first = line(2).cadentityhandle.text();
    EXPECT_NE(byhandle(first), foreign);
    EXPECT_DOUBLE_EQ(lowy(byhandle(first)), 70);
    EXPECT_EQ(markedentities(), 0);

    ASSERT_TRUE(importat("MYLIB.DXF", 300, 200));
    EXPECT_EQ(line(2).cadentityhandle.text(), first);
    const Entity second = byhandle(line(5).cadentityhandle.text());
    EXPECT_DOUBLE_EQ(lowy(second), 220);
    EXPECT_EQ(linkof(second), line(5).callno);
}

TEST_P(Library, AnItemWithoutItsSideFilesAddsNoRecords) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    platform::removefile(library() + "MYLIB.DEE");
    platform::removefile(library() + "MYLIB.DEC");
    openotherrelease("1001-2");
    ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));
    // The user is told which files were missing and what that means.
    const std::string told = ui.messages().back();
    EXPECT_NE(told.find("Library drawing successfully imported 3 Lines"), std::string::npos) << told;
    EXPECT_NE(told.find(library() + "MYLIB.DEE is missing: its entities are not linked to their bar lines"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find(library() + "MYLIB.DEC is missing"), std::string::npos) << told;
    EXPECT_EQ(lines().size(), 5u);
    EXPECT_LE(app::state().cad.extras.size(), 1u);
    // Grown to the offset (the blank line's call number 1), nothing stored past it.
    EXPECT_EQ(app::state().cad.drawnitems.size(), 2u);
    EXPECT_EQ(linkof(byhandle(line(2).cadentityhandle.text())), 2);
}

// What the engine cannot move (a region, a 3D solid) comes in where the
// item has it, and the user is told, not left to find it there.
TEST_P(Library, AnItemsEntitiesThatCannotMoveAreTold) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    const std::string file = library() + "MYLIB.DXF";
    std::string text = platform::readwholefile(file);
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::size_t at = text.find(eol + "ENTITIES" + eol);
    ASSERT_NE(at, std::string::npos);
    std::string bodies;
    for (const char* kind : {"REGION", "3DSOLID"})
        bodies += "  0" + eol + kind + eol + "  8" + eol + "0" + eol + " 70" + eol + "1" + eol + "  1" + eol + "body" + eol;
    text.insert(at + eol.size() + 8 + eol.size(), bodies);
    platform::writewholefile(file, text);
    openotherrelease("1001-2");
    ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));
    const std::string told = ui.messages().back();
    EXPECT_NE(told.find("Library drawing successfully imported 3 Lines"), std::string::npos) << told;
    EXPECT_NE(told.find("2 entities of the drawing (3D solids, regions, surfaces, bodies, tables, underlays, OLE "
                        "objects, proxy entities) could not be moved, turned or scaled and stay where that drawing "
                        "has them."),
              std::string::npos)
        << told;
}

TEST_P(Library, ImportedGroupsTakeNumbersTheReleaseDoesNotUse) {
    drawsource();  // its lines 2 and 3 in groups 1 and 2
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    std::vector<int16_t> full;
    for (int32_t g = 1; g <= 32767; ++g) full.push_back(static_cast<int16_t>(g));
    struct Case {
        const char* name;
        std::vector<int16_t> release;  // groups of the release's lines
        std::vector<int16_t> groups;   // of the item's three lines, none when refused
    } cases[] = {
        {"above the highest", {7}, {0, 8, 9}},
        {"several groups near the top", {32766, 1}, {0, 32767, 2}},
        {"a full list", full, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openotherrelease("1001-2");
        lines().assign(1, datafiles::Barline{});
        for (int16_t g : c.release) lines().push_back(BarlineBuilder().qty(1).callno(1).functiongroup(g));
        const std::size_t before = lines().size();
        if (c.groups.empty()) {
            ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
            chosen.push_back({library().substr(0, library().size() - 1), "MYLIB.DXF"});
            ui.expectmsgbox("Import Library Drawing File MYLIB ?", platform::vbYes);
            ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                            "Function groups", platform::vbOK);
            expectimportfails();
            EXPECT_FALSE(cad::importlibrarydrawing(lines(), detpath("1001-2"), {}));
            ui.verify();
            EXPECT_EQ(lines().size(), before);
            EXPECT_EQ(line(32767).functiongroup, 32767);
            EXPECT_EQ(facade().modelspace().Count(), 0);
            continue;
        }
        ASSERT_TRUE(importat("MYLIB.DXF", 100, 50));
        ui.verify();
        ASSERT_EQ(lines().size(), before + 3);
        const std::vector<int16_t> groups = {line(before).functiongroup, line(before + 1).functiongroup,
                                             line(before + 2).functiongroup};
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_P(Library, ImportRefusalsLeaveTheReleaseAsItWas) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    const std::string lib = library();
    const std::string outside =
        "The file you choose must be from this folder: \r\n\r\n" + lib + "\r\n\r\nTry again?";
    struct Case {
        const char* name;
        std::function<void()> script;
        bool pickreached;
    } cases[] = {
        {"no to browsing",
         [&] { ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbNo); }, false},
        {"outside the folder",
         [&] {
             ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
             chosen.push_back({"C:\\ZORVA97", "MYLIB.DXF"});
             ui.expectmsgbox(outside, "Choose file from folder: " + lib, platform::vbNo);
         },
         false},
        {"no file chosen, then again outside",
         [&] {
             ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
             chosen.push_back({lib, ""});
             ui.expectmsgbox("You did not click to choose a particular Library Drawing.\r\n\r\nTry again?", lib,
                             platform::vbYes);
             chosen.push_back({"", ""});
             ui.expectmsgbox(outside, "Choose file from folder: " + lib, platform::vbNo);
         },
         false},
        {"missing file",
         [&] {
             ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
             chosen.push_back({lib, "NOSUCH.DXF"});
         },
         false},
        {"no to importing",
         [&] {
             ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
             chosen.push_back({lib, "mylib.dxf"});
             ui.expectmsgbox("Import Library Drawing File MYLIB ?", "Import File MYLIB", platform::vbNo);
         },
         false},
        {"no point picked",
         [&] {
             ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
             chosen.push_back({lib, "MYLIB.DXF"});
             ui.expectmsgbox("Import Library Drawing File MYLIB ?", platform::vbYes);
             view.esc();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openotherrelease("1001-2");
        lines().assign(2, BarlineBuilder().qty(1).size("#4").taglen(50));
        app::state().cad.extras = {"", std::string(34, 'x')};
        const auto extras = app::state().cad.extras;
        c.script();
        expectimportfails();
        EXPECT_FALSE(cad::importlibrarydrawing(lines(), detpath("1001-2"), {}));
        ui.verify();
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(lines().size(), 2u);
        // Not even a call number is given to a line of a refused import.
        EXPECT_EQ(line(1).callno, 0) << (c.pickreached ? "the pick was reached" : "");
        EXPECT_EQ(app::state().cad.extras, extras);
        EXPECT_TRUE(app::state().cad.drawnitems.empty());
        EXPECT_EQ(facade().modelspace().Count(), 0);
    }
}

TEST_P(Library, ItemsThatCannotBeTakenChangeNothing) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    const std::string lib = library();
    // Items beside it: one without lines, one whose drawn items cannot be read.
    platform::copyfile(lib + "MYLIB.DXF", lib + "NOLINES.DXF", false);
    datafiles::writebarlist(lib + "NOLINES.DET", std::vector<datafiles::Barline>(2), true);
    for (const char* ext : {".DXF", ".DET", ".DEE"}) platform::copyfile(lib + "MYLIB" + ext, lib + "BADDEC" + ext, false);
    platform::createfolder(lib + "BADDEC.DEC");
    struct Case {
        const char* title;
        bool metricrelease;
        int16_t highestcallno;  // of the release's line 1
        const char* firstbox;   // the title of the box telling why, or ""
    } cases[] = {{"NOLINES", false, 0, ""},
                 {"MYLIB", true, 0, "Import File MYLIB"},
                 {"BADDEC", false, 0, "File Not Read"},
                 // The item's call numbers 1 to 3 would pass the last one.
                 {"MYLIB", false, 32765, "Import File MYLIB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.highestcallno));
        openotherrelease("1001-2");
        line(1).callno = c.highestcallno;
        app::state().core.lengthmetric = c.metricrelease;
        app::state().core.lengthimperial = !c.metricrelease;
        const std::string title = c.title;
        ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
        chosen.push_back({lib, title + ".DXF"});
        ui.expectmsgbox("Import Library Drawing File " + title + " ?", platform::vbYes);
        if (*c.firstbox) ui.expectmsgboxtitled(c.firstbox);
        expectimportfails();
        EXPECT_FALSE(cad::importlibrarydrawing(lines(), detpath("1001-2"), {}));
        ui.verify();
        if (c.metricrelease) {
            const std::string why = ui.messages()[ui.messages().size() - 2];
            EXPECT_NE(why.find("Imperial lengths"), std::string::npos) << why;
            EXPECT_NE(why.find("Metric lengths"), std::string::npos) << why;
        }
        if (c.highestcallno > 0) {
            EXPECT_NE(ui.messages()[ui.messages().size() - 2].find("beyond 32767"), std::string::npos);
        }
        EXPECT_EQ(lines().size(), 2u);
        EXPECT_EQ(line(1).callno, c.highestcallno);
        EXPECT_EQ(facade().modelspace().Count(), 0);
        EXPECT_TRUE(app::state().cad.extras.empty());
    }
}

// Refusals that come once the item was read, with the open list holding
// lines without call numbers: the list stays as it was, byte for byte.
TEST_P(Library, ARefusedImportLeavesTheListByteForByte) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    std::vector<int16_t> full;
    for (int32_t g = 1; g <= 32767; ++g) full.push_back(static_cast<int16_t>(g));
    struct Case {
        const char* name;
        int16_t highest;              // a numbered line's call number, 0 for none
        std::vector<int16_t> groups;  // function groups of numbered lines
        const char* box;              // the refusal's own box, "" for none
        bool pick;                    // the pick is reached and given up
    } cases[] = {
        {"no point picked", 0, {}, "", true},
        {"call numbers past the last", 32764, {}, "Import File MYLIB", false},
        {"no function groups left", 0, full, "Function groups", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openotherrelease("1001-2");
        lines().assign(1, datafiles::Barline{});
        lines().push_back(BarlineBuilder().qty(2).size("#4").taglen(50));
        lines().push_back(BarlineBuilder().qty(3).size("#5").taglen(60));
        if (c.highest > 0) lines().push_back(BarlineBuilder().qty(1).callno(c.highest));
        for (int16_t g : c.groups) lines().push_back(BarlineBuilder().qty(1).callno(1).functiongroup(g));
        const std::vector<datafiles::Barline> before = lines();
        ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
        chosen.push_back({library().substr(0, library().size() - 1), "MYLIB.DXF"});
        ui.expectmsgbox("Import Library Drawing File MYLIB ?", platform::vbYes);
        if (*c.box) ui.expectmsgboxtitled(c.box);
        if (c.pick) view.esc();
        expectimportfails();
        EXPECT_FALSE(cad::importlibrarydrawing(lines(), detpath("1001-2"), {}));
        ui.verify();
        EXPECT_TRUE(lines() == before);
        EXPECT_EQ(facade().modelspace().Count(), 0);
    }
}

// A SIGTERM while a long item comes in (a logout just after the insertion
// pick): the import looks at the signal as it goes, events or not, and
// gives the item up before the release's lines change, the drawing as it
// was. Wherever events run after the signal, where the program's last
// resort could save the release, it holds the item whole or not at all.
TEST_P(Library, ASignalDuringTheImportLeavesTheItemWholeOrOut) {
    drawsource();
    ASSERT_TRUE(exportas("MYLIB", "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB"));
    ASSERT_GE(platform::watchendsignals(), 0);
    struct Held {
        std::size_t lines, extras, drawn;
        int entities;
        bool operator==(const Held&) const = default;
    };
    auto held = [&] {
        const auto& cad = app::state().cad;
        return Held{lines().size(), cad.extras.size(), cad.drawnitems.size(), facade().modelspace().Count()};
    };
    auto askforitem = [&] {
        ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
        chosen.push_back({library().substr(0, library().size() - 1), "MYLIB.DXF"});
        ui.expectmsgbox("Import Library Drawing File MYLIB ?", platform::vbYes);
        view.click(100, 50);
    };
    auto startrelease = [&] {
        openotherrelease("1001-2");
        lines().push_back(BarlineBuilder().qty(2).size("#4").taglen(50));
        app::state().cad.extras = {"", std::string(34, 'x')};
    };

    // The item brought in without a signal, counting the event passes
    // after the pick.
    startrelease();
    const Held none = held();
    int passes = 0;
    bool picked = false;
    cad::Libraryimportscreen screen;
    screen.show = [&] { picked = true; };
    ui.ondoevents = [&] { passes += picked ? 1 : 0; };
    askforitem();
    ui.expectmsgboxtitled("Successful Library Import");
    ASSERT_TRUE(cad::importlibrarydrawing(lines(), detpath("1001-2"), screen));
    ui.verify();
    const Held whole = held();
    ASSERT_NE(whole.lines, none.lines);
    ASSERT_NE(whole.drawn, none.drawn);
    ASSERT_NE(whole.entities, none.entities);
    ASSERT_GT(passes, 2);

    // The signal as the pick returns, and at event passes after it.
    // The passes are the waits' own, so their count varies a little.
    for (const int at : {0, 1, passes / 3}) {
        SCOPED_TRACE("signal at pass " + std::to_string(at));
        startrelease();
        int pass = 0;
        bool sent = false;
        std::vector<Held> seen;
        auto signal = [&] {
            sent = true;
            ::kill(::getpid(), SIGTERM);
        };
        picked = false;
        screen.show = [&] {
            if (!picked && at == 0) signal();
            picked = true;
        };
        ui.ondoevents = [&] {
            if (!picked) return;
            if (sent) seen.push_back(held());
            else if (++pass == at) signal();
        };
        askforitem();
        const bool imported = cad::importlibrarydrawing(lines(), detpath("1001-2"), screen);
        ui.ondoevents = {};
        EXPECT_TRUE(sent);
        EXPECT_EQ(ui.pending(), 0u);
        seen.push_back(held());
        for (const Held& h : seen) EXPECT_TRUE(h == none || h == whole) << h.lines << " lines, " << h.drawn
                                                                         << " drawn items, " << h.entities
                                                                         << " entities";
        EXPECT_EQ(imported, held() == whole);
        if (!imported) {
            EXPECT_EQ(line(1).callno, 0);
            EXPECT_EQ(app::state().cad.extras, (std::vector<std::string>{"", std::string(34, 'x')}));
        }
        platform::setanswerdefaults(false);
        platform::takeendsignal();
        ui.clearshown();
    }
}

PICKS_BOTH_PROGRAMS(Library);

}  // namespace

// The CAD automation façade under both programs it speaks for: the program
// chosen by its identifier, entity-type codes from the one table, indexes
// from 0 or 1, selection modes and leader types of each; drawings added,
// saved, found by name, opened read-only or held by another station; and
// bad input (unknown variable, colour, index, handle, layer name) refused
// with a numbered error and the drawing unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/drawing/automation/cadautomation.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/view/drawingview.h"
#include "support/temproot.h"

using namespace platform::automation;

namespace {

// What one program is expected to answer, written as plain numbers and not read from the façade,
// so a wrong entry in its tables shows up as a mismatch.
struct Side {
    Program program;
    const char* identifier;
    int line, lwpolyline, text, circle;  // EntityType codes
    // base is the index of the first item in a collection; window and all are mode numbers handed
    // to Select.
    int base, window, all;
};

// The two sides share no value among base, window and all except AutoCAD's own 0, so a test that
// mixes the programs up fails.
const Side autocad{Program::AutoCAD, "AutoCAD.Application.16", 19, 24, 32, 8, 0, 0, 5};
const Side intellicad{Program::IntelliCAD, "ICAD.application", 21, 22, 33, 7, 1, 8, 11};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Side;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Side& side, std::ostream* os) { *os << side.identifier; }

// Turns a call into a number that can be compared: 0 when it returns normally, else the number of
// the platform error. Exceptions of other types pass through and fail the test.
int errornumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// Runs each TEST_P once per program, starting from a new application with one empty drawing in
// which the extended-data application is already registered.
class Automation : public ::testing::TestWithParam<Side> {
protected:
    void SetUp() override {
        // The factory outlives a single test and keeps its list of requests and planned failures,
        // so it is emptied before the application is created.
        applicationfactory().reset();
        app = CreateObject(side().identifier);
        doc = app->documents().Add();
        // SetXData refuses a name that is not registered in the drawing, so the tests that write
        // extended data under this name depend on this line.
        doc->registeredapplications().Add("DorozAZU");
    }
    void TearDown() override { applicationfactory().reset(); }
    const Side& side() const { return GetParam(); }
    int base() const { return side().base; }

    // Declared first and so destroyed last: the folder is still there while the document and
    // application are let go. Its host() gives the real path of what the façade calls C:\DWG.
    testsupport::TempRoot root;
    std::shared_ptr<Application> app;
    std::shared_ptr<Document> doc;
};

// Test names may hold letters and digits but no dots, so the identifiers cannot serve as suffixes
// and the program is spelled out instead.
INSTANTIATE_TEST_SUITE_P(BothPrograms, Automation, ::testing::Values(autocad, intellicad),
                         [](const auto& info) {
                             return info.param.program == Program::AutoCAD ? "AutoCAD" : "IntelliCAD";
                         });

TEST(AutomationFactory, IdentifiersChooseTheProgramAndFailuresAreRecorded) {
    auto& factory = applicationfactory();
    factory.reset();
    EXPECT_TRUE(CreateObject("ICAD.application")->intellicad());
    EXPECT_FALSE(CreateObject("AutoCAD.Application")->intellicad());
    EXPECT_FALSE(CreateObject("AutoCAD.Application.16")->intellicad());
    EXPECT_EQ(errornumber([] { CreateObject("Excel.Application"); }), errCannotCreate);
    // The refused identifier is listed too: a request is recorded whether or not it succeeds.
    EXPECT_EQ(factory.asked, (std::vector<std::string>{"ICAD.application", "AutoCAD.Application",
                                                        "AutoCAD.Application.16", "Excel.Application"}));

    // The running program is found again; one that quit is not.
    auto running = CreateObject("ICAD.application");
    // The identifier is matched in any case, and the answer is the same object, not a second
    // application.
    EXPECT_EQ(GetObject("icad.application"), running);
    running->Quit();
    EXPECT_EQ(errornumber([] { GetObject("ICAD.application"); }), errCannotCreate);
    // The shared pointer keeps the object alive after Quit, so late calls reach it and get a
    // numbered error; a second Quit is refused in the same way.
    EXPECT_EQ(errornumber([&] { running->documents(); }), errProgramGone);
    EXPECT_EQ(errornumber([&] { running->Quit(); }), errProgramGone);

    // The planned failure is used up by one request: the next CreateObject throws 13 and the one
    // after it succeeds.
    factory.failwith(13, "Type mismatch", 1);
    EXPECT_EQ(errornumber([] { CreateObject("AutoCAD.Application"); }), 13);
    EXPECT_TRUE(CreateObject("AutoCAD.Application"));
    factory.reset();
}

TEST(AutomationTable, EntityTypeCodesComeFromOneTable) {
    // Table entries count from 1, so entry 1 is at place 0: 21 for IntelliCAD and 19 for AutoCAD,
    // the line codes of the two sides. Both lists must be extended whenever typeentries grows,
    // since the loop reads that many values.
    const int icad[] = {21, 3, 22, 25, 2, 7, 15, 33, 23, 16, 6, 20, 11, 1, 0};
    const int acad[] = {19, 4, 24, 23, 2, 8, 16, 32, 21, 42, 7, 18, 5, 1, 0};
    for (int entry = 1; entry <= typeentries; ++entry) {
        EXPECT_EQ(entitytypecode(Program::IntelliCAD, entry), icad[entry - 1]) << entry;
        EXPECT_EQ(entitytypecode(Program::AutoCAD, entry), acad[entry - 1]) << entry;
    }
    // 16 is the first number past the table, and it gives the same subscript error as a bad
    // collection index.
    EXPECT_EQ(errornumber([] { entitytypecode(Program::AutoCAD, 16); }), platform::errSubscript);
}

TEST_P(Automation, EntitiesGiveTheProgramsTypeCodes) {
    ModelSpace& ms = doc->modelspace();
    EXPECT_EQ(ms.AddLine({0, 0, 0}, {10, 0, 0}).EntityType(), side().line);
    EXPECT_EQ(ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 5}).EntityType(), side().lwpolyline);
    EXPECT_EQ(ms.AddText("A", {0, 0, 0}, 2).EntityType(), side().text);
    EXPECT_EQ(ms.AddCircle({0, 0, 0}, 3).EntityType(), side().circle);
    // Both programs use 2 for a 3D polyline, so Side has no field for it.
    EXPECT_EQ(ms.Add3DPoly({0, 0, 0, 1, 1, 1}).EntityType(), 2);
    EXPECT_EQ(ms.Count(), 5);
    // Model space keeps the order of adding, so the line made first is found at the program's
    // base.
    EXPECT_EQ(ms.Item(base()).EntityType(), side().line);
}

// The length pick relies on IntelliCAD answering Length for an arc.
TEST_P(Automation, ArcLengthAnswersLengthInIntelliCadOnly) {
    // A quarter circle of radius 2 is 2 · π/2 = π long.
    Entity arc = doc->modelspace().AddArc({0, 0, 0}, 2, 0, std::acos(-1.0) / 2);
    if (side().program == Program::IntelliCAD) {
        EXPECT_NEAR(arc.Length(), std::acos(-1.0), 1e-12);
    }
    else EXPECT_EQ(errornumber([&] { arc.Length(); }), platform::errInvalidCall);
}

TEST_P(Automation, CollectionsAndVerticesCountFromTheProgramsBase) {
    ModelSpace& ms = doc->modelspace();
    Entity first = ms.AddLine({0, 0, 0}, {10, 0, 0});
    Entity second = ms.AddCircle({5, 5, 0}, 1);
    SelectionSet set = doc->selectionsets().Add("SX");
    set.AddItems({first, second});
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Item(base()), first);
    EXPECT_EQ(set.Item(base() + 1), second);
    // Past either end: error 9.
    EXPECT_EQ(errornumber([&] { set.Item(base() + 2); }), platform::errSubscript);
    // One below the base is -1 for AutoCAD and 0 for IntelliCAD, so a loop from 0 fails at once in
    // IntelliCAD and does not return a shifted entity.
    EXPECT_EQ(errornumber([&] { set.Item(base() - 1); }), platform::errSubscript);
    if (side().program == Program::IntelliCAD) {
        EXPECT_EQ(errornumber([&] { set.Item(0); }), platform::errSubscript);
    }

    EXPECT_EQ(doc->selectionsets().Item(base()).Name(), "SX");
    // A new drawing already holds layer 0 and the style Standard, which is why they come first
    // without being added here.
    EXPECT_EQ(doc->layers().Item(base()).Name(), "0");
    EXPECT_EQ(doc->textstyles().Item(base()).Name(), "Standard");
    EXPECT_EQ(app->documents().Item(base()), doc);
    EXPECT_EQ(errornumber([&] { app->documents().Item(base() + 1); }), platform::errSubscript);

    Entity poly = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 5});
    // Lightweight polylines take x and y in pairs, so the second vertex is (10, 0). The façade's
    // index starts at the base, while engine()->vertices starts at 0 in both programs.
    EXPECT_DOUBLE_EQ(poly.Coordinate(base() + 1).x, 10);
    poly.SetBulge(base(), 0.5);
    EXPECT_DOUBLE_EQ(poly.engine()->vertices[0].bulge, 0.5);
    EXPECT_DOUBLE_EQ(poly.GetBulge(base()), 0.5);
    poly.SetWidth(base() + 1, 0.25, 0.5);
    EXPECT_DOUBLE_EQ(poly.engine()->vertices[1].endwidth, 0.5);
    // An open polyline of three vertices has two segments.
    EXPECT_EQ(errornumber([&] { poly.SetBulge(base() + 2, 1); }), platform::errSubscript);
    // Bulges belong to segments. The third segment, from the last vertex back to the first, exists
    // only once the polyline is closed, so the call refused above now goes through.
    poly.setClosed(true);
    poly.SetBulge(base() + 2, 1);
    // Coordinates gives back the plain x, y pairs; the bulges and widths set above do not appear
    // in it.
    EXPECT_EQ(poly.Coordinates(), (std::vector<double>{0, 0, 10, 0, 10, 5}));
}

TEST_P(Automation, SelectionModesOfTheProgram) {
    ModelSpace& ms = doc->modelspace();
    Entity inside = ms.AddLine({1, 1, 0}, {2, 2, 0});
    Entity across = ms.AddLine({5, 5, 0}, {50, 5, 0});
    across.SetXData({1001, 1000}, {"DorozAZU", " 7"});
    SelectionSet set = doc->selectionsets().Add("SX");

    set.Select(side().all);
    EXPECT_EQ(set.Count(), 2);
    // The set is emptied between picks so that each count belongs to one Select alone.
    set.Clear();
    // A window takes what lies wholly inside it: the line from (5, 5) to (50, 5) starts in the 10
    // by 10 square but leaves it.
    set.Select(side().window, {0, 0, 0}, {10, 10, 0});
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Item(base()), inside);
    set.Clear();
    // Group 1001 with an application name filters by extended data, which only the second line
    // carries.
    set.Select(side().all, {}, {}, {1001}, {"DorozAZU"});
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Item(base()), across);
    set.Clear();
    // The polygon is given in x, y, z triples and spans x 20 to 30, y 0 to 10. The long line
    // passes through at y = 5 with both ends outside, which is enough for a crossing pick.
    set.SelectByPolygon(selectcrossingpolygonmode, {20, 0, 0, 30, 0, 0, 30, 10, 0, 20, 10, 0});
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Item(base()), across);

    // The other program's modes are not this one's.
    const Side& other = side().program == Program::AutoCAD ? intellicad : autocad;
    // AutoCAD is given 11 and 8 here, IntelliCAD 5 and 0; a mode number carried over from the
    // other program must not quietly select something.
    EXPECT_NE(errornumber([&] { set.Select(other.all); }), 0);
    EXPECT_NE(errornumber([&] { set.Select(other.window, {0, 0, 0}, {10, 10, 0}); }), 0);
    // A filter on group code 8 is refused and not ignored; ignoring it would let the pick take
    // more than was asked for.
    EXPECT_NE(errornumber([&] { set.Select(side().all, {}, {}, {8}, {"0"}); }), 0);
}

TEST_P(Automation, LeadersTakeTheProgramsTypes) {
    ModelSpace& ms = doc->modelspace();
    Entity leader = ms.AddLeader({0, 0, 0, 5, 5, 0, 10, 5, 0}, "", leaderlinewitharrow);
    EXPECT_EQ(leader.EntityType(), entitytypecode(side().program, typeLeader));
    EXPECT_TRUE(leader.engine()->arrow);
    leader.setArrowheadSize(0.3);
    EXPECT_DOUBLE_EQ(leader.ArrowheadSize(), 0.3);
    // The number is kept because the outcome differs: IntelliCAD refuses the spline leader and
    // AutoCAD accepts it. Comparing two truth values checks both cases in one line.
    const int spline = errornumber([&] { ms.AddLeader({0, 0, 0, 5, 5, 0}, "", leadersplinewitharrow); });
    EXPECT_EQ(spline != 0, side().program == Program::IntelliCAD);
    EXPECT_NE(errornumber([&] { ms.AddLeader({0, 0, 0, 5, 5, 0}, "", 4); }), 0);
}

TEST_P(Automation, BadInputIsRefusedAndTheDrawingUnchanged) {
    ModelSpace& ms = doc->modelspace();
    Entity line = ms.AddLine({0, 0, 0}, {10, 0, 0});
    doc->layers().Add("OUTLINE");
    line.setLayer("outline");
    // The layer is found in any case, but its name is answered as it was created.
    EXPECT_EQ(line.Layer(), "OUTLINE");
    Entity text = ms.AddText("A", {0, 0, 0}, 1);
    // Taken after the valid setup and before the first refused call. The comparison at the end
    // covers the whole drawing text, so a change half made before an error shows up too.
    const std::string before = doc->drawing().dxftext();

    // The lambdas hold references and run one after another on the same drawing, so anything one
    // of them leaves behind also reaches the final comparison. A call that must be refused can be
    // added here with a label of its own.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"unknown variable", [&] { doc->GetVariable("NOSUCHVAR"); }},
        {"set unknown variable", [&] { doc->SetVariable("NOSUCHVAR", 1); }},
        {"colour above 256", [&] { line.setcolor(257); }},
        {"colour below 0", [&] { line.setcolor(-1); }},
        {"index past model space", [&] { ms.Item(base() + 2); }},
        {"handle of no entity", [&] { doc->HandleToObject("FFFF"); }},
        {"layer name refused", [&] { doc->layers().Add("A<B"); }},
        {"missing layer", [&] { line.setLayer("NOLAYER"); }},
        {"missing style", [&] { text.setStyleName("NOSTYLE"); }},
        {"xdata of an unregistered application", [&] { line.SetXData({1001, 1000}, {"OTHER", "x"}); }},
        {"xdata codes and values differ", [&] { line.SetXData({1001, 1000}, {"DorozAZU"}); }},
        {"points not in threes", [&] { ms.AddPolyline({0, 0, 0, 1, 1}); }},
        {"radius of a line", [&] { line.Radius(); }},
        {"a text of no height", [&] { ms.AddText("A", {0, 0, 0}, 0); }},
        {"unsaved drawing saved", [&] { doc->Save(); }},
        {"other commands", [&] { doc->SendCommand("LINE\n"); }},
    };
    for (const auto& [what, call] : calls) {
        int number = errornumber(call);
        EXPECT_NE(number, 0) << what;
    }
    EXPECT_EQ(errornumber([&] { line.setcolor(300); }), platform::errInvalidPropertyValue);
    EXPECT_EQ(errornumber([&] { ms.Item(base() + 2); }), platform::errSubscript);
    // 256 is the colour the line had from the start and also the highest one accepted, since 257
    // is refused above.
    EXPECT_EQ(line.color(), 256);
    EXPECT_EQ(text.StyleName(), "Standard");
    EXPECT_EQ(ms.Count(), 2);
    EXPECT_EQ(doc->drawing().dxftext(), before);
}

TEST_P(Automation, ACirclesNormalIsSetByItsDirection) {
    ModelSpace& ms = doc->modelspace();
    Entity circle = ms.AddCircle({1, 2, 0}, 3);
    // Only the direction counts. (2, 2, 0) is brought to length 1, so x and y become 2/√8 = √0.5,
    // about 0.7071.
    circle.setNormal({2, 2, 0});
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(circle.Normal().x, h, 1e-12);
    EXPECT_NEAR(circle.Normal().y, h, 1e-12);
    EXPECT_EQ(circle.Normal().z, 0);
    // No direction, or an entity that has no normal to set: refused, and
    // the circle keeps its plane.
    Entity line = ms.AddLine({0, 0, 0}, {10, 0, 0});
    EXPECT_NE(errornumber([&] { circle.setNormal({0, 0, 0}); }), 0);
    EXPECT_NE(errornumber([&] { line.setNormal({0, 0, 1}); }), 0);
    EXPECT_NEAR(circle.Normal().x, h, 1e-12);
}

TEST_P(Automation, CommandsEndWithEscapeOnly) {
    EXPECT_EQ(doc->GetVariable("CMDACTIVE"), 0);
    // Set by hand to stand for a command in progress; GetVariable reads this field, and the
    // escapes sent below bring it back to 0.
    app->cmdactive = 1;
    EXPECT_EQ(doc->GetVariable("cmdactive"), 1);
    doc->SendCommand("\x1b\x1b\x1b");
    EXPECT_EQ(doc->GetVariable("CMDACTIVE"), 0);
    EXPECT_EQ(app->sentcommands, (std::vector<std::string>{"\x1b\x1b\x1b"}));
}

TEST_P(Automation, DrawingsAreSavedFoundAndOpenedReadOnly) {
    root.makefolder("C/DWG");
    ModelSpace& ms = doc->modelspace();
    Entity line = ms.AddLine({0, 0, 0}, {10, 0, 0});
    // Codes and values run in parallel and must be equally many. The integer of group 1070 is
    // passed as text like the others.
    line.SetXData({1001, 1000, 1070}, {"DorozAZU", " 12", "1"});
    // The handle is kept as text because it is what finds the entity again in the file after this
    // document is closed.
    const std::string handle = line.Handle();
    doc->SaveAs("C:\\DWG\\1001-1.dxf", 12);
    EXPECT_EQ(doc->Name(), "1001-1.dxf");
    // An open drawing is found by its file name in any case, or by its full path.
    EXPECT_EQ(app->documents().Item("1001-1.DXF"), doc);
    EXPECT_EQ(app->documents().Item("C:\\DWG\\1001-1.dxf"), doc);
    EXPECT_NE(errornumber([&] { app->documents().Item("1001-2.dxf"); }), 0);
    // The lock file beside the drawing lasts while it is open for writing, and makes another
    // station's Open read-only.
    EXPECT_TRUE(std::filesystem::exists(root.host("C/DWG/1001-1.dxf.lck")));

    // A second engine standing for another station opens it read-only.
    auto other = std::make_shared<Application>(side().program);
    other->station = "otherstation";
    auto seen = other->documents().Open("C:\\DWG\\1001-1.dxf");
    EXPECT_TRUE(seen->ReadOnly());
    EXPECT_NE(errornumber([&] { seen->Save(); }), 0);
    seen->Close(false);

    // Closing with true saves, gives up the lock and takes the drawing off the list; the document
    // object remains but refuses further work.
    doc->Close(true);
    EXPECT_FALSE(std::filesystem::exists(root.host("C/DWG/1001-1.dxf.lck")));
    EXPECT_EQ(app->documents().Count(), 0);
    EXPECT_NE(errornumber([&] { doc->modelspace(); }), 0);

    auto again = app->documents().Open("C:\\DWG\\1001-1.dxf", true);
    EXPECT_TRUE(again->ReadOnly());
    EXPECT_NE(errornumber([&] { again->Save(); }), 0);
    Entity kept = again->HandleToObject(handle);
    std::vector<int> codes;
    std::vector<std::string> values;
    kept.GetXData("DorozAZU", codes, values);
    EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1070}));
    EXPECT_EQ(values[1], " 12");
    // Both lists still hold the values read above. An application with no data on the entity must
    // empty them, or a caller would take the old values for its own.
    kept.GetXData("ACAD", codes, values);
    EXPECT_TRUE(codes.empty() && values.empty());
    again->Close(false);
    EXPECT_FALSE(std::filesystem::exists(root.host("C/DWG/1001-1.dxf.lck")));
}

// Every kind of drawing work leaves the drawing with unsaved edits; saving
// and opening leave it without.
TEST_P(Automation, DrawingWorkIsUnsavedUntilSaved) {
    root.makefolder("C/DWG");
    ModelSpace& ms = doc->modelspace();
    Entity line = ms.AddLine({0, 0, 0}, {10, 0, 0});
    Entity text = ms.AddText("A", {0, 0, 0}, 1);
    doc->SaveAs("C:\\DWG\\W.dxf", 12);
    // This is the engine's document, not the façade's class of the same name, hence the qualified
    // type. The one reference serves the whole loop, as Save keeps the same engine document.
    const platform::Document& drawing = doc->drawing();
    EXPECT_FALSE(platform::hasunsavededits(drawing));
    // The loop saves after each entry, so each starts without unsaved edits and has to set the
    // mark itself. The erase entry deletes a fresh copy, so the text stays usable.
    const std::pair<const char*, std::function<void()>> work[] = {
        {"add", [&] { ms.AddCircle({5, 5, 0}, 2); }},
        {"colour", [&] { line.setcolor(3); }},
        {"layer", [&] { line.setLayer("0"); }},
        {"move", [&] { line.Move({0, 0, 0}, {1, 1, 0}); }},
        {"text", [&] { text.setTextString("B"); }},
        {"extended data", [&] { line.SetXData({1001, 1000}, {"DorozAZU", "7"}); }},
        {"copy", [&] { line.Copy(); }},
        {"erase", [&] { text.Copy().Delete(); }},
    };
    for (const auto& [name, change] : work) {
        change();
        EXPECT_TRUE(platform::hasunsavededits(drawing)) << name;
        doc->Save();
        EXPECT_FALSE(platform::hasunsavededits(drawing)) << name;
    }
    // Reading never counts as work.
    line.color();
    line.Handle();
    EXPECT_FALSE(platform::hasunsavededits(drawing));
    doc->Close(true);
    auto again = app->documents().Open("C:\\DWG\\W.dxf");
    EXPECT_FALSE(platform::hasunsavededits(again->drawing()));
    again->Close(false);
}

TEST_P(Automation, FailedCloseKeepsTheDrawingOpen) {
    root.makefolder("C/DWG");
    doc->SaveAs("C:\\DWG\\A.dxf");
    // Added after the save, so the close below has something to write and its loss would be
    // noticed.
    doc->modelspace().AddLine({0, 0, 0}, {1, 1, 0});
    // Something else took the file's name: the save cannot replace it.
    std::filesystem::remove(root.host("C/DWG/A.dxf"));
    std::filesystem::create_directory(root.host("C/DWG/A.dxf"));
    // A close that cannot save throws before anything is let go: the document stays open and
    // listed with its line, so the user can try again.
    EXPECT_NE(errornumber([&] { doc->Close(true); }), 0);
    EXPECT_FALSE(doc->closed());
    EXPECT_EQ(app->documents().Count(), 1);
    EXPECT_EQ(doc->modelspace().Count(), 1);
    std::filesystem::remove(root.host("C/DWG/A.dxf"));
    // With the obstacle removed, the same document closes normally and its file is written.
    doc->Close(true);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.host("C/DWG/A.dxf")));
}

TEST_P(Automation, DamagedDrawingIsReportedAndLeftAlone) {
    root.makefolder("C/DWG");
    // Group 10 needs a number and gets words, which makes the file damaged.
    root.writefile("C/DWG/B.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n0\nENDSEC\n0\nEOF\n");
    EXPECT_NE(errornumber([&] { app->documents().Open("C:\\DWG\\B.dxf"); }), 0);
    // Only the fixture's own drawing is listed, and no lock is left that would block a later Open
    // of the file.
    EXPECT_EQ(app->documents().Count(), 1);
    EXPECT_FALSE(std::filesystem::exists(root.host("C/DWG/B.dxf.lck")));
}

TEST_P(Automation, TextsAndStylesThroughTheFacade) {
    TextStyle style = doc->textstyles().Add("CALLOUT");
    style.setFontFile("arial.ttf");
    style.setWidth(0.8);
    // New texts take the active style, which is how the text below gets CALLOUT without naming it.
    doc->setActiveTextStyle(style);
    Entity text = doc->modelspace().AddText("#5 @ 12", {0, 0, 0}, 0.18);
    EXPECT_EQ(text.StyleName(), "CALLOUT");
    text.setScaleFactor(0.8);
    // Move shifts the insertion point and the alignment point together; moving just one would
    // change how the text sits.
    text.Move({0, 0, 0}, {5, 5, 0});
    EXPECT_DOUBLE_EQ(text.InsertionPoint().x, 5);
    EXPECT_DOUBLE_EQ(text.TextAlignmentPoint().y, 5);
    platform::Point3 lower, upper;
    text.GetBoundingBox(lower, upper);
    EXPECT_GT(upper.x, lower.x);
    // Renaming reaches both the text and the active style, so neither is left with a name that no
    // longer exists.
    style.setName("CALLOUTS");
    EXPECT_EQ(text.StyleName(), "CALLOUTS");
    EXPECT_EQ(doc->ActiveTextStyle().Name(), "CALLOUTS");
    text.Delete();
    EXPECT_NE(errornumber([&] { text.TextString(); }), 0);
}

}  // namespace

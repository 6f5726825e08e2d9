// A release without a drawing: the prototype offered, browsed for, copied
// once confirmed (or a new drawing made), and a read-only run told to end
// with nothing written. The set-up of an opened drawing (window width,
// text style), and a saved release drawing read back with ezdxf: texts in
// the program's style, lines and squared leaders; a text's recorded handle
// finds it again once the drawing is reopened.
#include "cad/connection/releasedrawing.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/language/text.h"
#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/filewriter.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using nlohmann::json;

// The drawing's place below the temporary root, where the drive C: is the folder C. protofolder is
// given in this host form for making files, while protowin names the same folder the way the
// program and its messages write it; the two must be changed together.
constexpr const char* drawingfile = "C/ZORVA97/DATA/CADDWGS/1001-1.dxf";
constexpr const char* protofolder = "C/ZORVA97/DATA/CADDWGS/DWGPROTO";
const std::string protowin = "C:\\ZORVA97\\DATA\\CADDWGS\\DWGPROTO";
const std::string browse = "Browse for Prototype Drawing?";
const std::string browsetitle = "1001-1: DorozAZU Drawing Not Found";
const std::string tryagain = "You did not click to choose a particular Prototype Drawing.\r\n\r\nTry again?";

// Each test gets its own temporary root with a detailing state started on it, a view that records
// the caption, and the list of what the file search was asked for.
class ReleaseDrawing : public testsupport::AppTest {
protected:
    // The base set-up runs first and the detailing state is then started on the temporary root, so
    // a test body can change preferences and state before it opens a drawing.
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
    }
    // The search hook holds a pointer to this fixture, so it is taken away before the fixture is
    // gone. The document is dropped before the application, and both before the base tears down,
    // so the next test starts with no drawing open.
    void TearDown() override {
        app::setfilesearchhook(nullptr);
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    // The file search screen answers with these folders and files in turn.
    void choose(std::vector<std::pair<std::string, std::string>> answers) {
        // The answers are captured by copy because the hook runs after choose has returned. The
        // chosen folder goes back as the return value, the file name through seekresult5.
        app::setfilesearchhook([this, answers](const std::string& caption, const std::string& drive,
                                               const std::string& folder, const std::string& pattern) {
            asked.push_back(caption + "|" + drive + "|" + folder + "|" + pattern);
            // The request is already in asked, so the first call has size 1 and takes answer 0.
            // Once the answers run out the last one repeats. With no answers the index wraps round
            // and at() throws, so an unwanted search does not pass unnoticed. Asked is not emptied
            // by choose, so a list of several answers is only played from its start while asked is
            // still empty.
            const auto& [chosenfolder, file] = answers.at(std::min(asked.size(), answers.size()) - 1);
            app::state().core.seekresult5 = file;
            return chosenfolder;
        });
    }
    // A prototype with one circle.
    void writeprototype(const std::string& name) {
        // The added circle is what the tests count: one entity in modelspace shows that the opened
        // drawing came from a file written here.
        auto proto = cad::builtinprototype();
        proto->AddCircle({5, 5, 0}, 2);
        root.makefolder(protofolder);
        proto->save(root.host(std::string(protofolder) + "/" + name));
    }

    testsupport::TempRoot root;
    testsupport::ScriptedView view;
    std::vector<std::string> asked;
};

// What runs killed in the middle of a save or a library export left is
// cleared when the program starts: the drawing saves' temporaries of this
// station's dead processes in the drawing folder and its subfolders, the
// staged files of an export that never got its go-ahead, and an export
// that did is finished. A running process's and a recent one of another
// station stay.
TEST_F(ReleaseDrawing, TheStartClearsWhatKilledWritersLeft) {
    // The child ends at once and is waited for, so its id belongs to a real process that no longer
    // runs. _exit keeps it from running the test program's own exit handling.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string id = std::to_string(dead), live = std::to_string(::getpid());
    const std::string me = platform::thisstation();
    const std::string dwgs = "C/ZORVA97/DATA/CADDWGS/";
    // The clearing works on the program's drawing folder, so this first makes sure that it is the
    // folder the files below are written to.
    ASSERT_EQ(cad::caddrawingfolder(), "C:\\ZORVA97\\DATA\\CADDWGS\\");
    // Kept says whether the file must still be there after the clearing. The names differ in
    // process id, station and subfolder, and the last one is an ordinary drawing with no temporary
    // name.
    struct Case {
        std::string name;
        bool kept;
    } cases[] = {
        {".1001-1.dxf.tmp" + id + "-0." + me, false},
        {"T678/.T678-1.DXF.tmp" + id + "-3." + me, false},
        {"BACKDWG/.1001-1.DWY.tmp" + id + "-1." + me, false},
        {"DWGLIBRARY/.~OLD." + id + "." + me + ".DET", false},
        {"DWGLIBRARY/.~OLD." + id + "." + me + ".dxf", false},
        {"DWGLIBRARY/..~OLD." + id + "." + me + ".DEC.tmp" + id + "-2." + me, false},
        {".1001-2.dxf.tmp" + live + "-0." + me, true},
        {".1001-3.dxf.tmp" + id + "-0.OTHERSTATION", true},
        {"DWGLIBRARY/.~BUSY." + live + "." + me + ".DET", true},
        {"1001-1.dxf", true},
    };
    for (const Case& c : cases) root.writefile(dwgs + c.name, std::string(65536, 'd'));
    // An export killed after its go-ahead, its drawing not yet renamed.
    root.writefile(dwgs + "DWGLIBRARY/.~DONE." + id + "." + me + ".dxf", "new drawing");
    // The empty GO file is the go-ahead. DONE.DET already holds the new list, so only the drawing
    // is left to put in place.
    root.writefile(dwgs + "DWGLIBRARY/.~DONE." + id + "." + me + ".GO", "");
    root.writefile(dwgs + "DWGLIBRARY/DONE.DXF", "old drawing");
    root.writefile(dwgs + "DWGLIBRARY/DONE.DET", "new bar list");

    cad::removeleftoverdrawingfiles();
    for (const Case& c : cases) EXPECT_EQ(root.exists(dwgs + c.name), c.kept) << c.name;
    // The staged drawing has taken the place of the old one: .~DONE with its id and station ends
    // up as DONE.DXF. The marker and the staged name must both be gone afterwards.
    EXPECT_EQ(root.readfile(dwgs + "DWGLIBRARY/DONE.DXF"), "new drawing");
    EXPECT_FALSE(root.exists(dwgs + "DWGLIBRARY/.~DONE." + id + "." + me + ".GO"));
    EXPECT_FALSE(root.exists(dwgs + "DWGLIBRARY/.~DONE." + id + "." + me + ".dxf"));
}

TEST_F(ReleaseDrawing, ChosenPrototypeIsCopiedOnceConfirmedAndOpened) {
    writeprototype("SITE.DXF");
    choose({{protowin, "SITE.DXF"}});
    const std::string choice = protowin + "\\SITE.DXF";
    // The messages are queued in the order they will appear, before the call that shows them all.
    ui.expectmsgbox(browse, browsetitle, platform::vbYes);
    ui.expectmsgbox("Copy Prototype Drawing to 1001-1.dxf ?", choice, platform::vbYes);
    ui.expectmsgbox(choice + ": Prototype drawing successfully copied", "Successful Copy", platform::vbOK);
    cad::setDDtoactivedocument("1001-1");
    // A single search was made, with the drive and the folder handed over apart and the folder
    // without a closing backslash.
    EXPECT_EQ(asked, std::vector<std::string>{"Browse for DorozAZU Prototype Drawing|C:|\\ZORVA97\\DATA\\CADDWGS\\"
                                              "DWGPROTO|*.DXF"});
    ASSERT_TRUE(cad::activedrawing());
    EXPECT_EQ(cad::activedrawing()->modelspace().size(), 1u);
    EXPECT_TRUE(cad::cadapp()->Visible());
    EXPECT_EQ(view.caption(), "DorozAZU Drawing - 1001-1.dxf");
    cad::ddsaveandmaybeclose(true, false);
    EXPECT_TRUE(std::filesystem::exists(root.host(drawingfile)));
}

TEST_F(ReleaseDrawing, NoPrototypeCopiedGivesANewDrawing) {
    writeprototype("SITE.DXF");
    // This is the prototype that every case below falls back to; its one circle gives the count
    // checked in the loop.
    writeprototype("PROTOTYPE.DXF");
    // The name fits the *.DXF pattern but the content is no DXF, so the refusal has to come from
    // reading the file.
    root.writefile(std::string(protofolder) + "/NOTDXF.DXF", "AC1015 binary");
    const std::string site = protowin + "\\SITE.DXF";
    const std::string notcopied = "Prototype drawing NOT COPIED";
    const std::string notcopiedtitle = "Prototype Drawing NOT Copied";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> answers;
        // The script is a function so that its messages are queued when its own case runs, not
        // when the table is built.
        std::function<void()> script;
    };
    // The case with two answers must come before the others that search, because asked keeps
    // growing from case to case. After it, asked already holds two entries, and the one-answer
    // lists below still give their only answer.
    const Case cases[] = {
        {"No to browsing", {}, [&] { ui.expectmsgbox(browse, browsetitle, platform::vbNo); }},
        {"nothing chosen, twice",
         {{protowin, ""}, {"", ""}},
         [&] {
             ui.expectmsgbox(browse, browsetitle, platform::vbYes);
             // The title is the folder that came back with a backslash added. The second search
             // returns no folder, so the next title is empty.
             ui.expectmsgbox(tryagain, protowin + "\\", platform::vbYes);
             ui.expectmsgbox(tryagain, "", platform::vbNo);
             ui.expectmsgbox(notcopied, notcopiedtitle, platform::vbOK);
         }},
        {"a file that is not there",
         {{protowin, "GONE.DXF"}},
         [&] {
             // A file that does not exist is turned down before the copy question, so no
             // confirmation is expected here.
             ui.expectmsgbox(browse, browsetitle, platform::vbYes);
             ui.expectmsgbox(notcopied, notcopiedtitle, platform::vbOK);
         }},
        {"No to the copy",
         {{protowin, "SITE.DXF"}},
         [&] {
             ui.expectmsgbox(browse, browsetitle, platform::vbYes);
             ui.expectmsgbox("Copy Prototype Drawing to 1001-1.dxf ?", site, platform::vbNo);
             ui.expectmsgbox(notcopied, notcopiedtitle, platform::vbOK);
         }},
        {"a file that is no drawing",
         {{protowin, "NOTDXF.DXF"}},
         [&] {
             ui.expectmsgbox(browse, browsetitle, platform::vbYes);
             ui.expectmsgbox("Copy Prototype Drawing to 1001-1.dxf ?", protowin + "\\NOTDXF.DXF", platform::vbYes);
             // Only the title is checked for this message, so the wording of the read error is
             // left open.
             ui.expectmsgboxtitled(protowin + "\\NOTDXF.DXF", platform::vbOK);
             ui.expectmsgbox(notcopied, notcopiedtitle, platform::vbOK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has saved this drawing. If it stayed, the next case would find a drawing
        // and never be asked about a prototype.
        std::filesystem::remove(root.host(drawingfile));
        choose(c.answers);
        c.script();
        cad::setDDtoactivedocument("1001-1");
        // Checking inside the loop reports a message that never came under the case it belongs to.
        ui.verify();
        // The new drawing starts from the installation's prototype and is
        // saved at once.
        ASSERT_TRUE(cad::activedrawing());
        EXPECT_EQ(cad::activedrawing()->modelspace().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(root.host(drawingfile)));
        EXPECT_TRUE(cad::cadapp()->Visible());
        cad::ddsaveandmaybeclose(true, false);
    }
}

TEST_F(ReleaseDrawing, MissingPrototypeFolderIsMadeWhenBrowsing) {
    // The folder is taken away first, so its presence at the end can only come from the run
    // itself.
    std::filesystem::remove_all(root.host(protofolder));
    choose({{"", ""}});
    ui.expectmsgbox(browse, browsetitle, platform::vbYes);
    ui.expectmsgbox(tryagain, "", platform::vbNo);
    ui.expectmsgbox("Prototype drawing NOT COPIED", "Prototype Drawing NOT Copied", platform::vbOK);
    cad::setDDtoactivedocument("1001-1");
    EXPECT_TRUE(std::filesystem::is_directory(root.host(protofolder)));
    ASSERT_TRUE(cad::caddoc());
    cad::ddsaveandmaybeclose(true, false);
}

TEST_F(ReleaseDrawing, ReadOnlyRunWithoutADrawingMustExitWritingNothing) {
    // The flag has to be set before the drawing is asked for, since it decides between offering a
    // prototype and ending the run.
    app::state().core.readonlysession = true;
    ui.expectmsgbox("Read Only Mode: Drawing not found, Must now exit DorozAZU", "Must Exit DorozAZU",
                    platform::vbOK);
    cad::setDDtoactivedocument("1001-1");
    // The run is told to end through this flag, and the call itself returns normally. The
    // application object exists by then, but it has no document open.
    EXPECT_TRUE(app::state().cad.dwgmustexit);
    EXPECT_FALSE(cad::caddoc());
    EXPECT_EQ(cad::cadapp()->documents().Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(root.host(drawingfile)));
}

TEST_F(ReleaseDrawing, FinishingTheSetUpWidensForAnEnlargedScreenAndAppliesTheTextStyle) {
    // Preference 19 gives the text style its name and 20 its font file, as the checks at the end
    // show.
    testsupport::cadpref(19, "ZVTEXT");
    testsupport::cadpref(20, "romans.shx");
    testsupport::cadpref(99, "1.5");
    auto& s = app::state();
    s.detailing.screenenlarged = true;
    s.detailing.screenwidthratio = 0.8;
    // Element 1 holds the text height as a string: " 12" with its leading blank becomes a style
    // height of 12.
    s.cad.calloutitems = {"", " 12", "", "", "", "", "", "", "", "", ""};
    cad::setDDtoactivedocument("1001-1");
    cad::thisdwgfinishsetup();
    EXPECT_EQ(cad::cadapp()->Width(), 1088);
    auto style = cad::caddoc()->ActiveTextStyle();
    EXPECT_EQ(style.Name(), "ZVTEXT");
    EXPECT_EQ(style.FontFile(), "romans.shx");
    EXPECT_EQ(style.Height(), 12);
    cad::ddsaveandmaybeclose(true, false);
}

// Reads the drawing with a library independent of the program and returns what it found as JSON.
// The script asks for the style ZVTEXT by name, so it only suits drawings that have it. Points are
// cut to x and y.
json ezdxfsummary(const std::string& file, const std::string& scriptfile) {
    static const char* script = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
style = doc.styles.get("ZVTEXT")
out = {"errors": len(auditor.errors), "fixes": len(auditor.fixes),
       "style": {"font": style.dxf.font, "width": style.dxf.width, "height": style.dxf.height},
       "texts": [{"text": e.dxf.text, "style": e.dxf.style, "height": e.dxf.height, "width": e.dxf.width,
                  "rotation": e.dxf.rotation, "insert": list(e.dxf.insert)[:2], "handle": e.dxf.handle}
                 for e in msp.query("TEXT")],
       "lines": [[*list(e.dxf.start)[:2], *list(e.dxf.end)[:2]] for e in msp.query("LINE")],
       "leaders": [[list(v)[:2] for v in e.vertices] for e in msp.query("LEADER")]}
print(json.dumps(out))
)PY";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before Python starts.
    std::ofstream(scriptfile) << script;
    // The single quotes keep paths with blanks in one piece, so neither path may hold a single
    // quote. If the script fails it prints no JSON, and parse throws.
    return json::parse(testsupport::commandoutput("/usr/bin/python3 '" + scriptfile + "' '" + file + "'"));
}

TEST_F(ReleaseDrawing, SavedDrawingReadsBackInEzdxfAndTheRecordedTextIsFoundAgain) {
    testsupport::cadpref(19, "ZVTEXT");
    testsupport::cadpref(20, "romans.shx");
    auto& s = app::state();
    // This becomes the width factor of the text itself, while the style keeps 1.0.
    cad::cadsettings().cadopt039 = 0.8f;
    s.cad.calloutitems = {"", " 12", "", "", "", "", "", "", "", "", ""};
    // Blank records are put in place before anything is drawn, because the drawing calls fill in
    // record 2, which is read back at the end.
    s.cad.drawnitems.assign(4, cad::packdrawnitem(cad::Drawnitemrecord{}));
    cad::setDDtoactivedocument("1001-1");
    cad::thisdwgfinishsetup();

    std::string handle;
    // The text is placed at 90,50 and turned by 0.5 radians. Its backtick is drawn as a comma, and
    // handle is filled in by the call.
    cad::cadaddtextforline(100, 60, 90, 50, "12 #5`TOP", 12, 2, handle, 1, 0.5);
    bool status = false;
    cad::cadaddline(0, 0, 120, 0, status, 2, 1, cad::kindoutline);
    // The leader is squared as it is drawn: 10,2 takes the y of the point before and becomes 10,0,
    // then 10.5,20 takes the x of that one and becomes 10,20.
    std::vector<cad::Leaderpoint> points{{0, 0}, {10, 2}, {10.5, 20}};
    cad::Entity leader;
    cad::cadaddleader(points, leader, 0.25, false, cad::kindcallout);
    // The drawing must be saved before the summary, which reads the file on disk and not the open
    // document.
    cad::ddsaveandmaybeclose(true, true);

    const json back = ezdxfsummary(root.host(drawingfile), root.host("summary.py"));
    EXPECT_EQ(back["errors"], 0);
    EXPECT_EQ(back["fixes"], 0);
    EXPECT_EQ(back["style"]["font"], "romans.shx");
    EXPECT_EQ(back["style"]["width"], 1.0);
    EXPECT_EQ(back["style"]["height"], 12.0);
    ASSERT_EQ(back["texts"].size(), 1u);
    const json& text = back["texts"][0];
    EXPECT_EQ(text["text"], "12 #5,TOP");
    EXPECT_EQ(text["style"], "ZVTEXT");
    EXPECT_EQ(text["height"], 12.0);
    // The setting is a float, and 0.8f is about 0.800000012, so the tolerance is wider than for
    // the coordinates.
    EXPECT_NEAR(text["width"].get<double>(), 0.8, 1e-6);
    // The file holds degrees where the program was given radians: 0.5 comes back as about 28.648.
    EXPECT_NEAR(text["rotation"].get<double>(), 0.5 * 180 / 3.14159265358979, 1e-6);
    EXPECT_NEAR(text["insert"][0].get<double>(), 90, 1e-9);
    EXPECT_NEAR(text["insert"][1].get<double>(), 50, 1e-9);
    EXPECT_EQ(back["lines"], json::parse("[[0, 0, 120, 0]]"));
    EXPECT_EQ(back["leaders"], json::parse("[[[0, 0], [10, 0], [10, 20]]]"));

    // The line's record names the text; after reopening it finds it again.
    const cad::Drawnitemrecord record = cad::drawnitem(2);
    EXPECT_EQ(app::trimnulls(record.handle2), handle);
    // The handle given out while drawing is also the one in the saved file, which is what lets the
    // record find the text later.
    EXPECT_EQ(text["handle"], handle);
    // The record keeps an offset and not the place of the text: 100 - 90 = 10 across and 60 - 50 =
    // 10 up.
    EXPECT_NEAR(record.textx, 10, 1e-9);
    EXPECT_NEAR(record.texty, 10, 1e-9);
    cad::setDDtoactivedocument("1001-1");
    cad::Entity found;
    // The handle is passed as the record holds it, without trimnulls, so the lookup has to cope
    // with the stored form.
    cad::entityfromhandle(record.handle2, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.TextString(), "12 #5,TOP");
    cad::ddsaveandmaybeclose(true, false);
}

}  // namespace

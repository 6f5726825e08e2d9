// The release drawing through the CAD connection: opened from its DXF file
// or made from the prototype, shown in the drawing window, saved, backed up
// and closed; damaged files are never written over (one read in part is
// left as it was until work is saved); a drawing open at another station
// opens read-only, and the work drawn in a drawing that cannot be saved is
// kept in a copy at the close.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <tuple>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "platform/drawing/drawinglock.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/filefaults.h"
#include "support/scriptedview.h"
#include "support/processcounters.h"
#include "support/temproot.h"

namespace {

using nlohmann::json;

// Takes a release drawing through its whole life in a temporary folder. setDDtoactivedocument
// opens or makes the DXF file and locks it unless another station holds it, the test draws in it,
// and ddsaveandmaybeclose saves it and, when its first argument is true, closes it and gives up
// its own lock. Results are also judged from outside, by ezdxf scripts and by comparing file
// bytes. The connection and the open document are shared by the whole process, so each test has to
// leave them empty. An expected message box is announced to ui before the call that shows it.
constexpr const char* drawingfile = "C/ZORVA97/DATA/CADDWGS/1001-1.dxf";

class CadConnection : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
    }
    // The document and the application live outside the fixture and would carry an open drawing
    // into the next test. They are let go here while root and view still exist, since members are
    // destroyed only after TearDown.
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    std::string host() const { return root.host(drawingfile); }
    // Looks only for the lock file, so a lock written by another station counts as well as one of
    // this program's own.
    bool locked() const { return std::filesystem::exists(platform::drawinglockpath(host())); }

    testsupport::TempRoot root;
    testsupport::ScriptedView view;
};

// Reads the drawing with ezdxf instead of the program's own reader, so a mistake that writer and
// reader share would still show. The script prints one line of JSON; anything else makes the parse
// throw and the test fail.
json ezdxfsummary(const std::string& file, const std::string& scriptfile) {
    static const char* script = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"appids": [a.dxf.name for a in doc.appids], "plinegen": doc.header.get("$PLINEGEN"),
       "font": doc.styles.get("Standard").dxf.font, "lines": []}
for e in doc.modelspace().query("LINE"):
    out["lines"].append({"handle": e.dxf.handle, "xdata": [[t.code, t.value] for t in e.get_xdata("DorozAZU")]})
print(json.dumps(out))
)PY";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before Python starts.
    std::ofstream(scriptfile) << script;
    return json::parse(testsupport::commandoutput("/usr/bin/python3 '" + scriptfile + "' '" + file + "'"));
}

TEST_F(CadConnection, NewReleaseDrawingIsWrittenShownSavedAndClosed) {
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::caddoc());
    ASSERT_TRUE(std::filesystem::exists(host()));
    EXPECT_TRUE(locked());
    EXPECT_EQ(view.document(), cad::activedrawing());
    EXPECT_EQ(view.caption(), "DorozAZU Drawing - 1001-1.dxf");
    EXPECT_TRUE(view.visible());
    EXPECT_FALSE(cad::caddoc()->ReadOnly());

    platform::automation::Entity line = cad::caddoc()->modelspace().AddLine({0, 0, 0}, {120, 0, 0});
    // Group 1001 names the application that owns the extended data and 1000 holds a string; the
    // two lists are matched by position, so they must be equally long and in this order.
    line.SetXData({1001, 1000}, {"DorozAZU", " 12"});
    const std::string handle = line.Handle();
    cad::ddsaveandmaybeclose(false, false);
    // A save that keeps the drawing open makes no backup folder; the closing call after it leaves
    // two backup files there.
    EXPECT_FALSE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG")));
    cad::ddsaveandmaybeclose(true, true);
    EXPECT_FALSE(cad::caddoc());
    EXPECT_FALSE(locked());
    EXPECT_EQ(view.document(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG/1001-1.dxf")));
    EXPECT_TRUE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG/1001-1.DWX")));

    const json back = ezdxfsummary(host(), root.host("summary.py"));
    // DXF wants the owner of extended data registered in the APPID table, so the name has to be
    // there as well as on the line.
    EXPECT_NE(std::find(back["appids"].begin(), back["appids"].end(), "DorozAZU"), back["appids"].end());
    EXPECT_EQ(back["plinegen"], 1);
    EXPECT_EQ(back["font"], "arial.ttf");
    ASSERT_EQ(back["lines"].size(), 1u);
    EXPECT_EQ(back["lines"][0]["handle"], handle);
    // ezdxf leaves out the leading 1001 tag, so entry 0 is already the string. The program's own
    // GetXData further down returns both values.
    EXPECT_EQ(back["lines"][0]["xdata"][0][1], " 12");

    // Opened again: the same line, found by its handle.
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::caddoc());
    std::vector<int> codes;
    std::vector<std::string> values;
    cad::caddoc()->HandleToObject(handle).GetXData("DorozAZU", codes, values);
    EXPECT_EQ(values, (std::vector<std::string>{"DorozAZU", " 12"}));
    cad::ddsaveandmaybeclose(true, false);
    EXPECT_TRUE(std::filesystem::exists(host()));
    EXPECT_FALSE(locked());
}

TEST_F(CadConnection, TheOpenDrawingIsFoundByFileNameInAnyCase) {
    cad::setDDtoactivedocument("1001-1");
    auto first = cad::caddoc();
    cad::setDDtoactivedocument("1001-1");
    // The second call has to hand back the document already open; opening the file again would
    // give another object and a count of 2.
    EXPECT_EQ(cad::caddoc(), first);
    EXPECT_EQ(cad::cadapp()->documents().Item("1001-1.DXF"), first);
    EXPECT_EQ(cad::cadapp()->documents().Count(), 1);
    // A name that is not open throws instead of giving back an empty document, so callers have to
    // be ready for the error.
    EXPECT_THROW(cad::cadapp()->documents().Item("1001-2.dxf"), platform::Error);
}

TEST_F(CadConnection, DamagedDrawingIsReportedAndNeverWrittenOver) {
    // Three kinds of damage: a coordinate that is no number, binary data and an empty file. The
    // second is given its length because it holds a NUL byte; without the 16 the string would end
    // after the six characters of AC1015.
    for (const std::string& bytes : {std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n0\nENDSEC\n0\nEOF\n"),
                                    std::string("AC1015\x00\x01 binary", 16), std::string()}) {
        root.writefile(drawingfile, bytes);
        ui.expectmsgboxtitled("1001-1");
        cad::setDDtoactivedocument("1001-1");
        EXPECT_FALSE(cad::caddoc());
        EXPECT_EQ(view.document(), nullptr);
        EXPECT_EQ(cad::cadapp()->documents().Count(), 0);
        // The close is called although no document is open: it has to leave the file's bytes alone
        // and not fail.
        cad::ddsaveandmaybeclose(true, true);
        EXPECT_EQ(root.readfile(drawingfile), bytes);
        EXPECT_FALSE(locked());
    }
}

TEST_F(CadConnection, FifoDeviceOrHugeFileAsTheDrawingIsRefusedAtOnceAndLeftAsItIs) {
    struct Case {
        const char* what;
        // These return void because an ASSERT macro leaves its function with a plain return. It
        // ends only the lambda, so the test itself goes on after a failure there.
        std::function<void()> make;
        // These look at the kind, target or size of the file, never at its content: reading a FIFO
        // without a writer would block, and /dev/zero has no end.
        std::function<bool()> unchanged;
    };
    const std::string file = host();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); },
         [&] { return std::filesystem::is_fifo(file); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         [&] { return std::filesystem::read_symlink(file) == "/dev/zero"; }},
        {"sparse 8 GB file",
         [&] {
             // One byte is written to make the file, then truncate stretches it to 8 GiB; the
             // stretch is a hole, so hardly any disk space is used where the file system supports
             // that.
             std::ofstream(file).put('0');
             ASSERT_EQ(::truncate(file.c_str(), std::int64_t{8} << 30), 0);
         },
         [&] { return std::filesystem::file_size(file) == (std::uintmax_t{8} << 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before. On a link it removes the link and not its target,
        // and a name that is not there is no error, so the first round needs no special treatment.
        std::filesystem::remove(file);
        c.make();
        ui.expectmsgboxtitled("1001-1");
        // The counter covers the whole process, so only the difference across the open counts. The
        // bound of 16 << 20 is 16 MiB, far below the 8 GiB of the sparse file.
        const std::uint64_t before = testsupport::bytesmoved();
        cad::setDDtoactivedocument("1001-1");
        // Refused up front: next to nothing read.
        EXPECT_LT(testsupport::bytesmoved() - before, std::uint64_t{16} << 20);
        ui.verify();
        const std::string shown = ui.messages().back();
        EXPECT_NE(shown.find("CADDWGS\\1001-1.dxf"), std::string::npos) << shown;
        EXPECT_FALSE(cad::caddoc());
        cad::ddsaveandmaybeclose(true, true);
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(locked());
    }
    std::filesystem::remove(file);
}

TEST_F(CadConnection, DrawingOpenAtAnotherStationOpensReadOnly) {
    // Opening and closing once makes the file and gives up this station's own lock, so the foreign
    // lock written next is the only one.
    cad::setDDtoactivedocument("1001-1");
    cad::ddsaveandmaybeclose(true, false);
    const std::string before = root.readfile(drawingfile);
    // Another host's lock stays; the drawing is read-only and never saved.
    root.writefile(std::string(drawingfile) + ".lck", "otherstation 4242\n");
    // Both parts of the lock file come back in the warning: the station's name and, after the
    // space, its process number.
    ui.expectmsgbox("WARNING! This Drawing is Read-Only. Consider Exiting NOW!!\r\n\r\n"
                    "It is read-only because it is open at otherstation (process 4242).",
                    "1001-1", platform::vbOK);
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::caddoc());
    EXPECT_TRUE(cad::caddoc()->ReadOnly());
    EXPECT_THROW(cad::caddoc()->Save(), platform::Error);
    // The work drawn in it goes to a copy at the close, said once with why and where.
    cad::activedrawing()->AddLine({0, 0, 0}, {1, 1, 0});
    ui.expectmsgboxtitled("1001-1");
    cad::ddsaveandmaybeclose(true, true);
    ui.verify();
    const std::string said = ui.messages().back();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the message begins with this text.
    EXPECT_EQ(said.rfind("The drawing of 1001-1 could not be saved: it is read-only because it is open at "
                         "otherstation (process 4242).\r\nThe work drawn in it since it was opened is kept in ",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find("BACKDWG\\1001-1-UNSAVED.DXF"), std::string::npos) << said;
    EXPECT_EQ(root.readfile(drawingfile), before);
    // The close must leave the other station's lock as it was, or that station would lose its hold
    // on the drawing.
    EXPECT_EQ(root.readfile(std::string(drawingfile) + ".lck"), "otherstation 4242\n");
    const std::string copy = root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG/1001-1-UNSAVED.DXF");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(platform::Document::open(copy)->modelspace().size(), 1u);
    // Nothing drawn: nothing to keep, nothing said at the close.
    std::filesystem::remove(copy);
    // The lock is still there, so this open warns again; only the close after it has to be silent.
    ui.expectmsgboxtitled("1001-1");
    cad::setDDtoactivedocument("1001-1");
    ui.verify();
    cad::ddsaveandmaybeclose(true, true);
    EXPECT_FALSE(std::filesystem::exists(copy));

    // A lock this station left in a run that ended is taken over.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    // No Linux process number reaches 999999999 (the limit is 4194304), so the lock carries this
    // station's name but cannot belong to a running process.
    root.writefile(std::string(drawingfile) + ".lck", std::string(name) + " 999999999\n");
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::caddoc());
    EXPECT_FALSE(cad::caddoc()->ReadOnly());
    cad::ddsaveandmaybeclose(true, false);
    EXPECT_FALSE(locked());
}

// Each close of a drawing that cannot be saved keeps its own copy: a later
// close never writes over the work an earlier one kept, and says its own
// copy's name.
TEST_F(CadConnection, EachCloseOfAnUnsavableDrawingKeepsItsOwnCopy) {
    cad::setDDtoactivedocument("1001-1");
    cad::ddsaveandmaybeclose(true, false);
    root.writefile(std::string(drawingfile) + ".lck", "otherstation 4242\n");
    const std::string backups = "C/ZORVA97/DATA/CADDWGS/BACKDWG/";
    const char* names[] = {"1001-1-UNSAVED.DXF", "1001-1-UNSAVED-2.DXF", "1001-1-UNSAVED-3.DXF"};
    // The original file never changes, so each open starts without lines and the number of lines
    // in a copy tells which close wrote it.
    for (int close = 1; close <= 3; ++close) {
        SCOPED_TRACE(close);
        ui.expectmsgboxtitled("1001-1");
        cad::setDDtoactivedocument("1001-1");
        ui.verify();
        ASSERT_TRUE(cad::caddoc());
        // Close n draws n lines.
        for (int i = 0; i < close; ++i) cad::activedrawing()->AddLine({0, 0, 0}, {1.0 + i, 1, 0});
        ui.expectmsgboxtitled("1001-1");
        cad::ddsaveandmaybeclose(true, true);
        ui.verify();
        const std::string said = ui.messages().back();
        EXPECT_NE(said.find("BACKDWG\\" + std::string(names[close - 1]) + ";"), std::string::npos) << said;
    }
    const std::string script = root.host("count.py");
    std::ofstream(script) << "import sys, ezdxf\n"
                             "for f in sys.argv[1:]:\n"
                             "    doc = ezdxf.readfile(f)\n"
                             "    a = doc.audit()\n"
                             "    print(len(doc.modelspace().query('LINE')), len(a.errors))\n";
    std::string files;
    for (const char* name : names) files += " '" + root.host(backups + name) + "'";
    // Each row is the number of lines and of audit errors. Had the third close written over the
    // first copy, the first row would read 3 0.
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "'" + files), "1 0\n2 0\n3 0\n");
    std::filesystem::remove(root.host(std::string(drawingfile) + ".lck"));
}

// Two stations close read-only copies of one release at the same moment,
// round after round: each close keeps its work under a name of its own,
// none written over another's, and says the name it took. Both closes are
// held just before their copies take a name until both are there.
TEST_F(CadConnection, ClosesAtOnceAtTwoStationsKeepACopyEach) {
    cad::setDDtoactivedocument("1001-1");
    cad::ddsaveandmaybeclose(true, false);
    root.writefile(std::string(drawingfile) + ".lck", "otherstation 4242\n");
    ui.expectmsgboxtitled("1001-1");
    cad::setDDtoactivedocument("1001-1");
    ui.verify();
    ASSERT_TRUE(cad::caddoc());
    const std::string backups = "C/ZORVA97/DATA/CADDWGS/BACKDWG/";
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // arrived carries word from the children to the parent. Nothing is ever written to go: the
        // parent's closing of it is the signal to carry on.
        int arrived[2];
        int go[2];
        ASSERT_EQ(::pipe(arrived), 0);
        ASSERT_EQ(::pipe(go), 0);
        pid_t closers[2];
        for (int k = 0; k < 2; ++k) {
            // Each close draws its own number of lines, 1 to 2 * rounds.
            const int lines = 2 * round + k + 1;
            // Each child gets its own copy of the read-only document, still without lines. What it
            // draws and closes stays in the child, so the parent can fork again from the same
            // state in the next round. In round 1 the children draw 3 and 4 lines.
            closers[k] = ::fork();
            if (closers[k] == 0) {
                ::close(arrived[0]);
                ::close(go[1]);
                bool held = false;
                // Called with the target path before a file is put in place. Only the first target
                // whose file name starts with 1001-1-UNSAVED is held; other files and further
                // tries pass at once, which also keeps the hook from writing to the pipe end it
                // has closed.
                testsupport::setbeforereplace([&](const std::string& target) {
                    if (held || target.substr(target.rfind('/') + 1).rfind("1001-1-UNSAVED", 0) != 0) return 0;
                    held = true;
                    char c = 1;
                    if (::write(arrived[1], &c, 1) != 1) ADD_FAILURE() << "cannot say it is there";
                    ::close(arrived[1]);
                    // Returns 0 only when every write end of go is closed. That is why each child
                    // closes its inherited copy at the start: a child that kept one would wait on
                    // itself and hold up its sibling too.
                    while (::read(go[0], &c, 1) > 0) {
                    }
                    return 0;
                });
                for (int i = 0; i < lines; ++i) cad::activedrawing()->AddLine({0, 0, 0}, {1.0 + i, 1, 0});
                ui.expectmsgboxtitled("1001-1");
                cad::ddsaveandmaybeclose(true, true);
                ui.verify();
                // Without this a close that never reached the hook could pass, and the two would
                // not have met at all.
                EXPECT_TRUE(held);
                const std::string said = ui.messages().back();
                // The name taken lies between the backslash and the semicolon. The 8 is the length
                // of BACKDWG and its backslash: for 1001-1-UNSAVED.DXF the semicolon is 26
                // characters after the start, which leaves the 18 of the name.
                const std::size_t at = said.find("BACKDWG\\");
                const std::size_t end = said.find(';', at);
                EXPECT_TRUE(at != std::string::npos && end != std::string::npos) << said;
                if (at != std::string::npos && end != std::string::npos) {
                    const std::string copy = root.host(backups + said.substr(at + 8, end - at - 8));
                    // The copy named in the message must hold this child's own number of lines, so
                    // naming the sibling's copy would fail here.
                    EXPECT_EQ(platform::Document::open(copy)->modelspace().size(), static_cast<std::size_t>(lines));
                }
                ::_exit(::testing::Test::HasFailure() ? 1 : 0);
            }
        }
        // Both there (or ended), both go on.
        ::close(arrived[1]);
        ::close(go[0]);
        char c;
        // Ends when no write end of arrived is open any more, so the parent had to close its own
        // first. The bytes themselves are not counted; a child that ends early lets go of its end
        // too, and the parent cannot hang on it.
        while (::read(arrived[0], &c, 1) > 0) {
        }
        ::close(arrived[0]);
        ::close(go[1]);
        for (pid_t pid : closers) {
            int status = 0;
            EXPECT_EQ(::waitpid(pid, &status, 0), pid);
            // A failed expectation in a child is unknown to the parent's test run; the child's
            // exit status of 1 is what brings it over.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(root.host(backups))) {
        const std::string name = e.path().filename().string();
        // Nothing of a close's own left behind.
        EXPECT_NE(name[0], '.') << name;
        if (name.find("UNSAVED") != std::string::npos) copies.push_back(root.host(backups + name));
    }
    // Four rounds of two closes make eight copies; fewer would mean that one was written over.
    ASSERT_EQ(copies.size(), 2u * rounds);
    const std::string script = root.host("count.py");
    // The counts are sorted because neither the order of the folder nor which child gets which
    // name is fixed.
    std::ofstream(script) << "import sys, ezdxf\n"
                             "counts = []\n"
                             "for f in sys.argv[1:]:\n"
                             "    doc = ezdxf.readfile(f)\n"
                             "    counts.append((len(doc.modelspace().query('LINE')), len(doc.audit().errors)))\n"
                             "print(sorted(counts))\n";
    std::string files;
    std::string expected;
    for (const std::string& copy : copies) files += " '" + copy + "'";
    // Builds the list just as Python prints it: [(1, 0), (2, 0) and so on to (8, 0), with the
    // closing bracket added in the check. Every number of lines must turn up once, without audit
    // errors.
    for (int n = 1; n <= 2 * rounds; ++n) expected += (n > 1 ? ", (" : "[(") + std::to_string(n) + ", 0)";
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "'" + files), expected + "]\n");
    std::filesystem::remove(root.host(std::string(drawingfile) + ".lck"));
}

// A drawing with an image (written here with ezdxf) opens editable, with
// no warning, and its save keeps the image.
TEST_F(CadConnection, AForeignDrawingWithAnImageIsEditableAndKeepsIt) {
    const std::string script = root.host("image.py");
    // One script for both ends of the test: "write" makes the drawing, and any other word audits
    // it and lists its content. photo.png is only a name in the drawing; no such picture is made.
    std::ofstream(script) << R"PY(
import sys, ezdxf
if sys.argv[1] == "write":
    doc = ezdxf.new()
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10))
    image = doc.add_image_def(filename="photo.png", size_in_pixel=(64, 64))
    msp.add_image(image, insert=(0, 0), size_in_units=(5, 5))
    doc.saveas(sys.argv[2])
    print("written")
else:
    doc = ezdxf.readfile(sys.argv[2])
    audit = doc.audit()
    print(len(audit.errors) + len(audit.fixes), sorted(e.dxftype() for e in doc.modelspace()),
          [e.image_def.dxf.filename for e in doc.modelspace().query("IMAGE")])
)PY";
    // The folder has to be made here because ezdxf writes the file before the program has opened
    // anything.
    std::filesystem::create_directories(std::filesystem::path(host()).parent_path());
    ASSERT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' write '" + host() + "'"), "written\n");
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::caddoc());
    EXPECT_FALSE(cad::caddoc()->ReadOnly());
    cad::activedrawing()->AddLine({0, 0, 0}, {1, 1, 0});
    cad::ddsaveandmaybeclose(true, true);
    // The leading 0 adds up audit errors and repairs. One line is from ezdxf and one was drawn
    // here. The file name is reached through the image's definition, so the link between the two
    // has to survive the save as well.
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' read '" + host() + "'"),
              "0 ['IMAGE', 'LINE', 'LINE'] ['photo.png']\n");
}

// What truly cannot be kept (two objects with one handle) is said at the
// open without the alarm of a locked drawing: what it is and how the work
// goes on. The close keeps the work in a copy, said once.
TEST_F(CadConnection, ContentThatCannotBeKeptIsSaidWithoutTheLockAlarm) {
    cad::setDDtoactivedocument("1001-1");
    cad::ddsaveandmaybeclose(true, false);
    std::string text = root.readfile(drawingfile);
    // Finds the end of the OBJECTS section: the first ENDSEC after its name. The search has to
    // start there, since earlier sections end with the same text.
    const std::size_t end = text.find("  0\r\nENDSEC", text.find("OBJECTS\r\n"));
    ASSERT_NE(end, std::string::npos);
    // Goes to the first DICTIONARY among the objects and then to its group 5, the handle. The
    // added 5 steps over two spaces, the digit, CR and LF, to where the handle itself begins.
    const std::size_t root5 = text.find("  5\r\n", text.find("DICTIONARY\r\n", text.find("OBJECTS\r\n"))) + 5;
    const std::string handle = text.substr(root5, text.find("\r\n", root5) - root5);
    // Adds a second object under the dictionary's handle. The handle was copied out beforehand, so
    // shifting the text here does not touch it.
    text.insert(end, "  0\r\nXRECORD\r\n  5\r\n" + handle + "\r\n100\r\nAcDbXrecord\r\n  1\r\nclash\r\n");
    root.writefile(drawingfile, text);
    ui.expectmsgbox("The drawing of 1001-1 cannot be saved: it holds objects whose handles clash, which this program "
                    "cannot keep.\r\nIt is open to look at and to work in; at the release's close the work drawn in "
                    "it is kept in a copy without what cannot be kept, in the drawing backups (BACKDWG).",
                    "1001-1", platform::vbOK);
    cad::setDDtoactivedocument("1001-1");
    ui.verify();
    // The text alone would not show the difference: the box must carry the exclamation style and
    // nothing else.
    EXPECT_EQ(ui.msgboxstyles("1001-1"), std::vector<int>{platform::vbExclamation});
    ASSERT_TRUE(cad::caddoc());
    EXPECT_TRUE(cad::caddoc()->ReadOnly());
    cad::activedrawing()->AddLine({0, 0, 0}, {1, 1, 0});
    ui.expectmsgboxtitled("1001-1");
    cad::ddsaveandmaybeclose(true, true);
    ui.verify();
    // The closing save must not touch the original, clashing handles included; the line just drawn
    // is found only in the copy.
    EXPECT_EQ(root.readfile(drawingfile), text);
    const std::string copy = root.host("C/ZORVA97/DATA/CADDWGS/BACKDWG/1001-1-UNSAVED.DXF");
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(platform::Document::open(copy)->modelspace().size(), 1u);
}

// A damaged drawing (a stray ENDSEC in its header, a duplicate handle, no
// EOF) opens with what could be read, says what was passed over, and its
// file stays as it was until work drawn in it is saved.
TEST_F(CadConnection, ADamagedHeaderIsReadSaidAndLeftUntilWorkIsSaved) {
    cad::setDDtoactivedocument("1001-1");
    cad::activedrawing()->AddLine({0, 0, 0}, {1, 1, 0});
    cad::ddsaveandmaybeclose(true, false);
    const std::string good = root.readfile(drawingfile);
    // Gives the line number of a position, counted from 1: with eight line ends before it, the
    // answer is 9.
    const auto lineat = [&](std::size_t at) {
        return std::to_string(1 + std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    // Returns where the first handle after a line with this name starts, and the handle itself.
    // The 9 counts the characters around the name: CR LF before it, CR LF after it and the five of
    // the group 5 line. For LINE that is 13 past the match.
    const auto handleafter = [&](const std::string& type) {
        const std::size_t at = good.find("\r\n" + type + "\r\n  5\r\n") + type.size() + 9;
        return std::pair{at, good.substr(at, good.find("\r\n", at) - at)};
    };
    std::string header = good;
    // The 8 steps over AC1015 and its line end, so the stray ENDSEC lands inside the header, right
    // after the version.
    header.insert(good.find("AC1015\r\n") + 8, "  0\r\nENDSEC\r\n");
    const auto [lineh, ownh] = handleafter("LINE");
    const auto layerh = handleafter("LAYER").second;
    std::string duplicate = good;
    // Gives the line a handle the layer table already uses. The swap stays within one line of
    // text, so line numbers counted in the good file also hold for this one.
    duplicate.replace(lineh, ownh.size(), layerh);
    // Cuts at the last EOF pair. What is left ends with a line end, so counting its line ends
    // gives the number of its last line.
    const std::string noeof = good.substr(0, good.rfind("  0\r\nEOF"));
    const std::pair<std::string, std::string> cases[] = {
        {header, "line 9: an ENDSEC inside the HEADER section"},
        {duplicate, "line " + lineat(good.find("\r\nLINE\r\n") + 2) + ": duplicate handle " + layerh + ", given a new one"},
        {noeof, "line " + std::to_string(std::count(noeof.begin(), noeof.end(), '\n')) + ": the file ends without EOF"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(damage);
        root.writefile(drawingfile, text);
        const std::string said = "The drawing of 1001-1 is damaged. What could be read is open; this was passed "
                                 "over:\r\n" + damage + ".\r\n\r\nIts file stays as it is until work drawn in it is saved.";
        ui.expectmsgbox(said, "1001-1", platform::vbOK);
        cad::setDDtoactivedocument("1001-1");
        ui.verify();
        ASSERT_TRUE(cad::caddoc());
        EXPECT_FALSE(cad::caddoc()->ReadOnly());
        EXPECT_EQ(cad::activedrawing()->modelspace().size(), 1u);
        // Neither a save nor a close may rewrite the file while nothing was drawn, so its bytes
        // are compared after both.
        cad::ddsaveandmaybeclose(false, false);
        cad::ddsaveandmaybeclose(true, true);
        EXPECT_EQ(root.readfile(drawingfile), text);
        // The file is still the damaged one, so the same message has to come again at the second
        // open.
        ui.expectmsgbox(said, "1001-1", platform::vbOK);
        cad::setDDtoactivedocument("1001-1");
        cad::activedrawing()->AddLine({2, 2, 0}, {3, 3, 0});
        cad::ddsaveandmaybeclose(true, true);
        ui.verify();
        EXPECT_NE(root.readfile(drawingfile), text);
        // After the save the file reads without damage and holds two lines: the one it had and the
        // one just drawn.
        const auto saved = platform::Document::open(host());
        EXPECT_TRUE(saved->damage.empty()) << saved->damage;
        EXPECT_FALSE(saved->readonly) << saved->readonlyreason;
        EXPECT_EQ(saved->modelspace().size(), 2u);
    }
}

TEST_F(CadConnection, FailedSaveKeepsTheDrawingOpen) {
    cad::setDDtoactivedocument("1001-1");
    cad::activedrawing()->AddLine({0, 0, 0}, {1, 1, 0});
    // Something else took the drawing's name: the save cannot replace it.
    std::filesystem::remove(host());
    // A folder under the drawing's name cannot be replaced by a file, so the save is bound to
    // fail.
    std::filesystem::create_directory(host());
    ui.expectmsgboxtitled("1001-1");
    cad::ddsaveandmaybeclose(true, true);
    // The close was asked for, but it has to give way to the failed save: closing now would lose
    // the line, which is only in memory.
    ASSERT_TRUE(cad::caddoc());
    EXPECT_FALSE(cad::caddoc()->closed());
    EXPECT_EQ(cad::activedrawing()->modelspace().size(), 1u);
    // With the name free again the same document is saved and closed, this time without a message.
    std::filesystem::remove(host());
    cad::ddsaveandmaybeclose(true, false);
    EXPECT_FALSE(cad::caddoc());
    EXPECT_TRUE(std::filesystem::is_regular_file(host()));
}

TEST_F(CadConnection, NewDrawingStartsFromTheInstalledPrototype) {
    // The circle and the OUTLINE layer mark this prototype, so finding them in the new drawing
    // shows that it came from the installed file and not from the built-in one.
    auto proto = cad::builtinprototype();
    proto->AddCircle({5, 5, 0}, 2);
    proto->addlayer("OUTLINE");
    root.makefolder("C/ZORVA97/DATA/CADDWGS/DWGPROTO");
    proto->save(root.host("C/ZORVA97/DATA/CADDWGS/DWGPROTO/PROTOTYPE.DXF"));
    cad::setDDtoactivedocument("1001-1");
    ASSERT_TRUE(cad::activedrawing());
    EXPECT_EQ(cad::activedrawing()->modelspace().size(), 1u);
    EXPECT_TRUE(cad::activedrawing()->layer("OUTLINE"));
    EXPECT_EQ(cad::activedrawing()->GetVariable("OSMODE"), 37);
}

// Connecting: the identifier the preferences give, the retries and the
// messages of a connection that cannot be made.
TEST_F(CadConnection, ConnectingAsksForTheProgramThePreferencesName) {
    auto& factory = platform::automation::applicationfactory();
    const std::vector<std::tuple<bool, std::string, std::string>> cases = {
        {false, "", "AutoCAD.Application"},
        {false, ".16", "AutoCAD.Application.16"},
        {true, ".16", "ICAD.application"},
    };
    // The preference is added to the AutoCAD identifier as it stands, so a blank one adds nothing.
    // Under IntelliCAD it is not used: the third case has .16 set and still asks for the plain
    // name.
    for (const auto& [intellicad, line50, identifier] : cases) {
        factory.reset();
        testsupport::cadpref(50, line50);
        app::state().cad.intellicad = intellicad;
        cad::cadconnectifneeded();
        ASSERT_TRUE(cad::cadapp()) << identifier;
        EXPECT_EQ(factory.asked, std::vector<std::string>{identifier});
        EXPECT_EQ(cad::cadapp()->intellicad(), intellicad);
        EXPECT_TRUE(cad::cadapp()->Visible());
        // Connected already: nothing is asked again.
        cad::cadconnectifneeded();
        EXPECT_EQ(factory.asked.size(), 1u);
        // The connection is given up at the end of each turn; with cadapp still set, the next turn
        // would ask for nothing.
        cad::cadapp()->Quit();
        cad::cadapp().reset();
    }
    EXPECT_FALSE(app::state().cad.cadconnectfailed);
    // The factory is shared by the process, so its record must not reach the next test.
    factory.reset();
}

TEST_F(CadConnection, AConnectionThatCannotBeMadeEndsAfterItsRetries) {
    auto& factory = platform::automation::applicationfactory();
    const std::string terminate =
        "Must Terminate DorozAZU.\r\nIf you repeatedly get this error,\r\nplease call Morvick Works Inc. for assistance.";
    struct Case {
        int number;
        int failures;  // -1: every call
        std::size_t asked;
        std::string message;
    };
    // Error 13 ends the attempt after one call. Error 429 is tried again, up to six calls in all;
    // when only the first two fail, the third connects and no message is shown. That case comes
    // last because it leaves cadapp set, and a made connection asks for nothing more.
    for (const Case& c : {Case{13, -1, 1, "Invalid CAD Version Identifier"},
                          Case{429, -1, 6, "Cannot start the CAD program"}, Case{429, 2, 3, ""}}) {
        factory.reset();
        factory.failwith(c.number, "Cannot start the CAD program", c.failures);
        // A failed case leaves this flag set, so it is cleared before each one.
        app::state().cad.cadconnectfailed = false;
        if (!c.message.empty()) {
            ui.expectmsgbox(c.message, platform::vbOK);
            ui.expectmsgbox(terminate, platform::vbOK);
        }
        cad::cadconnectifneeded();
        EXPECT_EQ(factory.asked.size(), c.asked) << c.number;
        // An empty message stands for a connection that succeeds: the flag stays false and cadapp
        // is set. Otherwise it is the other way round.
        EXPECT_EQ(app::state().cad.cadconnectfailed, !c.message.empty()) << c.number;
        EXPECT_EQ(static_cast<bool>(cad::cadapp()), c.message.empty()) << c.number;
        ui.verify();
    }
    factory.reset();
}

TEST_F(CadConnection, ARunningCommandIsCancelledUnderIntelliCADOnly) {
    for (const bool intellicad : {true, false}) {
        app::state().cad.intellicad = intellicad;
        cad::setDDtoactivedocument("1001-1");
        ASSERT_TRUE(cad::caddoc());
        cad::cadapp()->cmdactive = 1;
        cad::zcadcancelcmd();
        // Under IntelliCAD one command of three Escapes is sent; under AutoCAD the list stays
        // empty although a command is marked as running.
        const auto expected = intellicad ? std::vector<std::string>{"\x1b\x1b\x1b"} : std::vector<std::string>{};
        EXPECT_EQ(cad::cadapp()->sentcommands, expected);
        // Nothing is sent while no command runs.
        cad::cadapp()->cmdactive = 0;
        cad::zcadcancelcmd();
        // Compared with the same list as before, so a second cancel sent while idle would show as
        // an extra entry.
        EXPECT_EQ(cad::cadapp()->sentcommands, expected);
        if (intellicad) { EXPECT_EQ(cad::caddoc()->GetVariable("PELLIPSE"), 1); }
        cad::ddsaveandmaybeclose(true, false);
    }
}

TEST_F(CadConnection, FinishingTheSetUpPlacesTheCadWindow) {
    for (const auto& [line99, width] : {std::pair{"", 750}, std::pair{"1.55", 905}}) {
        testsupport::cadpref(99, line99);
        cad::setDDtoactivedocument("1001-1");
        // Starts from another state, so the 1 found afterwards is the work of the set-up and not
        // what the window had anyway.
        cad::cadapp()->setWindowState(3);
        cad::thisdwgfinishsetup();
        EXPECT_EQ(cad::cadapp()->Width(), width);
        EXPECT_EQ(cad::cadapp()->WindowState(), 1);
        EXPECT_EQ(cad::cadapp()->WindowTop(), 0);
        EXPECT_EQ(cad::cadapp()->WindowLeft(), 0);
        cad::ddsaveandmaybeclose(true, false);
    }
}

// The status line reads the drawing's LUNITS: a drawing saved in feet and
// inches (4) and opened in a metric job reads decimal millimetres (2).
TEST_F(CadConnection, FinishingTheSetUpGivesTheDrawingTheJobsUnits) {
    // The same file is used in each turn: the first makes it, the second has to change feet and
    // inches to millimetres, and the third has to change them back.
    for (const bool imperial : {true, false, true}) {
        // Both flags are set in each turn so that they stay opposite; setting one alone could
        // leave the job with two units or none.
        app::state().core.lengthimperial = imperial;
        app::state().core.lengthmetric = !imperial;
        cad::setDDtoactivedocument("1001-1");
        cad::thisdwgfinishsetup();
        ASSERT_NE(cad::activedrawing(), nullptr);
        EXPECT_EQ(cad::activedrawing()->GetVariable("INSUNITS"), imperial ? 1 : 4);  // inches, millimetres
        EXPECT_EQ(cad::activedrawing()->GetVariable("LUNITS"), imperial ? 4 : 2);
        cad::ddsaveandmaybeclose(true, false);
    }
}

}  // namespace

// The settings interpretation: each value kind converts as documented and a
// failed conversion keeps the variable; the drives are normalised; the line
// table runs in line order with the job-tracker lines and the keywords of
// line 3 last; a default written back replaces the whole value; the final
// pass corrects its values; the data-drive offer asks once per run, with
// its exact texts, and a drive chosen then survives later interpretations.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "bending/dimensions/dimletters.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/settingslines.h"
#include "support/apptest.h"
#include "support/endingat.h"
#include "support/temproot.h"

namespace {

using datafiles::SettingsValue;
using datafiles::ValueKind;
const std::string crlf = "\r\n";

std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// These tests put their lines straight into the state and run the interpretation on them; no
// settings file is read.
class SettingsInterpretation : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // With 801 entries the index is the line number, from 1 to 800. A line not set by a test
        // is blank in both prompt and value.
        app::state().settings.parmslines.assign(801, std::string(100, ' '));
    }
    void TearDown() override {
        // A hook set by a test may hold a pointer to its fixture, so it is removed before the
        // fixture is destroyed.
        app::setfilesearchhook(nullptr);
        AppTest::TearDown();
    }

    app::SettingsState& s() { return app::state().settings; }
    void setline(int n, const std::string& value) { s().parmslines[n] = pad(pad("PROMPT", 40) + value, 100); }
    // The value is what follows the 40 prompt characters, with its trailing blanks, 60 characters
    // in all.
    std::string valueof(int n) { return s().parmslines[n].substr(40); }
    bool interpret() {
        // Set to false first, so a true afterwards comes from this interpretation having written a
        // default into a line.
        bool defaultswritten = false;
        datafiles::interpretparms(defaultswritten);
        return defaultswritten;
    }

    // Drives C to F exist; the tests of the data-drive offer tell them apart by the folders they
    // create on them.
    testsupport::TempRoot root{"CDEF"};
};

TEST(SettingsValueKinds, ConvertAsDocumented) {
    struct Case {
        ValueKind kind;
        std::string value;
        // An empty optional means that the conversion failed, which differs from a successful
        // false, 0 or empty text.
        std::optional<SettingsValue> expected;
        // The text to compare with, given for SwitchEquals and SwitchFirst10 alone.
        const char* equals = nullptr;
    };
    // Number reads as far as it can: blanks between digits are skipped, so "1 2" is 12, and a unit
    // is ignored. The Whole kinds round a half to the even neighbour, 2.5 to 2 and 3.5 to 4, while
    // StrictWhole32 rounds down, -1.5 to -2, and fails on blank or trailing text. SwitchFirst10
    // looks at " jtmusing " and leaves the address out. The Text case gives its length of 15
    // because a plain literal would end at its leading zero character.
    const std::vector<Case> cases = {
        {ValueKind::SwitchY, " y ", true},
        {ValueKind::SwitchY, "YES", false},
        {ValueKind::SwitchY, "", false},
        {ValueKind::SwitchNotN, "", true},
        {ValueKind::SwitchNotN, "n", false},
        {ValueKind::SwitchNotN, "NO", true},
        {ValueKind::SwitchNotY, "y", false},
        {ValueKind::SwitchNotY, "", true},
        {ValueKind::SwitchEquals, " edbusing ", true, "EDBUSING"},
        {ValueKind::SwitchEquals, "EDBUSING2", false, "EDBUSING"},
        {ValueKind::SwitchFirst10, " jtmusing  https://host", true, "JTMUSING"},
        {ValueKind::SwitchFirst10, "JTMUSINGX", false, "JTMUSING"},
        {ValueKind::Number, "12.5 mm", 12.5},
        {ValueKind::Number, "1 2", 12.0},
        {ValueKind::Number, "&H10", 16.0},
        {ValueKind::Number, "abc", 0.0},
        {ValueKind::Number, "", 0.0},
        {ValueKind::Single, "0.1", 0.1f},
        {ValueKind::Single, "1E300", std::nullopt},
        {ValueKind::Whole16, "2.5", int16_t{2}},
        {ValueKind::Whole16, "3.5", int16_t{4}},
        {ValueKind::Whole16, "-32768", int16_t{-32768}},
        {ValueKind::Whole16, "40000", std::nullopt},
        {ValueKind::Whole32, "40000", int32_t{40000}},
        {ValueKind::Whole32, "5000000000", std::nullopt},
        {ValueKind::StrictWhole32, " 12.7 ", int32_t{12}},
        {ValueKind::StrictWhole32, "-1.5", int32_t{-2}},
        {ValueKind::StrictWhole32, "", std::nullopt},
        {ValueKind::StrictWhole32, "30 lines", std::nullopt},
        {ValueKind::Character, "65", std::string("A")},
        {ValueKind::Character, "", std::string(1, '\0')},
        {ValueKind::Character, "300", std::nullopt},
        {ValueKind::Character, "-1", std::nullopt},
        {ValueKind::Text, std::string("\0 Courier New \0", 15), std::string("Courier New")},
        {ValueKind::TextUpper, " abc ", std::string("ABC")},
        {ValueKind::Special, "Y", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The type has to agree as well as the value, which is why the expected entries are
        // written as 0.1f or int16_t{2}.
        EXPECT_EQ(datafiles::convertsettingsvalue(c.kind, c.value, c.equals), c.expected);
    }
}

TEST_F(SettingsInterpretation, FailedConversionKeepsTheVariable) {
    s().opt125 = 7;
    // The largest 16-bit whole number is 32767, so this conversion fails.
    setline(125, "40000");
    // A row names the line to read, the kind of conversion and the member that receives the
    // result.
    const datafiles::SettingsLine row{125, ValueKind::Whole16, &app::SettingsState::opt125};
    EXPECT_FALSE(datafiles::applysettingsline(s(), row));
    EXPECT_EQ(s().opt125, 7);
    setline(125, "9");
    EXPECT_TRUE(datafiles::applysettingsline(s(), row));
    EXPECT_EQ(s().opt125, 9);
    // A target of another type than the kind's is left alone.
    const datafiles::SettingsLine wrong{125, ValueKind::Whole32, &app::SettingsState::opt125};
    // The line still holds 9, which is a valid 32-bit number, so the refusal can come only from
    // the 16-bit member.
    EXPECT_FALSE(datafiles::applysettingsline(s(), wrong));
}

TEST_F(SettingsInterpretation, DefaultWrittenBackReplacesTheWholeValue) {
    // The value reads as 0, which counts as missing for this line.
    setline(69, "0.0   old text");
    EXPECT_TRUE(interpret());
    EXPECT_EQ(s().autosaveminutes, 5);
    // Written over the first two characters alone, " 5" would leave " 50   old text" in the line.
    EXPECT_EQ(s().parmslines[69], pad(pad("PROMPT", 40) + " 5", 100));
    // The next run reads 5 minutes, not 50.
    EXPECT_FALSE(interpret());
    EXPECT_EQ(s().autosaveminutes, 5);

    bool written = false;
    datafiles::writebackdefault(s(), 34, 9.75, written);
    EXPECT_TRUE(written);
    // A number is written with one blank in front, and the rest of the 60 characters is blanked.
    EXPECT_EQ(valueof(34), pad(" 9.75", 60));
}

TEST_F(SettingsInterpretation, BlankFontLinesGetTheirDefaults) {
    // No line is set here, so the font lines are blank and both the variables and the lines
    // themselves take the defaults.
    EXPECT_TRUE(interpret());
    EXPECT_EQ(s().bendlabelfontsize, 12);
    EXPECT_EQ(valueof(23), pad(" 12", 60));
    EXPECT_EQ(s().barlistfontname, "Courier");
    EXPECT_EQ(valueof(33), pad("Courier", 60));
    EXPECT_EQ(s().barlistfontsize, 9.75);
    EXPECT_EQ(valueof(34), pad(" 9.75", 60));
    EXPECT_FALSE(interpret());  // now nothing is missing
}

TEST_F(SettingsInterpretation, DrivesAreNormalised) {
    struct Case {
        std::string value, programdrive, datadrive;
    };
    // A single letter gets its colon, and of "DX" just the first letter counts. Blank becomes C:,
    // outer blanks go, and the case is kept, as in "f:". A server name passes unchanged. The two
    // drives differ for "c:\": the program drive becomes "C:", while the data drive keeps the text
    // as it is.
    const std::vector<Case> cases = {
        {"c:\\", "C:", "c:\\"}, {"d:\\", "d:\\", "d:\\"}, {"D", "D:", "D:"}, {"DX", "D:", "D:"},
        {"", "C:", "C:"},       {" f: ", "f:", "f:"},     {"\\\\SERVER", "\\\\SERVER", "\\\\SERVER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setline(1, c.value);
        setline(2, c.value);
        interpret();
        EXPECT_EQ(s().programdrive, c.programdrive);
        EXPECT_EQ(s().datadrive, c.datadrive);
    }
    setline(1, "e");
    interpret();
    EXPECT_EQ(s().systemfolder, "e:\\ZORVA97\\SYSTEM\\");
    EXPECT_EQ(s().miscfolder, "e:\\ZORVA97\\SYSTEM\\misc\\");
    EXPECT_EQ(s().calloutfolder, "e:\\ZORVA97\\SYSTEM\\ACAD\\");
    EXPECT_EQ(s().reportfile, "e:\\ZORVA97\\SYSTEM\\misc\\TEMP.TXT");
}

TEST_F(SettingsInterpretation, KeywordsOfLineThree) {
    struct Case {
        std::string value;
        bool erase, edb, trace, jtm, copy;
        // The defaults let the rows that do not concern the rebuild leave these two out.
        bool rebuild = false, nocopy = false;
    };
    // ERASEDUPLICATES and REBUILDDATABASENOCOPY count only when they are the whole value: beside
    // DEBUGEDB the first is ignored, and the second sets the rebuild without its no-copy switch.
    // DEBUGEDB is found beside other words, and so is REBUILDDATABASE, here as the start of the
    // longer keyword.
    const std::vector<Case> cases = {
        {" erasEDuplicates ", true, false, false, false, false},
        {"ERASEDUPLICATES DEBUGEDB", false, true, false, false, false},
        {"debugtrace", false, false, true, false, false},
        {"DEBUGJTM", false, false, false, true, false},
        {"ValidDatAndDetCopyToFolder", false, false, false, false, true},
        {"", false, false, false, false, false},
        {"rebuilddatabase", false, false, false, false, false, true, false},
        {" RebuildDatabaseNoCopy ", false, false, false, false, false, true, true},
        {"REBUILDDATABASENOCOPY DEBUGEDB", false, true, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setline(3, c.value);
        // The state is not reset between cases, so each interpretation must also switch off what
        // the case before had switched on.
        interpret();
        EXPECT_EQ(s().eraseduplicates, c.erase);
        EXPECT_EQ(s().debugedb, c.edb);
        EXPECT_EQ(s().debugtrace, c.trace);
        EXPECT_EQ(s().debugjtm, c.jtm);
        EXPECT_EQ(s().validfilecopy, c.copy);
        EXPECT_EQ(s().rebuilddatabase, c.rebuild);
        EXPECT_EQ(s().rebuilddatabasenocopy, c.nocopy);
    }
}

// Lines noted by the fix-ups of a test table, in the order they ran.
std::vector<int> applied;

TEST_F(SettingsInterpretation, TableRunsInOrderWithJobTrackerLinesLast) {
    // The vector is shared by the whole file because the fix-ups capture nothing; it is emptied
    // for this run.
    applied.clear();
    // A Special row without target or comparison text, so its fix-up is all that can act.
    auto row = [](int line, datafiles::SettingsFixup fixup) {
        return datafiles::SettingsLine{static_cast<int16_t>(line), ValueKind::Special, {}, nullptr, fixup};
    };
    const std::vector<datafiles::SettingsLine> table = {
        row(1, [](app::State&, bool&) { applied.push_back(1); }),
        row(3, [](app::State&, bool&) { applied.push_back(3); }),
        row(10, [](app::State&, bool&) { applied.push_back(10); }),
        // The keywords of line 3 are read after the job-tracker lines.
        row(480, [](app::State& st, bool&) { applied.push_back(st.settings.debugjtm ? -480 : 480); }),
        row(492, [](app::State&, bool&) { applied.push_back(492); }),
        row(500,
            [](app::State&, bool&) {
                // Noted before the exception is thrown, so the row appears in the order although
                // it fails.
                applied.push_back(500);
                throw std::runtime_error("a failing step");
            }),
        row(518, [](app::State&, bool&) { applied.push_back(518); }),
        row(618, [](app::State&, bool&) { applied.push_back(618); }),
        {125, ValueKind::Whole16, &app::SettingsState::opt125},
    };
    setline(3, "DEBUGJTM");
    setline(125, "40");
    bool written = false;
    // This overload takes the table to run, which allows a small one with known fix-ups.
    datafiles::interpretparms(table, written);
    EXPECT_EQ(applied, std::vector<int>({10, 500, 618, 480, 492}));
    EXPECT_EQ(s().opt125, 40);
    EXPECT_TRUE(s().debugjtm);
}

TEST_F(SettingsInterpretation, FinalPassCorrections) {
    setline(1, "C:");
    interpret();
    EXPECT_EQ(s().jobscreenlines, 25);  // blank: the strict reading fails
    // These lines are blank too and would read as 0; the final pass puts a usable value in place
    // of each.
    EXPECT_EQ(s().detlistspacing, 30);
    EXPECT_EQ(s().detlistspacing2, 24);
    EXPECT_EQ(s().opt195, 3);
    EXPECT_EQ(s().opt196, 1);
    EXPECT_EQ(s().opt174, 1);
    EXPECT_EQ(s().opt175, 1);
    EXPECT_EQ(s().opt403, 1);
    EXPECT_EQ(s().opt170, 0.75);
    EXPECT_EQ(s().opt171, 0.75);
    EXPECT_EQ(s().opt125, 22);
    EXPECT_EQ(app::state().printing.barliststyle, 1);  // line 28 at 0
    EXPECT_TRUE(s().verticaldims);  // line 281 off
    EXPECT_FALSE(s().dimorderok);
    EXPECT_FALSE(s().opt305is20);
    EXPECT_FALSE(s().jobtallyavailable);
    // The table has rows 0 to 12 and columns 0 to 100.
    ASSERT_EQ(s().weightscratch.size(), 13u);
    EXPECT_EQ(s().weightscratch[12].size(), 101u);

    setline(7, "4");
    setline(28, "5");
    setline(29, "N");
    // A negative value is replaced by 1, just as a blank one was above.
    setline(174, "-3");
    // The letter is trimmed, put in upper case and given a colon.
    setline(205, " f");
    setline(281, "Y");
    setline(305, "20");
    // All twelve letters appear once; the order is free and neither case nor outer blanks matter.
    setline(307, " hkrabcdefgjo ");
    // More than the upper limit, so the final pass reduces it to 50.
    setline(566, "70");
    // The presence of the program file is enough to report it as available, even though it is
    // empty here.
    root.writefile("C/zorva97/JOBTALLY.EXE", "");
    // A leftover figure, to show that the interpretation clears the table even when it already has
    // its full size.
    s().weightscratch[3][7] = 1.5;
    interpret();
    EXPECT_EQ(s().jobscreenlines, 50);
    EXPECT_EQ(s().opt174, 1);
    EXPECT_EQ(s().opt205, "F:");
    EXPECT_EQ(app::state().printing.barliststyle, 5);
    EXPECT_FALSE(s().verticaldims);
    EXPECT_TRUE(s().dimorderok);
    EXPECT_TRUE(s().opt305is20);
    EXPECT_TRUE(s().jobtallyavailable);
    EXPECT_EQ(s().weightscratch[3][7], 0.0);

    // A blank strict line keeps the previous reading.
    setline(566, "30");
    // This reading stores 30. The blank line after it fails to convert and leaves 30 in place; the
    // 25 seen at the start applied because nothing had been read before.
    interpret();
    setline(566, "");
    interpret();
    EXPECT_EQ(s().jobscreenlines, 30);
}

TEST(DimensionOrder, HoldsEachLetterOnce) {
    // Twelve letters are allowed, A to G with J, O, H, K and R, in any sequence.
    EXPECT_TRUE(bending::isvaliddimorder("ABCDEFGJOHKR"));
    EXPECT_TRUE(bending::isvaliddimorder(" rkhojgfedcba "));
    // The length is right, but K stands twice and R is absent. The next two cases are one letter
    // short and one letter too long.
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHKK"));
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHK"));
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHKRA"));
    EXPECT_FALSE(bending::isvaliddimorder(""));
}

// The data-drive offer of settings lines 518 and 519.
class DataDriveOffer : public SettingsInterpretation {
protected:
    void SetUp() override {
        SettingsInterpretation::SetUp();
        setline(1, "C:");
        setline(2, "C:");
        setline(518, "y");
        setline(519, "F:\\BASE");
        root.makefolder("C/ZORVA97/DATA");
        root.makefolder("F/ZORVA97/DATA");
        root.makefolder("E/ZORVA97");
        // The sounds that the offer plays; the tests count them through the scripted user
        // interface.
        root.writefile("C/windows/media/tada.wav", "finished");
        root.writefile("C/windows/media/music~16.wav", "alert");
    }
    // The dialog's answers in turn; each call records its inputs.
    void answers(std::vector<std::string> folders) {
        answers_ = std::move(folders);
        // The hook keeps a pointer to this fixture, which is why TearDown of the base class
        // removes it.
        app::setfilesearchhook([this](const std::string& caption, const std::string& drive,
                                      const std::string& folder, const std::string& pattern) {
            calls.push_back(caption + "|" + drive + "|" + folder + "|" + pattern);
            if (answers_.empty()) {
                // A fatal assertion cannot be used in a function that returns a value. The failure
                // is recorded and an empty folder is returned, as if nothing had been chosen.
                ADD_FAILURE() << "file search dialog shown once too often";
                return std::string();
            }
            std::string next = answers_.front();
            answers_.erase(answers_.begin());
            return next;
        });
    }
    std::vector<int> boxstyles() {
        std::vector<int> styles;
        // Message boxes only, in the order shown; other boxes are passed over.
        for (const auto& shown : ui.shown())
            if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) styles.push_back(shown.style);
        return styles;
    }
    void expectquestion(int answer) {
        ui.expectmsgbox("Browse for DATA DRIVE?", "Browse for DATA DRIVE", answer);
    }

    std::vector<std::string> calls;
    std::vector<std::string> answers_;
};

TEST_F(DataDriveOffer, ChosenDriveHoldsForTheRun) {
    expectquestion(platform::vbYes);
    // The drive of the chosen folder is what counts, and it is put in upper case.
    answers({"f:\\ZORVA97"});
    ui.expectmsgbox("For the duration of this ZORVA 97 session," + crlf + crlf + "the DATA DRIVE is changed to F:",
                    "DATA DRIVE is F:", platform::vbOK);
    interpret();
    EXPECT_EQ(calls, std::vector<std::string>({"Browse for DATA DRIVE|F:|F:\\BASE\\ZORVA97\\|ZORVA97"}));
    EXPECT_EQ(s().datadrive, "F:");
    EXPECT_EQ(s().archivedrive, "F:");
    // The first choice was valid, so just the finished sound was played.
    EXPECT_EQ(ui.sounds().size(), 1u);

    // Later interpretations ask nothing and keep the drive, though line 2
    // still names the usual one.
    interpret();
    EXPECT_EQ(s().datadrive, "F:");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DataDriveOffer, UsualAndInvalidDrivesOfferAnotherTry) {
    // The edition changes the program name in the closing message.
    app::state().core.cadedition = true;
    expectquestion(platform::vbYes);
    // In turn the usual drive, a drive without the DATA folder, no folder, and a valid drive.
    answers({"C:\\ZORVA97", "E:\\ZORVA97", "", "F:\\"});
    ui.expectmsgbox("C: is your usual DATA DRIVE" + crlf + crlf + "Try Again?", "C: is your usual DATA DRIVE",
                    platform::vbYes);
    ui.expectmsgbox("E: is an INVALID DATA DRIVE" + crlf + crlf + "Try Again?", "E: is an INVALID DATA DRIVE",
                    platform::vbYes);
    // No folder: the drive of the last try is named again.
    ui.expectmsgbox("E: is an INVALID DATA DRIVE" + crlf + crlf + "Try Again?", "E: is an INVALID DATA DRIVE",
                    platform::vbYes);
    ui.expectmsgbox("For the duration of this DorozAZU session," + crlf + crlf + "the DATA DRIVE is changed to F:",
                    "DATA DRIVE is F:", platform::vbOK);
    interpret();
    EXPECT_EQ(s().datadrive, "F:");
    // Each try starts from the folder chosen last.
    EXPECT_EQ(calls[1], "Browse for DATA DRIVE|C:|C:\\ZORVA97\\ZORVA97\\|ZORVA97");
    // The empty third answer did not replace the folder, so the fourth try starts from E: like the
    // third.
    EXPECT_EQ(calls[3], "Browse for DATA DRIVE|E:|E:\\ZORVA97\\ZORVA97\\|ZORVA97");
    // The opening question has No as its default button, the three repeat questions carry the
    // critical icon, and the closing message has an OK button alone.
    EXPECT_EQ(boxstyles(), std::vector<int>({platform::vbYesNo + platform::vbDefaultButton2,
                                             platform::vbYesNo + platform::vbCritical,
                                             platform::vbYesNo + platform::vbCritical,
                                             platform::vbYesNo + platform::vbCritical, platform::vbOKOnly}));
    // The alert sound before each try, the finished sound at the end.
    EXPECT_EQ(ui.sounds().size(), 4u);
}

TEST_F(DataDriveOffer, DecliningATryKeepsTheUsualDrive) {
    expectquestion(platform::vbYes);
    answers({"D:\\"});
    ui.expectmsgbox("D: is an INVALID DATA DRIVE" + crlf + crlf + "Try Again?", "D: is an INVALID DATA DRIVE",
                    platform::vbNo);
    ui.expectmsgbox("DATA DRIVE reverts to the usual drive, namely C:", "DATA DRIVE is C:", platform::vbOK);
    interpret();
    EXPECT_EQ(s().datadrive, "C:");
    // A session drive was never accepted, so the archive drive stays empty.
    EXPECT_EQ(s().archivedrive, "");
    interpret();  // asked once per run
}

// The program ending for the system at "Try Again?": its default, Yes,
// would browse again for ever; the offer ends and the usual drive stays.
TEST_F(DataDriveOffer, TheProgramEndingAtTryAgainEndsTheOffer) {
    testsupport::EndingAt ending("D: is an INVALID DATA DRIVE");
    // From here on the boxes go to this object, so the opening question must be expected on it and
    // not on the fixture's own interface.
    platform::setui(&ending);
    ending.expectmsgbox("Browse for DATA DRIVE?", "Browse for DATA DRIVE", platform::vbYes);
    // Far more answers than needed: an offer that kept browsing would show as a count above 1
    // instead of running out of answers.
    answers(std::vector<std::string>(200, "D:\\"));
    interpret();
    // The local object is destroyed at the end of the test, so the fixture's interface is put back
    // first.
    platform::setui(&ui);
    ending.verify();
    EXPECT_TRUE(ending.ended);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(s().datadrive, "C:");
}

TEST_F(DataDriveOffer, NoToTheQuestionAndOfferOff) {
    expectquestion(platform::vbNo);
    answers({});
    interpret();
    // A No is remembered like a choice: the second interpretation has no question scripted.
    interpret();
    EXPECT_EQ(s().datadrive, "C:");

    app::resetstate();
    s().parmslines.assign(801, std::string(100, ' '));
    setline(518, "N");
    interpret();
    EXPECT_TRUE(calls.empty());
}

}  // namespace

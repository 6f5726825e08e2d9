// Selective takeoff: the lines of an F field value copied into a bar list
// (whole piece counts, no F fields, material lines only) or a detailing
// file (every line as it is), replacing or appending; the refusals and
// cancels; automatic mode with one bar list per value; and the offer of
// new releases for the job's release file.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/filesystem.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

const std::string twobreaks = "\r\n\r\n";
constexpr const char* bartitle = "Selective Takeoff to Barlist File";
constexpr const char* dettitle = "Selective Takeoff to Detailing File";

class SelectiveTakeoff : public testsupport::ShownBarlist {
protected:
    // The base class comes first because the screen and its root must exist before files are
    // written and lines loaded. The release file is read last, so releasesbefore holds it exactly
    // as the test body finds it.
    void SetUp() override {
        ShownBarlist::SetUp();
        root.writefile("C/windows/media/tada.wav", "RIFF");
        // F values 1, 1, 2, 1, 3: a plain line with multipliers, a comment
        // line, another value, a function line, and 3 written with blanks.
        std::vector<datafiles::Barline> v(6);
        v[1] = BarlineBuilder().fab("1").req(2).times(3).qty(4).size("#5").taglen(100).relcode(49);
        v[2] = BarlineBuilder().fab("1").code("C").commentexpanded("NORTH WALL");
        v[3] = BarlineBuilder().fab("2").qty(5).size("#4").taglen(120);
        v[4] = BarlineBuilder().fab("1").code("BEAM").qty(2).size("#6").taglen(300);
        v[5] = BarlineBuilder().fab(" 3").qty(6).size("#6").taglen(140);
        load(v);
        ui.clearshown();
        releasesbefore = releasefile();
    }
    // Relative to the temporary root: .DAT is a bar list, .DET a detailing file.
    std::string path(const std::string& name, const char* ext) {
        return "C/ZORVA97/DATA/BARLISTS/" + name + ext;
    }
    bool exists(const std::string& relative) { return std::filesystem::exists(root.host(relative)); }
    std::string releasefile() { return root.readfile("C/ZORVA97/DATA/REL/1001.REL"); }
    std::vector<datafiles::Barline> lines(const std::string& name) {
        std::vector<datafiles::Barline> v;
        datafiles::readbarlistlines(name, v, true);
        return v;
    }
    // Each comparison adds 0 or 1, so alert sounds are passed over and only the finished sound is
    // counted.
    int finishedsounds() {
        int n = 0;
        for (const auto& sound : ui.sounds()) n += sound.find("tada") != std::string::npos;
        return n;
    }
    // Queued only where the target file does not exist yet; an existing file goes straight to its
    // warning or confirmation.
    void expectcreate(const std::string& name, const char* title) {
        ui.expectmsgbox(name + " - File Not Found. Create It?", title, platform::vbYes);
    }
    static std::string addquestion(const std::string& release) {
        return "Release " + release + " is not currently in your turqoise Releases screen file." + twobreaks +
               "Would you like to add Release " + release + " to your Releases screen file?";
    }
    static std::string addtitle(const std::string& release) {
        return "Add " + release + " to your turqoise Releases screen file?";
    }
    // The release file's bytes before the takeoff; an equal read afterwards shows that it was left
    // alone.
    std::string releasesbefore;
};

TEST_F(SelectiveTakeoff, RefusedNamesAndSelections) {
    ui.expectmsgbox("You can not specify BOTH a barlist and detailing file\r\nNo action taken", platform::vbOK);
    // The fourth argument chooses replacing (true) or appending (false) and the last one automatic
    // mode, as the later tests show by their results.
    s().detailingselectivetakeoff("1001-3", "1001-4", "1", true, false);
    // First no target at all, then a target with a selection of one blank, which counts as not
    // entered.
    for (auto [bar, det, sel] : {std::tuple{"", "", "1"}, std::tuple{"1001-3", "", " "}}) {
        ui.expectmsgbox("File Name or F Field Index Not Entered", platform::vbOK);
        s().detailingselectivetakeoff(bar, det, sel, true, false);
    }
    // Each ends with the finished sound after its alert; nothing is written.
    EXPECT_EQ(finishedsounds(), 3);
    // Three refusals, each with one alert and one finished sound.
    EXPECT_EQ(ui.sounds().size(), 6u);
    EXPECT_FALSE(exists(path("1001-3", ".DAT")));

    // A value no material line holds.
    expectcreate("1001-3", bartitle);
    ui.expectmsgbox("Takeoff Lines to Barlist file\r\nAre you SURE", "Takeoff F field index = 9  to  Barlist file 1001-3",
                    platform::vbYes);
    // Both questions were answered Yes, yet no file is left behind and no release is offered,
    // because nothing matched.
    ui.expectmsgbox("No record(s) found for F field index = 9", std::string(bartitle) + " - No Record(s)",
                    platform::vbOK);
    s().detailingselectivetakeoff("1001-3", "", "9", true, false);
    EXPECT_FALSE(exists(path("1001-3", ".DAT")));
    EXPECT_EQ(releasefile(), releasesbefore);
}

TEST_F(SelectiveTakeoff, BarListTakesWholePieceCountsOfMaterialLines) {
    expectcreate("1001-3", bartitle);
    ui.expectmsgbox("Takeoff Lines to Barlist file\r\nAre you SURE", "Takeoff F field index = 1  to  Barlist file 1001-3",
                    platform::vbYes);
    // Three lines hold the value 1, but the comment line and the BEAM function line are not
    // material, so one record is left.
    ui.expectmsgbox(" 1 record(s) found for F field index = 1", bartitle, platform::vbOK);
    ui.expectmsgbox(addquestion("1001-3"), addtitle("1001-3"), platform::vbYes);
    s().detailingselectivetakeoff("1001-3", "", "1", true, false);

    const std::string bytes = root.readfile(path("1001-3", ".DAT"));
    // A header of 3000 bytes and one line of 500. The header of a newly created bar list is all
    // zero bytes.
    ASSERT_EQ(bytes.size(), 3500u);
    EXPECT_EQ(bytes.substr(0, 3000), std::string(3000, '\0'));
    auto v = lines("1001-3.DAT");
    // 2 x 3 x 4 = 24: the multipliers are worked into the quantity and then zeroed, since leaving
    // them would multiply the pieces a second time.
    EXPECT_EQ(v[1].qty, 24);
    EXPECT_EQ(v[1].req, 0);
    EXPECT_EQ(v[1].times, 0);
    EXPECT_TRUE(v[1].fab.isblank());
    EXPECT_EQ(v[1].relcode, 0);
    EXPECT_EQ(finishedsounds(), 1);
    // The release is appended to the job's release file.
    std::vector<datafiles::Releaserecord> releases;
    ASSERT_TRUE(datafiles::readrelease("1001", releases));
    EXPECT_EQ(releases[1].Releasenumber.text(), "1001-1");
    EXPECT_EQ(releases[2].Releasenumber.text(), "1001-3");
    // The open list is as it was.
    EXPECT_EQ(line(1).qty, 4);
    EXPECT_EQ(line(1).fab.text(), "1");

    // Tagged lines in the bar list: Cancel keeps it; OK then replaces its
    // lines in one whole write. A release already known is not offered.
    auto tagged = lines("1001-3.DAT");
    // A T in the F field is what marks a line as tagged. The line is then doubled, so the file
    // holds two lines and the erase question below must say 2.
    tagged[1].fab = "T";
    tagged.push_back(tagged[1]);
    datafiles::writebarlistlines(datafiles::barlistpath("1001-3.DAT"), tagged);
    const std::string taggedbytes = root.readfile(path("1001-3", ".DAT"));
    const std::string warning = "Warning! Existing Barlist 1001-3 has one or more barlines which have been TAGGED!" +
                                twobreaks + "It is Strongly Suggested you CANCEL and investigate!";
    ui.expectmsgbox(warning, "Selective Takeoff WARNING", platform::vbCancel);
    ui.expectmsgbox("Selective Takeoff procedure has been Cancelled.", "Selective Takeoff Cancelled", platform::vbOK);
    s().detailingselectivetakeoff("1001-3", "", "1", true, false);
    EXPECT_EQ(root.readfile(path("1001-3", ".DAT")), taggedbytes);
    ui.expectmsgbox(warning, "Selective Takeoff WARNING", platform::vbOK);
    // For a file that exists, the confirmation gives the number of lines to be lost in place of
    // the create question.
    ui.expectmsgbox("NOTE: All Pre-existing 2 Lines will be ERASED from Barlist file 1001-3\r\nAre you SURE",
                    "Takeoff F field index = 3  to  Barlist file 1001-3", platform::vbYes);
    ui.expectmsgbox(" 1 record(s) found for F field index = 3", bartitle, platform::vbOK);
    s().detailingselectivetakeoff("1001-3", "", "3", true, false);
    v = lines("1001-3.DAT");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].qty, 6);
    // The tagged file had 3000 + 2 x 500 = 4000 bytes. Back at 3500, it has no remainder of the
    // old lines behind the new one.
    EXPECT_EQ(root.readfile(path("1001-3", ".DAT")).size(), 3500u);
}

TEST_F(SelectiveTakeoff, DetailingFileKeepsEveryLineAndAppends) {
    // An existing detailing file of 10 lines with its own header.
    std::vector<datafiles::Barline> ten(11);
    // Quantities 101 to 110 tell the old lines from the copied ones after the append.
    for (int32_t i = 1; i <= 10; ++i) ten[static_cast<std::size_t>(i)] = BarlineBuilder().qty(100 + i).size("#4").taglen(50);
    datafiles::Releaserecord release;
    release.Releasenumber = "1001-4";
    datafiles::writebarlist(datafiles::barlistpath("1001-4"), ten, true, app::state().core.currentjob, release);
    // Kept to show that appending leaves the file's own header as it was, byte for byte.
    const std::string header = root.readfile(path("1001-4", ".DET")).substr(0, 3000);

    ui.expectmsgbox("Takeoff Lines to Detailing file\r\nAre you SURE",
                    "Takeoff F field index = 1  to  Detailing file 1001-4", platform::vbYes);
    // A detailing file takes the comment and function lines too, so the same value now finds 3
    // records instead of 1.
    ui.expectmsgbox(" 3 record(s) found for F field index = 1", dettitle, platform::vbOK);
    ui.expectmsgbox(addquestion("1001-4"), addtitle("1001-4"), platform::vbNo);
    // The blank before the 1 makes no difference to the match. Appending erases nothing, so the
    // confirmation above has no note about lines being lost.
    s().detailingselectivetakeoff("", "1001-4", " 1", false, false);
    const std::string bytes = root.readfile(path("1001-4", ".DET"));
    // 10 old lines and 3 copied ones: 3000 + 13 x 500 = 9500 bytes.
    ASSERT_EQ(bytes.size(), 3000u + 13 * 500);
    EXPECT_EQ(bytes.substr(0, 3000), header);
    auto v = lines("1001-4");
    EXPECT_EQ(v[10].qty, 110);
    // Here quantity and multipliers stay apart as 4, 2 and 3, where the bar list had 24. The F
    // value and release code are cleared all the same.
    EXPECT_EQ(v[11].qty, 4);
    EXPECT_EQ(v[11].req, 2);
    EXPECT_EQ(v[11].times, 3);
    EXPECT_TRUE(v[11].fab.isblank());
    EXPECT_EQ(v[11].relcode, 0);
    EXPECT_EQ(v[12].commentexpanded.text(), "NORTH WALL");
    EXPECT_EQ(v[13].code.text(), "BEAM");
    // Declined: the release file is not written.
    EXPECT_EQ(releasefile(), releasesbefore);
}

TEST_F(SelectiveTakeoff, AutomaticModeOffersEachValueOnce) {
    // Builds the prompt for one value; the release it proposes is the job number with that value
    // after the dash.
    auto offer = [](const std::string& value, const char* kind) {
        return "1001-" + value + " Create " + kind + " for F field value = " + value + twobreaks +
               "Enter S to skip this release" + twobreaks + "Click Okay to proceed";
    };
    // 1 skipped; 2 into the known release 1001-1's bar list, then 3 into
    // 1001-3, given a material usage; the +DET pass follows, its first
    // blank answer stopping everything.
    ui.expectinputbox(offer("1", "Barlist"), "Create Barlist", "s");
    // The answer differs from the proposed 1001-2: the typed name decides the file, not the F
    // value.
    ui.expectinputbox(offer("2", "Barlist"), "Create Barlist", "1001-1");
    // Release 1001-1 is open as a detailing file but has no bar list yet, so creating one is still
    // asked.
    expectcreate("1001-1", bartitle);
    ui.expectmsgboxtitled("Takeoff F field index = 2  to  Barlist file 1001-1", platform::vbYes);
    ui.expectmsgbox(" 1 record(s) found for F field index = 2", bartitle, platform::vbOK);
    ui.expectinputbox(offer("3", "Barlist"), "Create Barlist", "1001-3");
    expectcreate("1001-3", bartitle);
    ui.expectmsgboxtitled("Takeoff F field index = 3  to  Barlist file 1001-3", platform::vbYes);
    ui.expectmsgbox(" 1 record(s) found for F field index = 3", bartitle, platform::vbOK);
    // The second pass starts again from the first value, so 1 is offered here although it was
    // skipped for the bar lists.
    ui.expectinputbox(offer("1", "Det File"), "Create Det File", "1001-5");
    expectcreate("1001-5", dettitle);
    ui.expectmsgboxtitled("Takeoff F field index = 1  to  Detailing file 1001-5", platform::vbYes);
    ui.expectmsgbox(" 3 record(s) found for F field index = 1", dettitle, platform::vbOK);
    // An S passes over one value, but an empty answer ends the whole procedure, so 3 is not
    // offered as a detailing file. Files already written stay.
    ui.expectinputbox(offer("2", "Det File"), "Create Det File", "");
    ui.expectmsgbox("Selective Takeoff Procedure cancelled by operator", platform::vbOK);
    // Release 1001-1 is already in the release file, so it needs no offer. 1001-5 gets none
    // either, though its file was made, and the last check on the releases finds no third one.
    ui.expectmsgbox(addquestion("1001-3"), addtitle("1001-3"), platform::vbYes);
    ui.expectinputbox("For Release 1001-3" + twobreaks + "You can enter the Material Usage field below" + twobreaks,
                      "Rel =1001-3  Enter the Material Usage", "WALLS");
    // Input boxes shown earlier may have left defaults in the list, so the three below are counted
    // from here.
    const std::size_t base = ui.inputboxdefaults.size();
    // The word +det in place of a detailing name asks for the second pass, in small letters too.
    // The selection stays empty because the values come from the open list.
    s().detailingselectivetakeoff("", "+det", "", true, true);
    ASSERT_GE(ui.inputboxdefaults.size(), base + 3);
    EXPECT_EQ(ui.inputboxdefaults[base], "1001-1");
    EXPECT_EQ(ui.inputboxdefaults[base + 1], "1001-2");
    // The value is stored as " 3", but the proposed name has no blank in it.
    EXPECT_EQ(ui.inputboxdefaults[base + 2], "1001-3");
    EXPECT_TRUE(exists(path("1001-1", ".DAT")));
    EXPECT_TRUE(exists(path("1001-5", ".DET")));
    std::vector<datafiles::Releaserecord> releases;
    ASSERT_TRUE(datafiles::readrelease("1001", releases));
    EXPECT_EQ(releases[2].Releasenumber.text(), "1001-3");
    EXPECT_EQ(releases[2].Materialusage.text(), "WALLS");
    // The list may end after two releases or go on with a blank record; both mean that nothing
    // more was added.
    EXPECT_TRUE(releases.size() < 4 || releases[3].Releasenumber.isblank());

    // No F values at all.
    for (int32_t i = 1; i <= 5; ++i) line(i).fab = "";
    ui.expectmsgbox("All REL fields are empty." + twobreaks + "Selective Takeoff Procedure cancelled.", platform::vbOK);
    s().detailingselectivetakeoff("", "", "", true, true);
}

}  // namespace

// Waits, sounds and the beep. waitseconds returns at once for no time
// (without letting events run) and otherwise after at least the time asked,
// also across midnight. The finished and alert sounds choose their files in
// the documented order, fall back under \winnt\, and are silenced by
// "NONE" in any letter case: the finished sound's setting silences the
// beep too, the alert sound has its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/state/state.h"
#include "app/startup/waits.h"
#include "platform/files/paths.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using testsupport::AppTest;

class Waits : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        clock.setautostep(0.0);
        // Time moves 10 ms per look at the events; a wait that never ends fails.
        ui.ondoevents = [this] {
            clock.advance(0.01);
            if (ui.doeventscount() > 100000) throw std::runtime_error("the wait did not end");
        };
    }
};

TEST_F(Waits, NoTimeReturnsAtOnceWithoutLettingEventsRun) {
    app::waitseconds(0);
    app::waitseconds(-1);
    EXPECT_EQ(ui.doeventscount(), 0);
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 36000.0);
}

TEST_F(Waits, WaitsAtLeastTheTimeAsked) {
    app::waitseconds(0.5);
    double waited = clock.secondsSinceMidnight() - 36000.0;
    // At least half a second, within the single-precision clock's 1/256 s.
    EXPECT_GE(waited, 0.5 - 1.0 / 256);
    EXPECT_LE(waited, 0.52);
    EXPECT_GT(ui.doeventscount(), 40);
}

TEST_F(Waits, WaitAcrossMidnightEndsOnTime) {
    clock.set(86399.0);
    app::waitseconds(2);
    double after = clock.secondsSinceMidnight();
    EXPECT_GE(after, 1.0 - 0.01);
    EXPECT_LE(after, 1.02);
}

TEST_F(Waits, TinyWaitLateInTheDayRoundsAwayAsTheOriginalDid) {
    clock.set(80000.0);  // single precision holds 1/256 s here
    app::waitseconds(0.001f);
    EXPECT_EQ(ui.doeventscount(), 0);
}

class Sounds : public AppTest {
protected:
    testsupport::TempRoot root{"C"};
    void file(const std::string& relative) { root.writefile(relative, "RIFF"); }
    std::string host(const std::string& relative) { return root.host(relative); }
};

TEST_F(Sounds, FinishedSoundPlaysTheSettingOrTheBuiltInFile) {
    file("C/windows/media/tada.wav");
    file("C/SOUNDS/DONE.WAV");
    app::soundfinished();
    app::state().settings.finishsound = "C:\\sounds\\done.wav";
    app::soundfinished();
    app::state().settings.finishsound = "C:\\sounds\\missing.wav";
    app::playsound(1);
    EXPECT_EQ(ui.sounds(), (std::vector<std::string>{host("C/windows/media/tada.wav"),
                                                      host("C/SOUNDS/DONE.WAV"),
                                                      host("C/windows/media/tada.wav")}));
}

TEST_F(Sounds, NoneInAnyCaseSilencesFinishedSoundAndBeepButNotAlert) {
    file("C/windows/media/tada.wav");
    file("C/windows/media/music~16.wav");
    app::state().settings.finishsound = " none ";
    app::soundfinished();
    EXPECT_TRUE(app::beep());
    app::soundalert();
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_EQ(ui.sounds(), (std::vector<std::string>{host("C/windows/media/music~16.wav")}));

    app::state().settings.finishsound = "";
    app::state().settings.alertsound = "NONE";
    app::soundalert();
    EXPECT_TRUE(app::beep());
    app::soundfinished();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(ui.sounds().size(), 2u);
    EXPECT_EQ(ui.sounds().back(), host("C/windows/media/tada.wav"));
}

TEST_F(Sounds, AlertSoundFallsBackInOrder) {
    struct Case {
        std::vector<std::string> files;
        std::string alertsound;
        std::string played;  // "" when nothing plays
    };
    const std::vector<Case> cases = {
        {{"C/windows/media/music~16.wav", "C/windows/media/ir_begin.wav"}, "", "C/windows/media/music~16.wav"},
        {{"C/windows/media/ir_begin.wav"}, "", "C/windows/media/ir_begin.wav"},
        {{"C/windows/media/music~16.wav", "C/ALERT.WAV"}, "C:\\ALERT.WAV", "C/ALERT.WAV"},
        {{"C/windows/media/music~16.wav"}, "C:\\MISSING.WAV", "C/windows/media/music~16.wav"},
        {{"C/windows/media/Windows XP Error.wav"}, "", "C/windows/media/Windows XP Error.wav"},
        {{"C/windows/media/chord.wav"}, "C:\\MISSING.WAV", "C/windows/media/chord.wav"},
        {{"C/winnt/media/chord.wav"}, "", "C/winnt/media/chord.wav"},
        {{}, "", "event:dialog-warning"},
    };
    for (const Case& c : cases) {
        testsupport::TempRoot fresh{"C"};
        for (const auto& f : c.files) fresh.writefile(f, "RIFF");
        app::state().settings.alertsound = c.alertsound;
        ui.clearshown();
        app::soundalert();
        std::vector<std::string> expected;
        if (!c.played.empty()) expected.push_back(c.played.starts_with("event:") ? c.played : fresh.host(c.played));
        EXPECT_EQ(ui.sounds(), expected) << "alert sound " << c.alertsound << " with " << c.files.size()
                                         << " files, expecting " << c.played;
    }
}

TEST_F(Sounds, FinishedSoundFoundUnderWinntAndOtherKindsPlayNothing) {
    file("C/WINNT/Media/TADA.WAV");
    app::playsound(1);
    app::playsound(0);
    app::playsound(3);
    EXPECT_EQ(ui.sounds(), (std::vector<std::string>{host("C/WINNT/Media/TADA.WAV")}));
}

TEST_F(Sounds, WithoutTheMediaFilesTheDesktopsEventSoundsPlay) {
    app::soundfinished();
    app::soundalert();
    EXPECT_EQ(ui.sounds(), (std::vector<std::string>{"event:complete", "event:dialog-warning"}));
    // The data drive's file comes before the desktop's sound.
    file("C/windows/media/tada.wav");
    app::soundfinished();
    EXPECT_EQ(ui.sounds().back(), host("C/windows/media/tada.wav"));
    // "NONE" silences the desktop's sound too.
    ui.clearshown();
    app::state().settings.alertsound = "none";
    app::soundalert();
    EXPECT_TRUE(ui.sounds().empty());
}

TEST_F(Sounds, MissingFilesLeaveTheDesktopsSoundsAndReportNothing) {
    app::soundfinished();
    app::soundalert();
    EXPECT_EQ(ui.sounds(), (std::vector<std::string>{"event:complete", "event:dialog-warning"}));
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace

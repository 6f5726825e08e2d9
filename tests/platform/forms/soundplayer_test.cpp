// Sounds are played by the first player found on PATH, started without
// waiting for it; a new sound stops the one still playing, a finished
// player is collected (no zombie is left), and without any player nothing
// happens. A script standing in for the player records what it was given.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/forms/ui.h"

namespace {

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("zorva97-player-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const char* path = std::getenv("PATH");
        oldpath_ = path ? path : "";
        ::setenv("PATH", folder_.c_str(), 1);
    }
    void TearDown() override {
        while (platform::reapsoundplayer()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::setenv("PATH", oldpath_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    // A player that logs its process id and file, then plays for a while.
    void installplayer(const std::string& name, double seconds) {
        auto script = folder_ / name;
        std::ofstream(script) << "#!/bin/sh\necho \"$$ " << name << " $1\" >> '" << log().string()
                              << "'\nexec /bin/sleep "
                              << seconds << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::filesystem::path log() const { return folder_ / "played.log"; }
    struct Played {
        pid_t pid;
        std::string player;
        std::string file;
    };
    std::vector<Played> played() {
        std::vector<Played> out;
        std::ifstream in(log());
        Played p;
        while (in >> p.pid >> p.player >> p.file) out.push_back(p);
        return out;
    }
    void waitforlines(size_t n) {
        for (int i = 0; i < 300 && played().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::filesystem::path folder_;
    std::string oldpath_;
};

TEST_F(SoundPlayer, StartsWithoutWaitingAndANewSoundStopsTheOld) {
    installplayer("aplay", 1.5);
    auto start = std::chrono::steady_clock::now();
    platform::startsoundplayer("/tmp/first.wav");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(platform::reapsoundplayer());
    waitforlines(1);
    platform::startsoundplayer("/tmp/second.wav");
    waitforlines(2);
    auto log = played();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].file, "/tmp/first.wav");
    EXPECT_EQ(log[1].file, "/tmp/second.wav");
    // The first player is gone and collected: its id names no process.
    EXPECT_EQ(::kill(log[0].pid, 0), -1);
}

TEST_F(SoundPlayer, FinishedPlayerIsCollectedAndPaplayComesFirst) {
    installplayer("aplay", 0);
    installplayer("paplay", 0);
    platform::startsoundplayer("/tmp/done.wav");
    waitforlines(1);
    for (int i = 0; i < 300 && platform::reapsoundplayer(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(platform::reapsoundplayer());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // no child left, not even a zombie
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].player, "paplay");
}

TEST_F(SoundPlayer, AplayIsPassedOverForSoundsThatAreNotWave) {
    installplayer("aplay", 0);
    platform::startsoundplayer("/tmp/complete.oga");
    EXPECT_FALSE(platform::reapsoundplayer());
    installplayer("play", 0);
    platform::startsoundplayer("/tmp/complete.oga");
    waitforlines(1);
    platform::startsoundplayer("/tmp/TADA.WAV");
    waitforlines(2);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[0].player, "play");
    EXPECT_EQ(played()[1].player, "aplay");
}

TEST_F(SoundPlayer, WithoutAPlayerNothingHappens) {
    platform::startsoundplayer("/tmp/none.wav");
    EXPECT_FALSE(platform::reapsoundplayer());
    EXPECT_TRUE(played().empty());
}

}  // namespace

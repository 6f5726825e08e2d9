// The program's sounds go out through libcanberra as the desktop's event
// sounds. ALSA is pointed at a file here, so what would reach the speakers
// is read back: an event plays the user's theme's sound of that name (the
// freedesktop theme's where the user's has none), a sound file plays as it
// is, a new sound replaces the one playing, and with the desktop's event
// sounds switched off nothing plays. Without any sound device nothing
// plays and nothing fails.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/eventsound.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV file of 8000 frames a second repeating one pattern.
void writewave(const fs::path& file, const std::vector<int16_t>& pattern, int repeats) {
    fs::create_directories(file.parent_path());
    std::string data;
    for (int r = 0; r < repeats; ++r)
        for (int16_t v : pattern) {
            data += static_cast<char>(v & 0xff);
            data += static_cast<char>((v >> 8) & 0xff);
        }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream(file, std::ios::binary) << "RIFF" << u32(36 + data.size()) << "WAVEfmt " << u32(16) << u16(1)
                                          << u16(1) << u32(8000) << u32(16000) << u16(2) << u16(16) << "data"
                                          << u32(data.size()) << data;
}

std::string bytes(const std::vector<int16_t>& pattern) {
    std::string out;
    for (int16_t v : pattern) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    }
    return out;
}

const std::vector<int16_t> usertheme = {1234, -4321, 777, -777};
const std::vector<int16_t> freedesktop = {2222, -2222, 99, -99};
const std::vector<int16_t> mediafile = {3001, -3001, 5, -5};

class EventSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("zorva97-sounds-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The user's theme has the finished sound and inherits the rest.
        fs::create_directories(folder / "home/sounds/mine");
        std::ofstream(folder / "home/sounds/mine/index.theme")
            << "[Sound Theme]\nName=mine\nInherits=freedesktop\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n";
        writewave(folder / "home/sounds/mine/stereo/complete.wav", usertheme, 100);
        fs::create_directories(folder / "share/sounds/freedesktop");
        std::ofstream(folder / "share/sounds/freedesktop/index.theme")
            << "[Sound Theme]\nName=freedesktop\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n";
        writewave(folder / "share/sounds/freedesktop/stereo/dialog-warning.wav", freedesktop, 100);
        writewave(folder / "share/sounds/freedesktop/stereo/complete.wav", freedesktop, 100);
        writewave(folder / "C/windows/media/tada.wav", mediafile, 100);
        std::ofstream(folder / "asound.conf") << "pcm.!default { type file slave.pcm \"nothing\" file \""
                                               << (folder / "out.raw").string()
                                               << "\" format \"raw\" }\npcm.nothing { type null }\n";
        ::setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (folder / "share").c_str(), 1);
        ::setenv("ALSA_CONFIG_PATH", (folder / "asound.conf").c_str(), 1);
        ::setenv("CANBERRA_DRIVER", "alsa", 1);
        // The desktop's settings as a session would hold them, in memory;
        // their schemas where the system keeps them.
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("GSETTINGS_SCHEMA_DIR", "/usr/share/glib-2.0/schemas", 1);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static GSettings* desktopsound() {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema =
            source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE) : nullptr;
        if (!schema) return nullptr;
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_unref(schema);
        return settings;
    }
    // What reached the device once the sound is over.
    static std::string played() {
        std::string last;
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(folder / "out.raw", std::ios::binary);
            std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!now.empty() && now == last) return now;
            last = now;
        }
        return last;
    }
    void SetUp() override { fs::remove(folder / "out.raw"); }

    static inline fs::path folder;
};

TEST_F(EventSounds, TheUsersThemeThenTheFreedesktopThemeThenNothingWhenSwitchedOff) {
    GSettings* sound = desktopsound();
    if (!sound) GTEST_SKIP() << "the desktop's sound settings are not installed (gsettings-desktop-schemas)";
    g_settings_set_string(sound, "theme-name", "mine");
    g_settings_set_boolean(sound, "event-sounds", TRUE);
    const platform::Eventsoundsettings settings = platform::eventsoundsettings();
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.theme, "mine");

    struct Case {
        bool event;
        std::string name;
        const std::vector<int16_t>* heard;
    };
    const std::vector<Case> cases = {
        {true, "complete", &usertheme},
        {true, "dialog-warning", &freedesktop},
        {false, (folder / "C/windows/media/tada.wav").string(), &mediafile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / "out.raw");
        EXPECT_TRUE(c.event ? platform::playeventsound(c.name) : platform::playeventsoundfile(c.name));
        const std::string out = played();
        EXPECT_EQ(out.size(), 100 * bytes(*c.heard).size());
        EXPECT_EQ(out.substr(0, 8), bytes(*c.heard));
    }

    // A sound the theme does not have plays nothing.
    fs::remove(folder / "out.raw");
    EXPECT_FALSE(platform::playeventsound("no-such-sound"));

    g_settings_set_boolean(sound, "event-sounds", FALSE);
    EXPECT_FALSE(platform::eventsoundsettings().enabled);
    EXPECT_FALSE(platform::playeventsound("complete"));
    EXPECT_FALSE(platform::playeventsoundfile((folder / "C/windows/media/tada.wav").string()));
    EXPECT_EQ(played(), "");
    g_settings_set_boolean(sound, "event-sounds", TRUE);
    g_object_unref(sound);
}

// On a machine without a sound card ALSA would write each failed device
// open on standard error, a dozen lines at every sound: the sound plays
// nowhere and nothing is written.
TEST_F(EventSounds, NoSoundDeviceWritesNothingOnTheTerminal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::ofstream(folder / "nodevice.conf") << "";
    EXPECT_EXIT(
        {
            ::setenv("ALSA_CONFIG_PATH", (folder / "nodevice.conf").c_str(), 1);
            const bool played = platform::playeventsound("complete");
            std::fputs(played ? "played\n" : "silent\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^silent\n$");
}

}  // namespace

// The command line: the root option, --help and --version end the program
// with 0 and their text on the standard output, anything else is refused
// with the usage on the standard error and exit code 2, and the usage
// names the option, the variable and the default root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/commandline.h"

namespace {

using app::readcommandline;

TEST(Commandline, RootFromTheOptionElseTheDefault) {
    struct Case {
        std::vector<std::string> arguments;
        std::string root;
    };
    // A repeated option takes its last value, whichever way each is spelled, and only the first
    // equals sign separates name from value: "--root=a=b" gives the root "a=b".
    const Case cases[] = {
        {{}, "/home/u/.zorva97"},
        {{"--root", "/data/shop"}, "/data/shop"},
        {{"--root", "a", "--root", "b"}, "b"},
        {{"--root", "folder with blanks"}, "folder with blanks"},
        {{"--root=/data/shop"}, "/data/shop"},
        {{"--root=a=b"}, "a=b"},
        {{"--root=a", "--root", "b"}, "b"},
    };
    for (const Case& c : cases) {
        const app::Commandline got = readcommandline("zorva97", c.arguments, "/home/u/.zorva97");
        EXPECT_TRUE(got.run) << c.root;
        EXPECT_EQ(got.root, c.root);
        EXPECT_EQ(got.exitcode, 0);
        // Joining the two texts lets one comparison show that both are empty.
        EXPECT_EQ(got.outtext + got.errtext, "");
    }
}

TEST(Commandline, HelpAndVersionPrintAndEndWithZero) {
    // Help wins over what stands beside it: it still ends with 0 after a root option and before
    // "--bogus", which alone is refused with code 2.
    const std::vector<std::vector<std::string>> helps = {{"--help"}, {"--root", "/x", "--help"}, {"--help", "--bogus"}, {"-h"}};
    for (const auto& arguments : helps) {
        const app::Commandline got = readcommandline("zorva97", arguments, "/home/u/.zorva97");
        EXPECT_FALSE(got.run);
        EXPECT_EQ(got.exitcode, 0);
        EXPECT_EQ(got.errtext, "");
        EXPECT_EQ(got.outtext, app::usagetext("zorva97", "/home/u/.zorva97"));
    }
    const std::string usage = app::usagetext("zorva97", "/home/u/.zorva97");
    // The default root must appear twice over, as the general "~/.zorva97" and as the actual
    // folder passed in.
    for (const char* part : {"Usage: zorva97", "--root FOLDER", "ZORVA97_ROOT", "~/.zorva97", "/home/u/.zorva97",
                             "--help", "--version"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;

    const app::Commandline version = readcommandline("zorva97", {"--version"}, "/r");
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitcode, 0);
    EXPECT_EQ(version.outtext, std::string("DorozAZU ") + app::programversion + "\n");
}

TEST(Commandline, AnythingElseIsRefusedWithTheUsageAndCodeTwo) {
    // A root needs a value that is not empty, in both spellings. Option names are matched by case,
    // so "-H" is refused although "-h" gives help, and a stray word is refused even after a valid
    // root.
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"-x"}, {"stray"}, {"--root"}, {"--root", ""}, {"--root", "/x", "extra"}, {"--ROOT", "/x"},
        {"--root="}, {"--root:/x"}, {"-H"},
    };
    for (const auto& arguments : refused) {
        const app::Commandline got = readcommandline("zorva97", arguments, "/r");
        // front() needs at least one argument, so an empty list must not be added to the table; it
        // would be accepted anyway, with the default root.
        EXPECT_FALSE(got.run) << arguments.front();
        EXPECT_EQ(got.exitcode, 2);
        EXPECT_EQ(got.outtext, "");
        EXPECT_TRUE(got.errtext.starts_with("zorva97: ")) << got.errtext;
        EXPECT_NE(got.errtext.find(app::usagetext("zorva97", "/r")), std::string::npos);
    }
    // The message also quotes the argument it refuses, so the user sees which one was wrong.
    EXPECT_NE(readcommandline("zorva97", {"--bogus"}, "/r").errtext.find("'--bogus'"), std::string::npos);
}

TEST(Commandline, WithoutADisplayOneLineSaysSo) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool usable;
    };
    // With no platform named, either display will do. A named one needs its own kind: "xcb" is not
    // served by "wayland-0". In a list one match is enough, so "wayland;xcb" runs on ":1", and
    // "offscreen" needs neither.
    const Case cases[] = {
        {"", ":0", "", true},          {"", "", "", false},
        {"", "", "wayland-0", true},   {"xcb", "", "wayland-0", false},
        {"wayland", "", "", false},    {"wayland;xcb", ":1", "", true},
        {"offscreen", "", "", true},   {"xcb", ":99", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + "|" + c.display + "|" + c.wayland);
        const std::string message = app::nodisplaymessage("zorva97", c.platform, c.display, c.wayland);
        if (c.usable) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_TRUE(message.starts_with("zorva97: no display")) << message;
        // The first line end is also the last character, so the message is exactly one finished
        // line.
        EXPECT_EQ(message.find('\n'), message.size() - 1);
    }
}

}  // namespace

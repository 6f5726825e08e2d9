// Starting a program on a document: it runs on its own and the call
// returns at once; a program that cannot be started is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/forms/launch.h"

namespace {

TEST(StartDocument, TheProgramGetsThePathAndRunsOnItsOwn) {
    const auto target = std::filesystem::temp_directory_path() / "zorva97-startdocument-test";
    std::filesystem::remove(target);
    ASSERT_TRUE(platform::startdocument(target.string(), " touch "));
    // The program is not waited for: its work shows up a little later.
    for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    std::filesystem::remove(target);
}

TEST(StartDocument, AProgramThatIsNotThereIsReported) {
    EXPECT_FALSE(platform::startdocument("/tmp/none.doc", "zorva97-no-such-program"));
    EXPECT_FALSE(platform::startdocument("/tmp/none.doc", "/no/such/folder/program"));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool finished = false;
pid_t mainprocess = 0;

// A test that ends the program (a Quit answered Yes) would otherwise leave
// with status 0 and count as passed, whatever it had found so far.
void endedinatest() {
    // A forked death test's child is meant to end the program.
    if (finished || getpid() != mainprocess) return;
    std::fputs("The program ended in the middle of a test.\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mainprocess = getpid();
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) std::atexit(endedinatest);
    const int result = RUN_ALL_TESTS();
    finished = true;
    return result;
}

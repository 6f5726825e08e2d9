// Libraries opened at their first use: a library or function that is not
// there is told by name, never taken for one that is, and a function found
// is the library's own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/services/lazylibrary.h"

namespace {

TEST(LazylibraryTest, WhatIsMissingIsToldByName) {
    struct Case {
        const char* soname;
        const char* function;
        bool found;
        const char* problem;  // what the problem names
    } cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "no_such_function_here", false, "libc.so.6 has no no_such_function_here"},
        {"libzorva-missing.so.1", "strlen", false, "libzorva-missing.so.1 could not be loaded"},
    };
    for (const Case& c : cases) {
        platform::Lazylibrary library(c.soname);
        decltype(&std::strlen) f = nullptr;
        EXPECT_EQ(library.bind(f, c.function), c.found) << c.soname << " " << c.function;
        EXPECT_EQ(f != nullptr, c.found) << c.soname << " " << c.function;
        EXPECT_NE(library.problem().find(c.problem), std::string::npos) << library.problem();
        if (f) {
            EXPECT_EQ(f("rebar"), 5u);
        }
    }
}

}  // namespace

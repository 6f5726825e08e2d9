#pragma once
// A table of result rows pinned in a fixture file: the rows must be what
// the file holds, line for line. With the named environment variable set
// the file is written afresh instead (only after a change meant to alter
// results) and the test is skipped. Call it last in a test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void expectpinnedrows(const std::string& path, const std::vector<std::string>& rows, const char* writevariable) {
    if (std::getenv(writevariable)) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& r : rows) out << r << '\n';
        ASSERT_TRUE(out.good()) << path;
        GTEST_SKIP() << "table written: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<std::string> pinned;
    for (std::string r; std::getline(in, r);) pinned.push_back(r);
    ASSERT_EQ(pinned.size(), rows.size());
    int differing = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == pinned[i]) continue;
        if (++differing <= 20) ADD_FAILURE() << "was: " << pinned[i] << "\nnow: " << rows[i];
    }
    EXPECT_EQ(differing, 0);
}

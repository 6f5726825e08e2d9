// A FIFO, a link to /dev/zero or a huge file under a drawing's name is
// refused at once by the engine's own open, the file named, whichever way
// it is reached (opened, imported, inserted as a block).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "support/processcounters.h"
#include "support/temproot.h"

using namespace platform;

TEST(DxfNonRegularFiles, FifoDeviceLinkAndHugeFileAreRefusedAtOnceWithTheirName) {
    testsupport::TempRoot root;
    const std::string file = root.host("LIBRARY/ITEM.DXF");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    struct Kind {
        const char* what;
        std::function<void()> make;
    } kinds[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"sparse 8 GB file",
         [&] {
             std::ofstream(file).put('0');
             ASSERT_EQ(::truncate(file.c_str(), std::int64_t{8} << 30), 0);
         }},
    };
    Document target;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"open", [&] { Document::open(file); }},
        {"import", [&] { target.Import(file, {0, 0, 0}, 1); }},
        {"block from file", [&] { target.addblockfromfile(file); }},
    };
    for (const Kind& k : kinds) {
        for (const auto& [way, read] : ways) {
            SCOPED_TRACE(std::string(k.what) + ", " + way);
            std::filesystem::remove(file);
            k.make();
            const std::uint64_t before = testsupport::bytesmoved();
            try {
                read();
                ADD_FAILURE() << "read";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), errPathFileAccess);
                EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            }
            // Refused up front: next to nothing read (a FIFO's read would wait for ever).
            EXPECT_LT(testsupport::bytesmoved() - before, 1u << 20);
        }
    }
    std::filesystem::remove(file);
    EXPECT_TRUE(target.modelspace().empty());
    EXPECT_EQ(target.block("ITEM"), nullptr);
}

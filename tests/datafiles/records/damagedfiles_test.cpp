// Damaged and unreadable table files: every loader, given a file it cannot
// read (a FIFO, a file far larger than its kind), one cut off in the middle
// of a record or line, or an empty one, tells the user once, and afterwards
// the file on disk is as it was or kept as ".damaged" beside the rewritten
// one. Also the damage rule itself, and the copy of a damaged file.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/unitpricing.h"
#include "bending/catalogue/pinsizes.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/backupsettings.h"
#include "datafiles/jobfiles/bundling.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "datafiles/jobfiles/stocklap.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::linefileproblem;
using datafiles::recordfileproblem;

// Line end of the message texts and of the files written here, spelled out because "\n" alone
// gives a bare LF on this host.
const std::string crlf = "\r\n";

// An empty result means the file is healthy. A width or maxlines of 0 switches that check off:
// eleven characters fail against width 10 but pass with 0, and four lines fail against 3 but pass
// with 0.
TEST(DamageRule, LineFiles) {
    struct Case {
        std::string bytes;
        std::size_t width, maxlines;
        std::string problem;
    };
    // Built by count, since a literal "\0" turned into a string would stop at the zero byte and
    // come out empty.
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"", 10, 3, ""},
        {"ab\r\ncd\r\n", 10, 3, ""},
        {"ab\ncd\n", 10, 3, ""},                    // LF ends are read too
        {"ab\r\n\r\n\r\n  \r\n", 10, 3, ""},        // blank lines past the last do no harm
        {"ab\r\ncd\r\n\x1a", 10, 3, ""},            // the old end-of-file mark
        {"ab\tc\f\r\n", 10, 3, ""},
        {"ab\r\nc", 10, 3, "its last line is cut off (the file ends without a line end)"},
        {"ab" + nul + "\r\n", 10, 3, "it holds bytes that are not text"},
        {"ab\x1b[2J\r\n", 10, 3, "it holds bytes that are not text"},
        {"abcdefghijk\r\n", 10, 3, "line 1 is longer than 10 characters"},
        {"abcdefghij   \r\n", 10, 3, ""},                  // only blanks past the width
        {"abcdefghijk\r\n", 0, 3, ""},
        {"a\r\nb\r\nc\r\nd\r\n", 10, 3, "it holds more than 3 lines"},
        {"a\r\nb\r\nc\r\nd\r\n", 10, 0, ""},
    };
    // The bytes are streamed so that a failure shows which row of the table it came from.
    for (const Case& c : cases) EXPECT_EQ(linefileproblem(c.bytes, c.width, c.maxlines), c.problem) << c.bytes;
}

TEST(DamageRule, RecordFiles) {
    // Zero is a whole number of records, so an empty file passes this rule; a loader that minds
    // emptiness has to test for it itself. 4650 is 31 records of 150, while 1001 is 6 records (900
    // bytes) and 101 bytes over.
    EXPECT_EQ(recordfileproblem(0, 150), "");
    EXPECT_EQ(recordfileproblem(4650, 150), "");
    EXPECT_EQ(recordfileproblem(1001, 150),
              "its length of 1001 bytes is not a whole number of 150-byte records (the last record is cut off)");
}

// What the user is told.
std::string unreadabletext(const std::string& kind, const std::string& path, const std::string& reason) {
    // The reason is the text of the platform error, so callers take it from readfailure rather
    // than spelling it out.
    return "The " + kind + " " + path + " could not be read." + crlf + crlf + reason + crlf + crlf +
           "The program goes on with what it has; the file was left as it was.";
}
std::string damagedtext(const std::string& kind, const std::string& path, const std::string& problem) {
    // The problem comes without a full stop, as the damage rules return it; the stop is added
    // here.
    return "The " + kind + " " + path + " is damaged: " + problem + "." + crlf + crlf +
           "A copy of the file as it was is kept as " + path + ".damaged" +
           ". What could be read is used; what is missing takes its defaults.";
}

// The reason a whole-file read of the path gives.
std::string readfailure(const std::string& path, std::int64_t maxbytes) {
    // Provokes the same error the loader will meet, with the same size limit. If the read succeeds
    // the result is "read", which is no error text, so an expectation built on it would not match
    // a real message.
    try {
        platform::readwholefile(path, maxbytes);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "read";
}

std::string readhost(const std::string& file) {
    // Binary mode keeps CR, LF and zero bytes as they are on disk. A file that cannot be opened
    // gives an empty string, so callers that must tell missing from empty check for existence too.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writehost(const std::string& file, const std::string& bytes) {
    // The old entry goes first because it may be a FIFO or a link: opening a FIFO to write would
    // wait for a reader, and writing through the link would reach the device instead of making a
    // file.
    std::filesystem::remove(file);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One loader: the file it reads, what it reads it with, and the save of
// what was loaded that the program makes afterwards.
struct Loader {
    std::string name;
    std::string kind;  // as the messages name the file
    // A function, not a string, because some paths depend on the data drive in the settings, which
    // is known only once the settings have been read for the round.
    std::function<std::string()> path;
    std::function<void()> load;
    // Empty for loaders whose file the program does not write back; the test names these again in
    // neverwritten, and the two must agree.
    std::function<void()> save;
    // The largest size the loader accepts; the test makes a file one byte larger to have it
    // refused.
    std::int64_t maxbytes;
    std::size_t recordsize;  // 0: a file of lines
    // An empty file: damaged where the loader rewrites the file itself
    // (it never writes one empty); otherwise the loader's own message, if
    // any, and the loader leaves it as it is.
    bool emptyisdamage;
    std::string emptyprompt, emptytitle;
    // The button the expected empty-file prompt is answered with; it is used only when emptyprompt
    // is not blank.
    int emptyanswer;
};

std::vector<Loader> loaders() {
    using namespace datafiles;
    // Shared pointers, because the lambdas outlive this function and the load and save of one
    // entry must work on the same records.
    auto jobs = std::make_shared<std::vector<Jobrecord>>();
    auto releases = std::make_shared<std::vector<Releaserecord>>();
    auto prices = std::make_shared<app::Unitprices>();
    const int ok = platform::vbOK;
    return {
        {"settings", "settings file", [] { return parmsfile(); }, [] { readparms(); }, [] { saveparms(); },
         maxlinefilebytes, 0, false, "", "", ok},
        {"backup settings", "backup settings file", [] { return backupsettingspath(); },
         [] { readbackupsettings(); }, [] { writebackupsettings(); }, maxlinefilebytes, 0, true, "", "", ok},
        {"materials", "Materials File", [] { return app::materialfilepath(); }, [] { app::loadmaterialfile(); },
         [] { app::writematerialfile(); }, maxrecordfilebytes, app::Materialrecord::size, false,
         "No materials could be read from C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT." + crlf + crlf +
             "The file is missing, empty or in use. The program goes on with an empty materials table; "
             "restore the Materials File and start again.",
         "Materials File Not Found", ok},
        {"CAD preferences", "CAD preferences file", [] { return cad::cadprefsfile(); }, [] { cad::loadcadprefs(); },
         [] { cad::savecadprefs(); }, maxlinefilebytes, 0, false, "", "", ok},
        {"stock and lap", "stock and lap file", [] { return defaultstocklappath(); }, [] { readdefaultstocklap(); },
         [] { writestocklap(""); }, maxlinefilebytes, 0, false, "", "", ok},
        {"job master", "Job Master file", [] { return radazudivpath(app::state().settings.datadrive); },
         [jobs] {
             // Each load starts from an empty list, so a failed second load cannot leave the
             // records of the first behind for the save.
             jobs->clear();
             readradazudiv(*jobs);
         },
         [jobs] {
             // With no jobs loaded there is nothing to save, so after an unreadable file this
             // entry does not try to write at all.
             if (!jobs->empty()) writeradazudiv(*jobs, app::state().settings.datadrive);
         },
         maxrecordfilebytes, Jobrecord::size, false, "", "", ok},
        {"release file", "release file",
         [] { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\REL\\" + app::samplejobnumber + ".REL"; },
         [releases] {
             // Cleared as for the job master, but the save below runs even with an empty list, so
             // there the writer itself has to leave an unreadable file alone.
             releases->clear();
             readrelease(app::samplejobnumber, *releases);
         },
         [releases] { writerelease(app::samplejobnumber, *releases); }, maxrecordfilebytes, Releaserecord::size,
         false, "", "", ok},
        {"unit pricing", "unit pricing file", [] { return app::unitpricingfolder() + "PRICES"; },
         [prices] { app::initunitpricing("PRICES", *prices); },
         [prices] { app::readunitpricing("PRICES", *prices); }, maxlinefilebytes, 0, false,
         "PRICES: File is empty; Initialize it with Size/Gr Short Names", "Unit Pricing File Initialization",
         platform::vbNo},
        {"bundling", "bundling file", [] { return bundlingfolder() + "default"; },
         [] {
             // The loaded pairs are dropped: only the messages and the state of the file matter
             // here.
             Bundlingpairs pairs{};
             Stocklengthpairs lengths{};
             loadbundling("default", pairs, lengths);
         },
         [] {}, maxlinefilebytes, 0, false, "", "", ok},
        {"pin sizes", "pin sizes file", [] { return bending::bendingfolder() + "PINSIZES.TXT"; },
         [] { bending::pinsizesfile(); }, [] {}, maxlinefilebytes, 0, false, "", "", ok},
    };
}

// The bytes cut in the middle of a record or of a line.
std::string cutoff(const std::string& bytes, std::size_t recordsize) {
    // Takes half a record off the end, so whole records become a broken length: 300 bytes of
    // 150-byte records leave 225, one record and 75 bytes.
    if (recordsize) return bytes.substr(0, bytes.size() - recordsize / 2);
    // Starts at the middle and steps back until the last line kept has at least two characters and
    // no line end. For "10", "11", "12", "13" with CR LF (16 bytes) the cut starts at 8, passes
    // the LF and the CR, and stops at 6, leaving "10", its line end and "11". It never goes below
    // 2, so the result is not empty for a file of four bytes or more.
    std::size_t cut = bytes.size() / 2;
    while (cut > 2 && (bytes[cut - 1] == '\r' || bytes[cut - 1] == '\n' || bytes[cut - 2] == '\n')) --cut;
    return bytes.substr(0, cut);
}

class DamagedFiles : public testsupport::AppTest {
protected:
    // The default files are laid down first, inside the temporary root, which as a member exists
    // before SetUp runs. The state is reset afterwards so that each test starts without anything
    // the installation left in it.
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        app::resetstate();
    }
    // The settings and the material table, as the program has them before
    // the other loaders run.
    void startsettings() {
        // The settings come first because they carry the data drive that other paths are built
        // from. Messages shown during these loads are cleared so that they do not count against
        // the loader under test.
        datafiles::readparms();
        app::loadmaterialfile();
        ui.clearshown();
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(DamagedFiles, EveryLoaderLeavesAnUnreadableFileAndKeepsADamagedOne) {
    enum class Fault { Fifo, Device, TooLarge, Cutoff, Empty };
    // Indexed by the value of Fault, so the names must stay in the order of the enum.
    const char* faultnames[] = {"FIFO", "link to a device", "too large", "cut off", "empty"};
    for (const Loader& l : loaders()) {
        for (Fault fault : {Fault::Fifo, Fault::Device, Fault::TooLarge, Fault::Cutoff, Fault::Empty}) {
            SCOPED_TRACE(l.name + ", " + faultnames[static_cast<int>(fault)]);
            // Every round stands for a new run of the program: the same file is expected to be
            // reported again for each fault, although within one round it is reported once.
            app::resetstate();
            // The settings loader must meet the faulty file first itself, so nothing is read ahead
            // of it.
            if (l.name != "settings") startsettings();
            // For these two a cut-off file brings neither a message nor a copy.
            const bool neverwritten = l.name == "pin sizes" || l.name == "bundling";
            // The program's own path, with drive and backslashes, goes into the messages; the host
            // path is for looking at the real file.
            const std::string path = l.path();
            const std::string file = platform::hostpath(path);
            const std::string copy = file + ".damaged";
            // A copy left by an earlier round would otherwise pass for one made in this round.
            std::filesystem::remove(copy);
            // A healthy file where the fresh installation lays none down.
            if (!std::filesystem::exists(file)) {
                std::string bytes;
                for (int i = 1; i <= 45; ++i) bytes += std::to_string(i) + crlf;
                writehost(file, bytes);
            }
            const std::string healthy = readhost(file);
            // With an empty file the cut-off case would have nothing to cut.
            ASSERT_FALSE(healthy.empty());

            // Stays empty for all faults but the cut, which also makes it the right content to
            // compare an empty file with.
            std::string original;
            bool writes = true;
            // mkfifo and create_symlink both fail when the name is already taken.
            std::filesystem::remove(file);
            switch (fault) {
                case Fault::Fifo:
                    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                    break;
                case Fault::Device:
                    // Endless: a read would run until memory runs out.
                    std::filesystem::create_symlink("/dev/zero", file);
                    break;
                case Fault::TooLarge:
                    // The readable content stays at the front and zeros follow it, so only the
                    // size gives a reason to refuse the file.
                    writehost(file, healthy);
                    // Sparse: takes no room, and must not be read.
                    ASSERT_EQ(::truncate(file.c_str(), l.name == "settings" ? std::int64_t{3} << 30 : l.maxbytes + 1), 0);
                    break;
                case Fault::Cutoff: {
                    original = cutoff(healthy, l.recordsize);
                    writehost(file, original);
                    // Files never written back here lose nothing to a cut.
                    if (!neverwritten) {
                        // Widths and line counts are passed as 0 because the loader's own limits
                        // are not at issue; the cut is the problem to be reported.
                        const std::string problem = l.recordsize ? recordfileproblem(original.size(), l.recordsize)
                                                                 : linefileproblem(original, 0, 0);
                        ui.expectmsgbox(damagedtext(l.kind, path, problem), platform::vbOK);
                    }
                    break;
                }
                case Fault::Empty:
                    // Three outcomes: treated as damage and copied, answered with the loader's own
                    // prompt, or passed over in silence.
                    writehost(file, "");
                    if (l.emptyisdamage)
                        ui.expectmsgbox(damagedtext(l.kind, path, "it is empty"), platform::vbOK);
                    else if (!l.emptyprompt.empty())
                        ui.expectmsgbox(l.emptyprompt, l.emptytitle, l.emptyanswer);
                    // Where emptiness is not damage the save is left out, and the check below then
                    // expects the file to be still empty unless the loader filled it.
                    writes = l.emptyisdamage;
                    break;
            }
            if (fault == Fault::Fifo || fault == Fault::Device || fault == Fault::TooLarge) {
                // Asked only after the fault is in place, since the text depends on what stands at
                // the path.
                const std::string reason = readfailure(path, l.maxbytes);
                if (l.name == "release file")  // the release screen's own words
                    ui.expectmsgbox("The release file " + path + " could not be read." + crlf + crlf + reason +
                                        crlf + crlf +
                                        "Its releases are not shown and the file is left as it was; try again "
                                        "when it is free.",
                                    "Release File Not Read", platform::vbOK);
                else
                    ui.expectmsgbox(unreadabletext(l.kind, path, reason), platform::vbOK);
            }
            // stat does not open the file, so it does not hang on the FIFO; for the link it
            // describes the device.
            struct stat before;
            ASSERT_EQ(::stat(file.c_str(), &before), 0);
            l.load();
            if (writes) {
                l.save();
                if (fault != Fault::Empty) {
                    // Only one message was expected, so a second one from this repeat would fail,
                    // and the second save must spare the file as the first did.
                    l.load();  // told once in the run
                    l.save();
                }
            }
            ui.verify();

            struct stat after;
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            // A save that wrote a new file over the name would have left a regular file here.
            if (fault == Fault::Fifo) {
                EXPECT_TRUE(S_ISFIFO(after.st_mode));
            } else if (fault == Fault::Device) {
                // Looks at the link itself, not at its target, so a replaced link is noticed.
                EXPECT_TRUE(std::filesystem::is_symlink(file));
            } else if (fault == Fault::TooLarge) {
                // An equal size rules out a rewrite with shorter contents; the equal inode rules
                // out a new file renamed into place.
                EXPECT_EQ(after.st_size, before.st_size);
                EXPECT_EQ(after.st_ino, before.st_ino);  // never replaced
            } else {
                // The existence check matters for the empty fault: a missing copy also reads as
                // "", which would equal the original.
                const bool kept = std::filesystem::exists(copy) && readhost(copy) == original;
                // An empty CAD preferences file loses nothing: its template fills it.
                const bool fromtemplate =
                    l.name == "CAD preferences" && fault == Fault::Empty && readhost(file).size() == 40800;
                // The bytes from before the load must survive somewhere, in the file or in its
                // copy; the next line then pins down in which cases the copy must exist.
                EXPECT_TRUE(readhost(file) == original || kept || fromtemplate);
                EXPECT_EQ(kept, fault == Fault::Cutoff ? !neverwritten : l.emptyisdamage);
            }
            // Puts back a regular file for the next fault, which reads its healthy bytes from
            // here.
            writehost(file, healthy);
            ui.clearshown();
        }
    }
}

TEST_F(DamagedFiles, CopyThatCannotBeMadeLeavesTheFileAlone) {
    startsettings();
    const std::string path = datafiles::backupsettingspath();
    const std::string file = platform::hostpath(path);
    // One full line and a last one without a line end, so the cut is the only problem found.
    const std::string cut = std::string(40, 'X') + crlf + "YY";
    writehost(file, cut);
    // A folder in the way of every copy name.
    std::filesystem::create_directories(file + ".damaged");
    // With the plain ".damaged" this blocks 999 names, up to ".damaged999", which is where the
    // search for a free name gives up.
    for (int n = 2; n < 1000; ++n) std::filesystem::create_directories(file + ".damaged" + std::to_string(n));
    ui.expectmsgbox("The backup settings file " + path +
                        " is damaged: its last line is cut off (the file ends without a line end)." + crlf + crlf +
                        "No copy of it could be kept (too many damaged copies are kept beside it), so the file is "
                        "left as it was and is not written over.",
                    platform::vbOK);
    datafiles::readbackupsettings();
    // The write is refused because no copy exists: writing now would destroy the only version of
    // the user's data.
    EXPECT_FALSE(datafiles::writebackupsettings());
    EXPECT_EQ(readhost(file), cut);
}

TEST_F(DamagedFiles, AnotherDamagedVersionGetsANewCopyAndTheSameIsNotCopiedAgain) {
    startsettings();
    const std::string path = datafiles::defaultstocklappath();
    const std::string file = platform::hostpath(path);
    writehost(file, "1\r\n2");
    // The word "cut" is passed by the test itself and appears unchanged in the message;
    // keepdamagedfile does not work out the problem on its own.
    ui.expectmsgbox(damagedtext("stock and lap file", path, "cut"), platform::vbOK);
    EXPECT_TRUE(datafiles::keepdamagedfile(path, "stock and lap file", "cut"));
    ui.verify();
    ui.clearshown();
    // The bytes match those already in ".damaged", so the call succeeds without a second copy.
    EXPECT_TRUE(datafiles::keepdamagedfile(path, "stock and lap file", "cut"));
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged2"));
    // Different bytes at the same path need a copy of their own under the next number, and the
    // first copy must not be overwritten.
    writehost(file, "3\r\n4");
    EXPECT_TRUE(datafiles::keepdamagedfile(path, "stock and lap file", "cut"));
    EXPECT_TRUE(ui.messages().empty());  // once a file in the run
    EXPECT_EQ(readhost(file + ".damaged"), "1\r\n2");
    EXPECT_EQ(readhost(file + ".damaged2"), "3\r\n4");
}

TEST_F(DamagedFiles, AFileReadAgainLaterIsWrittenAgain) {
    startsettings();
    const std::string path = datafiles::defaultstocklappath();
    const std::string file = platform::hostpath(path);
    const std::string healthy = readhost(file);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    ui.expectmsgbox(unreadabletext("stock and lap file", path, readfailure(path, datafiles::maxlinefilebytes)),
                    platform::vbOK);
    datafiles::readdefaultstocklap();
    // After a failed read the program holds only defaults, so the write reports false instead of
    // putting them over the user's file.
    EXPECT_FALSE(datafiles::writestocklap(""));
    std::filesystem::remove(file);
    writehost(file, healthy);
    // A read that succeeds lifts the refusal. The write after it must also give back the healthy
    // file byte for byte.
    datafiles::readdefaultstocklap();
    EXPECT_TRUE(datafiles::writestocklap(""));
    EXPECT_EQ(readhost(file), healthy);
}

}  // namespace

// The readers of what comes from outside the program (data files another
// station or program may have written, drawings, the job tracker's
// replies), each given its seeds and then, for a fixed number of runs,
// mutations of them: bytes flipped, set, inserted, cut, repeated and
// spliced. Built with AddressSanitizer and UBSan by `make fuzz`; a fault
// stops the run with the sanitizer's report. A reader refuses what it
// cannot read with the program's error (shown to the user as a message);
// any other exception escaping it is a fault too, and stops the run with
// the input kept in fuzz-<target>.bin. The runs are deterministic: the
// same count finds the same input again.
//
//   fuzz_readers [runs] [target...]   runs per target (default 2000, or
//                                     ZORVA_FUZZ_RUNS); targets by name
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/language/numbers.h"
#include "app/startup/files.h"
#include "app/startup/filesearch.h"
#include "app/startup/freshinstall.h"
#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/library/libraryexport.h"
#include "cad/library/libraryimport.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "exchange/jobtracker.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"
#include "platform/services/http.h"
#include "support/detailingsetup.h"
#include "support/httptestserver.h"
#include "support/temproot.h"

namespace {

// Answers every box with its last button (No, Cancel), so that no reader
// ends the run on a "Quit?" question, and every input box with nothing;
// while yes is set, every question with Yes (OK) and every input box with
// the answer.
class FuzzUI : public platform::UserInterface {
public:
    bool yes = false;
    std::string answer;
    int msgbox(const std::string&, int style, const std::string&) override {
        // Masking with 7 keeps the button set and drops the icon and default-button bits of the
        // style. Retry/Cancel is answered with Cancel even here, since a fixed answer of Retry
        // could repeat a failing step without end.
        if (yes) {
            switch (style & 7) {
                case platform::vbYesNo:
                case platform::vbYesNoCancel: return platform::vbYes;
                case platform::vbRetryCancel: return platform::vbCancel;
                case platform::vbAbortRetryIgnore: return platform::vbIgnore;
                default: return platform::vbOK;
            }
        }
        switch (style & 7) {
            case platform::vbOKCancel:
            case platform::vbRetryCancel:
            case platform::vbYesNoCancel: return platform::vbCancel;
            case platform::vbYesNo: return platform::vbNo;
            case platform::vbAbortRetryIgnore: return platform::vbIgnore;
            default: return platform::vbOK;
        }
    }
    // An empty answer is also what Visual Basic's InputBox gives on Cancel. The proposed default
    // text is ignored in both modes, so a caller gets either nothing or the scripted answer.
    std::string inputbox(const std::string&, const std::string&, const std::string&) override {
        return yes ? answer : "";
    }
    // Hides the form and returns at once, because nobody is there to close it; a modal call that
    // waited would hang the run.
    void showmodal(platform::Form& form) override { form.Hide(); }
    void show(platform::Form&) override {}
    void hide(platform::Form&) override {}
    void unload(platform::Form&) override {}
    void doevents() override {}
    void setcursor(platform::Cursor) override {}
    void beep() override {}
    void playsoundfile(const std::string&) override {}
    int screenwidth() override { return 1024 * platform::twipsperpixel; }
    int screenheight() override { return 768 * platform::twipsperpixel; }
    int textwidth(const std::string& text, const std::string&, double size, bool bold) override {
        return platform::estimatetextwidth(text, size, bold);
    }
    int textheight(const std::string&, const std::string&, double size, bool) override {
        return platform::estimatetextheight(size);
    }
    int lockkeystate(int) override { return 0; }
    void togglelockkey(int) override {}
    void sendkeys(const std::vector<platform::Keystroke>&, bool) override {}
    void copyscreenimage(bool) override {}
};

// A xorshift generator whose start value is an FNV-1a hash of the target's name. Each target
// therefore draws the same sequence whether it runs alone or after others, which is what lets a
// failing input be found again. Xorshift cannot leave a state of zero, hence the nonzero initial
// value.
class Random {
public:
    explicit Random(const std::string& name) {
        for (char c : name) state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Gives a value from 0 to n-1, and 0 when n is 0, so that an empty range does not divide by
    // zero. Callers wanting the end position as well pass size() + 1. The slight bias of the
    // modulo does not matter for picking mutations.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// Texts that readers of numbers, names and structure tend to trip on.
const char* const tokens[] = {"0",  "-1", "32767", "-32768", "2147483647", "1e308", "nan", "\"", "{", "}",
                              "[",  "]",  ":",     ",",      "\\",         "..\\..\\", "\r\n", "\0\0\0\0",
                              "\xff\xff\xff\xff", "9999999999999999999999", "\"jobNo\":\"", "\"token\":\""};

// Takes one seed at random and applies one to eight random changes to it. The seeds must not be
// empty, as one is indexed straight away. Adding, removing or reordering a draw shifts all later
// ones, so the same run number would then give a different input.
std::string mutate(Random& r, const std::vector<std::string>& seeds) {
    std::string s = seeds[r.below(seeds.size())];
    const std::size_t steps = 1 + r.below(8);
    for (std::size_t i = 0; i < steps; ++i) {
        // The position may equal s.size(), which lets the inserting cases append. The cases that
        // need a byte at that place test at < s.size() first, and this also covers a text that has
        // become empty.
        const std::size_t at = r.below(s.size() + 1);
        switch (r.below(8)) {
            case 0:
                // Flips exactly one bit of one byte: a draw of 3, for example, gives the mask 1 <<
                // 3 = 8.
                if (!s.empty()) s[r.below(s.size())] ^= static_cast<char>(1u << r.below(8));
                break;
            case 1:
                if (!s.empty()) s[r.below(s.size())] = static_cast<char>(r.next());
                break;
            case 2: {
                std::string bytes(1 + r.below(16), '\0');
                for (char& c : bytes) c = static_cast<char>(r.next());
                s.insert(at, bytes);
                break;
            }
            case 3:
                // Cuts 1 to 600 bytes, but not past the end: with 1000 bytes and at = 900 the
                // limit is min(100, 600) = 100, the draw gives 0 to 99, and 1 to 100 bytes go.
                if (at < s.size()) s.erase(at, 1 + r.below(std::min<std::size_t>(s.size() - at, 600)));
                break;
            case 4:
                s.resize(r.below(s.size() + 1));
                break;
            case 5:
                // Repeats up to 600 bytes in place; substr shortens the piece near the end of the
                // text. Texts of 1 MiB or more are left alone by this case.
                if (at < s.size() && s.size() < (1u << 20)) s.insert(at, s.substr(at, 1 + r.below(600)));
                break;
            case 6: {
                const std::string& other = seeds[r.below(seeds.size())];
                const std::size_t from = r.below(other.size() + 1);
                // Splices in a random slice of a seed, possibly the one the text came from. The
                // slice may be empty: from can be the end of the other seed, which leaves a length
                // of 0.
                s.insert(at, other.substr(from, r.below(other.size() - from + 1)));
                break;
            }
            default: {
                const std::size_t t = r.below(std::size(tokens));
                // Entry 17 of the table is the run of four zero bytes, whose length a search for
                // the terminator would give as 0. The index is tied to the order of the table:
                // inserting a token before that entry means changing the 17 too.
                const std::size_t length = t == 17 ? 4 : std::char_traits<char>::length(tokens[t]);
                s.insert(at, tokens[t], length);
                break;
            }
        }
    }
    return s;
}

// One reader under test. The name selects it on the command line, seeds its random sequence and
// names the kept input file. read must put the bytes where the reader looks and call the reader
// through quietly(), otherwise a plain refusal would end the program.
struct Target {
    std::string name;
    std::vector<std::string> seeds;
    std::function<void(const std::string&)> read;
    long runs;  // 0: the common count
    std::function<void()> setup = {};  // before its first run
};

// Takes a path of the host system, so callers translate the program's own paths with hostpath()
// first. A file that cannot be opened gives an empty string, not an error. Binary mode keeps the
// line ends and control bytes as they are.
std::string readhostfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folders the inputs are written into: the copies the loaders keep of
// damaged files pile up there, and each new damaged file is compared with
// every copy kept before it.
std::set<std::string> inputfolders;

// Also notes the folder for removekeptcopies(), so inputs have to be written through here; copies
// kept in a folder that is not noted would pile up. The folder must exist already, as opening the
// stream does not create it.
void writehostfile(const std::string& path, const std::string& bytes) {
    inputfolders.insert(std::filesystem::path(path).parent_path().string());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each run starts as a user's first read of a damaged file: the copies kept
// by earlier runs are removed, so that a run costs the same as the first.
void removekeptcopies() {
    // A folder that cannot be listed is skipped. A failed removal does not end the loop, because
    // increment() sets ec afresh before the condition looks at it.
    for (const std::string& folder : inputfolders) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename().string().find(".damaged") != std::string::npos)
                std::filesystem::remove(it->path(), ec);
        }
    }
}

// The drawing window: every pick is answered with a click at the origin.
class FuzzView : public platform::DrawingView {
public:
    // Registers itself as the program's drawing view, and the destructor takes it out again, so
    // the object has to outlive the drawing work done through it.
    FuzzView() {
        platform::setdrawingview(this);
        setviewport(1000, 700);
    }
    ~FuzzView() override { platform::setdrawingview(nullptr); }
    // Returns at once with the same click, so code waiting for a pick does not block. Code that
    // goes on asking until it gets another kind of input would not end.
    platform::ViewInput nextinput() override { return {platform::ViewInput::Kind::Click, {0, 0, 0}, {}, ""}; }
};

// The input being read, kept when a reader lets an exception escape.
const std::string* currentinput = nullptr;
// Set before a target's setup runs, so that an exception there is reported under the right name.
// currentinput is null at that point, and no input file is written.
std::string currenttarget;

// The input goes into the working directory, not the temporary root, so it survives the run.
// abort() ends the process at once, without running destructors.
[[noreturn]] void escaped(const std::string& what) {
    const std::string kept = "fuzz-" + currenttarget + ".bin";
    if (currentinput) writehostfile(kept, *currentinput);
    std::fprintf(stderr, "%s: an exception escaped the reader: %s (input kept in %s)\n", currenttarget.c_str(),
                 what.c_str(), kept.c_str());
    std::fflush(stderr);
    std::abort();
}

// The program's error is a reader's way of refusing (the user is shown
// its message); any other exception is a fault.
void quietly(const std::function<void()>& step) {
    // Handlers are tried in order, so platform::Error must stand first to count as a refusal even
    // if it is a std::exception as well. A refusal skips the rest of its step only; the caller
    // carries on after quietly(), which is why independent reads get a call each.
    try {
        step();
    } catch (const platform::Error&) {
    } catch (const std::exception& e) {
        escaped(std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        escaped("not a standard exception");
    }
}

// Parts of one input that stand for several files.
const std::string partseparator = "\n\x1e--\x1e\n";
// Returns exactly count strings whatever the input holds, since a mutation may destroy or double a
// separator. With count 4, "A", separator, "B" gives A, B and two empty strings; with four
// separators, the last part keeps the fourth one as content.
std::vector<std::string> parts(const std::string& bytes, std::size_t count) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (out.size() + 1 < count) {
        const std::size_t at = bytes.find(partseparator, from);
        if (at == std::string::npos) break;
        out.push_back(bytes.substr(from, at - from));
        from = at + partseparator.size();
    }
    out.push_back(from <= bytes.size() ? bytes.substr(from) : "");
    out.resize(count);
    return out;
}

// The program-wide state of a fresh installation on the root.
void freshstate() {
    // The order matters: the reset comes first, as it would wipe what the settings file supplies,
    // and cadedition is set last, so that neither of the two decides it.
    app::resetstate();
    quietly([] { datafiles::readparms(); });
    app::state().core.cadedition = true;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    // The environment overrides the default of 2000, and a number on the command line overrides
    // both. A count of 0 still reads each chosen target's seeds, without mutations.
    if (const char* env = std::getenv("ZORVA_FUZZ_RUNS")) runs = std::atol(env);
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An argument made only of digits is the count, and the last one given wins. Anything else
        // is taken as a target name; a name that matches no target is passed over without a
        // message.
        if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) runs = std::atol(arg.c_str());
        else only.push_back(arg);
    }

    // The root, the answering interface and the clock are in place before the first program call
    // below, so that the installation is made in the temporary folder and no box waits for a user.
    testsupport::TempRoot root{"C"};
    FuzzUI ui;
    platform::setui(&ui);
    platform::ManualClock clock{36000.0};
    clock.setautostep(0.001);
    platform::setclock(&clock);
    quietly([] { app::ensuredefaultinstallation(); });
    freshstate();
    // Taken now, because the settings target overwrites this file with mutated text.
    const std::string parms = readhostfile(platform::hostpath(datafiles::parmsfile()));

    // Seeds the program writes itself.
    std::string barlistseed;
    std::string jobmasterseed;
    std::string releaseseed;
    std::string queueseed;
    {
        datafiles::Jobrecord job;
        job.Jobnumber = "F1";
        job.Jobname = "FUZZ";
        datafiles::Releaserecord release;
        release.Releasenumber = "F1-1";
        release.Materialusage = "WALLS";
        // Records count from 1: slot 0 stays blank here and in the job and release lists below.
        std::vector<datafiles::Barline> lines(3);
        lines[1].qty = 4;
        lines[1].szgr = "#5";
        lines[2].qty = 2;
        lines[2].szgr = "#4";
        const std::string det = datafiles::barlistpath("F1-1");
        // The program's own writer makes the file, and its bytes become the seed, so the seed
        // follows the format when the writer changes. If the writer refuses, the seed is what the
        // file then holds, or empty if there is none.
        quietly([&] { datafiles::writebarlist(det, lines, true, job, release); });
        barlistseed = readhostfile(platform::hostpath(det));
        std::vector<datafiles::Jobrecord> jobs{datafiles::Jobrecord{}, job, job};
        jobs[2].Jobnumber = "F2";
        quietly([&] { datafiles::saveradazudiv(jobs); });
        jobmasterseed = readhostfile(platform::hostpath(datafiles::radazudivpath("C:")));
        std::vector<datafiles::Releaserecord> releases{datafiles::Releaserecord{}, release, release};
        releases[2].Releasenumber = "F1-2";
        quietly([&] { datafiles::writerelease("F1", releases); });
        releaseseed = readhostfile(platform::hostpath(datafiles::releasefilepath("F1")));
        queueseed = job.encode() + jobs[2].encode();
    }

    // The detailing state with a release drawing open in the window.
    FuzzView view;
    // Used for the library seed and as the setup of the callout, macros and library targets.
    // freshstate() must come first because it resets the state the other steps fill in, and the
    // drawing is opened last, on the finished state and folders.
    auto cadstate = [&] {
        freshstate();
        quietly([] { cad::loadcadprefs(); });
        quietly([] { app::loadmaterialfile(); });
        quietly([] { app::setunitmodes(); });
        app::state().cad.intellicad = false;
        quietly([] { cad::setentitytypecodes(); });
        app::state().settings.calloutfolder = "C:\\ACAD\\";
        quietly([] { app::makefolder("C:\\ACAD\\"); });
        quietly([] { app::makefolder(cad::dwglibraryfolder()); });
        testsupport::openreleasedrawing(view, "F1-1");
    };

    // A drawing-library item the program exports: an outline, a bar and its
    // callout text linked to call numbers 1 and 2, three bar lines; its
    // four files joined as one input.
    std::string libraryseed;
    {
        cadstate();
        quietly([&] {
            auto& ms = cad::caddoc()->modelspace();
            ms.AddLightWeightPolyline({0, 0, 120, 0, 120, 60, 0, 60});
            cad::linkentitytoline(ms.AddLine({10, 20, 0}, {110, 20, 0}), app::strnumber(1), 0);
            cad::linkentitytoline(ms.AddText("2-#5 A1", {10, 30, 0}, 4), app::strnumber(2), -1);
        });
        std::vector<datafiles::Barline> lines(4);
        for (int i = 1; i <= 3; ++i) {
            lines[i].line = i;
            lines[i].qty = static_cast<int16_t>(i + 1);
            lines[i].szgr = i == 1 ? "#5" : "#4";
            lines[i].callno = static_cast<int16_t>(i < 3 ? i : 0);
            lines[i].functiongroup = static_cast<int16_t>(i > 1 ? i - 1 : 0);
        }
        const std::string source = datafiles::barlistpath("F1-1");
        quietly([&] { datafiles::writebarlist(source, lines, true); });
        // Lets the export pass its questions and supplies FUZZ as the item's name, under which the
        // four files are read back below.
        ui.yes = true;
        ui.answer = "FUZZ";
        quietly([&] { cad::exportlibrarydrawing(lines, source); });
        ui.yes = false;
        for (const char* ext : {".DXF", ".DET", ".DEE", ".DEC"}) {
            // A separator precedes each file but the first, even if the drawing came out empty, so
            // that the four parts keep their places when parts() splits them.
            if (!libraryseed.empty() || std::string(ext) != ".DXF") libraryseed += partseparator;
            libraryseed += readhostfile(platform::hostpath(cad::dwglibraryfolder() + "FUZZ" + ext));
        }
        // With no file exported, the seed would still hold three separators of 6 bytes, 18 in all,
        // so a test for an empty seed would miss the failure. The run goes on after the message.
        if (libraryseed.size() < 200) std::fprintf(stderr, "the library item seed was not exported\n");
    }

    // Macro files: each line a usage note, a formula and an ID.
    std::string macroseed;
    {
        const char* const formulas[][3] = {
            {"HOOKED ONE END", "S90+[10-0]", "H"},   {"TWO HOOKS", "2*S180+L1", "HH"},
            {"DIAMETERS", "-24D+[10-0]", "D"},      {"ROOT", "SQRT([5-0]X[5-0]-[4-0]X[4-0])", "R"},
            {"LAPPED", "AT13+[0-1]+L2", "LP"},      {"BRACKETS", "(2D+[1-0])*2", "B"},
        };
        for (const auto& f : formulas) {
            // A record of fixed width: the usage note starts at column 0, the formula at 40 and
            // the ID at 80. Each replace() puts in as many characters as it takes out, which keeps
            // the width, but a text over 40 characters would run into the next field.
            std::string entry(datafiles::macrowidth, ' ');
            entry.replace(0, std::strlen(f[0]), f[0]);
            entry.replace(40, std::strlen(f[1]), f[1]);
            entry.replace(80, std::strlen(f[2]), f[2]);
            macroseed += entry + "\r\n";
        }
    }

    // callout.TXT: a detailing callout row by row, and a table with boxes.
    const std::string calloutrow = std::string(50, ' ') + "{{{ ";
    const std::vector<std::string> calloutseeds = {
        "0\r\n\r\n1-#5 x 10-00" + calloutrow + "1\r\n2-#5 x 8-00" + calloutrow + "2\r\n3-#5 x 6-00" + calloutrow +
            "3\r\n",
        "1\r\nQTY,SIZE,LENGTH,MARK\r\n2,#5,10-00,A1" + calloutrow + "1\r\n12,#4,8-06,B2" + calloutrow +
            "2\r\n",
    };

    std::vector<std::string> dxfseeds;
    for (const char* name : {"good.dxf", "five.dxf", "paperspace.dxf", "faceindex.dxf", "selfinsert.dxf"})
        dxfseeds.push_back(readhostfile(std::string(ZORVA_SOURCE_DIR) + "/tests/platform/fixtures/dxf/" + name));

    const std::string det = datafiles::barlistpath("F1-1");
    const std::string hostdet = platform::hostpath(det);
    // The side files share the bar list's name, so its four-character extension is swapped. The
    // loaders are given the program's paths, while the host paths serve for writing the inputs.
    const std::string dec = det.substr(0, det.size() - 4) + ".DEC";
    const std::string dee = det.substr(0, det.size() - 4) + ".DEE";
    const std::string hostdec = platform::hostpath(dec);
    const std::string hostdee = platform::hostpath(dee);
    const std::string hostdes = platform::hostpath(det.substr(0, det.size() - 4) + ".DES");
    const std::string hostdxf = root.host("C/fuzz.dxf");

    testsupport::HttpTestServer server;
    platform::sethttptimeouts({2000, 2000, 2000});
    // Clears the token, the password and the failed-login mark left by the previous input, so that
    // each reply meets the same starting state. The address is that of the local test server.
    auto tracker = [&] {
        app::exchangestate() = {};
        app::state().settings.jtmusing = true;
        app::state().settings.jtmloginfailed = false;
        app::state().settings.jtmbaseurl = server.url();
    };

    // The readers capture main's locals by reference, so whatever they use must stay alive until
    // the loop over the targets has ended.
    std::vector<Target> targets = {
        {"drawing", dxfseeds,
         [&](const std::string& bytes) {
             writehostfile(hostdxf, bytes);
             quietly([&] { platform::Document::open(hostdxf); });
         }, 0},
        {"barlist", {barlistseed},
         [&](const std::string& bytes) {
             writehostfile(hostdet, bytes);
             std::vector<datafiles::Barline> lines;
             quietly([&] { datafiles::readbarlist("F1-1", lines); });
         }, 0},
        {"jobmaster", {jobmasterseed},
         [&](const std::string& bytes) {
             writehostfile(platform::hostpath(datafiles::radazudivpath("C:")), bytes);
             std::vector<datafiles::Jobrecord> jobs(2);
             quietly([&] { datafiles::readradazudiv(jobs); });
         }, 0},
        {"releases", {releaseseed},
         [&](const std::string& bytes) {
             writehostfile(platform::hostpath(datafiles::releasefilepath("F1")), bytes);
             std::vector<datafiles::Releaserecord> releases(2);
             quietly([&] { datafiles::readrelease("F1", releases); });
         }, 0},
        {"updatequeue", {queueseed},
         [&](const std::string& bytes) {
             writehostfile(platform::hostpath(datafiles::radazudivupdpath(true)), bytes);
             std::vector<datafiles::Jobrecord> jobs(2);
             bool found = false;
             quietly([&] { datafiles::readradazudivupd(jobs, true, found, false); });
         }, 0},
        {"sidefiles", {std::string(258, 'C') + std::string(258, ' '), std::string(34 * 3, '1'), "0.25\r\n1\r\nBend Schedule has been done\r\n"},
         [&](const std::string& bytes) {
             // The same bytes go into all three side files, so each loader also meets the seeds
             // meant for the other two. Separate quietly() calls keep a refusal by one from
             // skipping the next.
             writehostfile(hostdec, bytes);
             writehostfile(hostdee, bytes);
             writehostfile(hostdes, bytes);
             std::vector<std::string> items;
             quietly([&] { cad::loadcalloutsfile(dec, items); });
             quietly([&] { cad::loadextrasfile(dee, items); });
             quietly([&] { cad::getdwgsettings("F1-1"); });
         }, 0},
        {"settings", {parms},
         [&](const std::string& bytes) {
             writehostfile(platform::hostpath(datafiles::parmsfile()), bytes);
             freshstate();
         }, 300},
        {"trackerlogin", {"{\"token\":\"abc123\"}", "false", "WRONG USERNAME OR PASSWORD", "token"},
         [&](const std::string& bytes) {
             tracker();
             server.reply(bytes);
             quietly([] { exchange::jtmlogin(); });
         }, 300},
        {"trackerdates",
         {"[{\"jobNo\":\"F1\",\"releaseNo\":\"F1-1\",\"deliveryDate\":\"03/04/24\"},"
          "{\"jobNo\":\"F1\",\"releaseNo\":\"F1-2\",\"deliveryDate\":\"2024-03-05\"}]",
          "TRUE", "[]"},
         [&](const std::string& bytes) {
             tracker();
             // Must follow tracker(), which clears the token; with one held, the update starts as
             // if already logged in.
             app::exchangestate().jtmauthorization = "Bearer abc";
             std::error_code ec;
             // Removes what an earlier input left in this file, so that it cannot influence the
             // present run. The error code keeps a failed removal from throwing.
             std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/relupdlastchecked.txt"), ec);
             server.reply(bytes);
             quietly([] { exchange::jtmupdatedeliverydates(); });
         }, 300},
    };

    std::vector<datafiles::Barline> barlist;
    platform::Form calloutscreen{"CADfrmBarlst"};
    long imported = 0;  // library items taken whole
    targets.push_back({"callout", calloutseeds,
                       [&](const std::string& bytes) {
                           testsupport::openreleasedrawing(view, "F1-1");
                           writehostfile(platform::hostpath("C:\\ACAD\\callout.TXT"), bytes);
                           // Derived from the input's length so that a kept input picks the same
                           // format again: 101 bytes give 6, 100 bytes give 1.
                           app::state().cad.calloutformat = bytes.size() % 2 ? 6 : 1;
                           barlist.assign(6, datafiles::Barline{});
                           for (std::size_t i = 1; i < barlist.size(); ++i) {
                               barlist[i].qty = 1;
                               barlist[i].szgr = "#5";
                               barlist[i].callno = 5;
                           }
                           cad::Calloutscreen on{calloutscreen, barlist, 1};
                           double x = 100, y = 50;
                           bool newpick = false;
                           std::vector<int32_t> callnos{0, 5, 5, 5};
                           std::vector<std::array<std::string, 2>> laps;
                           quietly([&] {
                               cad::inserttextcallout(on, x, y, callnos, true, newpick, false, 0, false, laps);
                           });
                       },
                       0, cadstate});
    targets.push_back({"macros", {macroseed},
                       [&](const std::string& bytes) {
                           writehostfile(platform::hostpath(datafiles::macrofilefolder() + "DEFAULT"), bytes);
                           quietly([] { datafiles::loadmacrofile(""); });
                           quietly([] { datafiles::macrolist(); });
                           datafiles::Barline line;
                           line.qty = 2;
                           line.szgr = "#5";
                           for (std::size_t i = 5; i <= 12; ++i) line.dfinputs[i] = static_cast<int32_t>(i * 12);
                           // A copy, so that the loop does not depend on the program's table
                           // staying unchanged while formulas are evaluated. At most 60 entries
                           // are tried, which bounds the time a much enlarged file can take.
                           const auto table = app::state().datafiles.macroformulas;
                           for (std::size_t i = 1; i < table.size() && i <= 60; ++i) {
                               // The formula begins at column 40. On a shorter entry substr()
                               // would throw std::out_of_range, here outside quietly(), and end
                               // the program over a fault of the harness.
                               if (table[i].size() <= 40) continue;
                               const std::string formula = table[i].substr(40, 40);
                               if (formula.find_first_not_of(' ') == std::string::npos) continue;
                               quietly([&] { functioncodes::macroformulavalue(formula, line, 5); });
                           }
                       },
                       0, cadstate});
    targets.push_back({"library", {libraryseed},
                       [&](const std::string& bytes) {
                           // The order of the extensions below must match the one in which the
                           // seed was joined.
                           const std::vector<std::string> files = parts(bytes, 4);
                           const char* const exts[] = {".DXF", ".DET", ".DEE", ".DEC"};
                           for (std::size_t i = 0; i < 4; ++i)
                               writehostfile(platform::hostpath(cad::dwglibraryfolder() + "FUZZ" + exts[i]), files[i]);
                           testsupport::openreleasedrawing(view, "F1-2");
                           quietly([] { cad::caddoc()->drawing().AddLine({0, 0, 0}, {5, 5, 0}); });
                           app::state().cad.extras.clear();
                           app::state().cad.drawnitems.clear();
                           barlist.assign(2, datafiles::Barline{});
                           barlist[1].qty = 1;
                           barlist[1].szgr = "#4";
                           const std::string folder = cad::dwglibraryfolder();
                           // Stands in for the user's choice in the search dialog: the file name
                           // goes into seekresult5 and the folder is returned without its trailing
                           // separator.
                           app::setfilesearchhook([&](const std::string&, const std::string&, const std::string&,
                                                      const std::string&) {
                               app::state().core.seekresult5 = "FUZZ.DXF";
                               return folder.substr(0, folder.size() - 1);
                           });
                           ui.yes = true;
                           quietly([&] {
                               if (cad::importlibrarydrawing(barlist, datafiles::barlistpath("F1-2"), {})) ++imported;
                           });
                           ui.yes = false;
                           // The hook holds a reference to folder, a local of this run, so it must
                           // be taken out before the function returns. This line is reached after
                           // a refusal too, because quietly() absorbs it.
                           app::setfilesearchhook({});
                       },
                       0, cadstate});

    for (Target& t : targets) {
        if (!only.empty() && std::find(only.begin(), only.end(), t.name) == only.end()) continue;
        // A target's own count is a ceiling, not a fixed number: with 300, a common count of 2000
        // gives 300 runs and one of 100 gives 100.
        const long count = t.runs > 0 ? std::min(t.runs, runs) : runs;
        const auto start = std::chrono::steady_clock::now();
        Random r(t.name);
        currenttarget = t.name;
        if (t.setup) t.setup();
        // The unchanged seeds are read first, in addition to the counted runs.
        for (const std::string& seed : t.seeds) {
            currentinput = &seed;
            t.read(seed);
        }
        for (long i = 0; i < count; ++i) {
            const std::string input = mutate(r, t.seeds);
            currentinput = &input;
            t.read(input);
            removekeptcopies();
        }
        // The last input was local to the loop; clearing the pointer keeps escaped() from writing
        // out a text that no longer exists.
        currentinput = nullptr;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-14s %6ld runs  %6.1f s  clean", t.name.c_str(), count, seconds);
        if (t.name == "library") std::printf("  (%ld imported)", imported);
        std::printf("\n");
        // Flushed per target, so that the finished lines are out even if a later target aborts.
        std::fflush(stdout);
    }
    // Forms a reader left loaded (a display box waiting for its timer) are
    // unloaded before the program's statics go.
    const std::vector<platform::Form*> left = platform::loadedforms();
    // Works on a list taken beforehand, as unloading may change the program's own. The interface
    // is still registered here, because unloading can call it.
    for (platform::Form* form : left) quietly([form] { form->Unload(); });
    cad::caddoc().reset();
    cad::cadapp().reset();
    // The clock and the interface are locals of main, so the program's pointers to them are
    // cleared before they go out of scope, after the last calls that may need them.
    platform::setclock(nullptr);
    platform::setui(nullptr);
    return 0;
}

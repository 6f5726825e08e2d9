// The readers of what comes from outside the program (data files another
// station or program may have written, drawings, the job tracker's
// replies), each given its seeds and then, for a fixed number of runs,
// mutations of them: bytes flipped, set, inserted, cut, repeated and
// spliced. Built with AddressSanitizer and UBSan by `make fuzz`; a fault
// stops the run with the sanitizer's report. The runs are deterministic:
// the same count finds the same input again.
//
//   fuzz_readers [runs] [target...]   runs per target (default 2000, or
//                                     ZORVA_FUZZ_RUNS); targets by name
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "cad/connection/releasedrawing.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "exchange/jobtracker.h"
#include "platform/drawing/drawing.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"
#include "platform/services/http.h"
#include "support/httptestserver.h"
#include "support/temproot.h"

namespace {

// Answers every box with its last button (No, Cancel), so that no reader
// ends the run on a "Quit?" question, and every input box with nothing.
class FuzzUI : public platform::UserInterface {
public:
    int msgbox(const std::string&, int style, const std::string&) override {
        switch (style & 7) {
            case platform::vbOKCancel:
            case platform::vbRetryCancel:
            case platform::vbYesNoCancel: return platform::vbCancel;
            case platform::vbYesNo: return platform::vbNo;
            case platform::vbAbortRetryIgnore: return platform::vbIgnore;
            default: return platform::vbOK;
        }
    }
    std::string inputbox(const std::string&, const std::string&, const std::string&) override { return ""; }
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
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// Texts that readers of numbers, names and structure tend to trip on.
const char* const tokens[] = {"0",  "-1", "32767", "-32768", "2147483647", "1e308", "nan", "\"", "{", "}",
                              "[",  "]",  ":",     ",",      "\\",         "..\\..\\", "\r\n", "\0\0\0\0",
                              "\xff\xff\xff\xff", "9999999999999999999999", "\"jobNo\":\"", "\"token\":\""};

std::string mutate(Random& r, const std::vector<std::string>& seeds) {
    std::string s = seeds[r.below(seeds.size())];
    const std::size_t steps = 1 + r.below(8);
    for (std::size_t i = 0; i < steps; ++i) {
        const std::size_t at = r.below(s.size() + 1);
        switch (r.below(8)) {
            case 0:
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
                if (at < s.size()) s.erase(at, 1 + r.below(std::min<std::size_t>(s.size() - at, 600)));
                break;
            case 4:
                s.resize(r.below(s.size() + 1));
                break;
            case 5:
                if (at < s.size() && s.size() < (1u << 20)) s.insert(at, s.substr(at, 1 + r.below(600)));
                break;
            case 6: {
                const std::string& other = seeds[r.below(seeds.size())];
                const std::size_t from = r.below(other.size() + 1);
                s.insert(at, other.substr(from, r.below(other.size() - from + 1)));
                break;
            }
            default: {
                const std::size_t t = r.below(std::size(tokens));
                const std::size_t length = t == 17 ? 4 : std::char_traits<char>::length(tokens[t]);
                s.insert(at, tokens[t], length);
                break;
            }
        }
    }
    return s;
}

struct Target {
    std::string name;
    std::vector<std::string> seeds;
    std::function<void(const std::string&)> read;
    long runs;  // 0: the common count
};

std::string readhostfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writehostfile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whatever a reader throws is its way of refusing; only faults count.
void quietly(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

// The program-wide state of a fresh installation on the root.
void freshstate() {
    app::resetstate();
    quietly([] { datafiles::readparms(); });
    app::state().core.cadedition = true;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    if (const char* env = std::getenv("ZORVA_FUZZ_RUNS")) runs = std::atol(env);
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) runs = std::atol(arg.c_str());
        else only.push_back(arg);
    }

    testsupport::TempRoot root{"C"};
    FuzzUI ui;
    platform::setui(&ui);
    platform::ManualClock clock{36000.0};
    clock.setautostep(0.001);
    platform::setclock(&clock);
    quietly([] { app::ensuredefaultinstallation(); });
    freshstate();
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
        std::vector<datafiles::Barline> lines(3);
        lines[1].qty = 4;
        lines[1].szgr = "#5";
        lines[2].qty = 2;
        lines[2].szgr = "#4";
        const std::string det = datafiles::barlistpath("F1-1");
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

    std::vector<std::string> dxfseeds;
    for (const char* name : {"good.dxf", "five.dxf", "paperspace.dxf", "faceindex.dxf", "selfinsert.dxf"})
        dxfseeds.push_back(readhostfile(std::string(ZORVA_SOURCE_DIR) + "/tests/platform/fixtures/dxf/" + name));

    const std::string det = datafiles::barlistpath("F1-1");
    const std::string hostdet = platform::hostpath(det);
    const std::string dec = det.substr(0, det.size() - 4) + ".DEC";
    const std::string dee = det.substr(0, det.size() - 4) + ".DEE";
    const std::string hostdec = platform::hostpath(dec);
    const std::string hostdee = platform::hostpath(dee);
    const std::string hostdes = platform::hostpath(det.substr(0, det.size() - 4) + ".DES");
    const std::string hostdxf = root.host("C/fuzz.dxf");

    testsupport::HttpTestServer server;
    platform::sethttptimeouts({2000, 2000, 2000});
    auto tracker = [&] {
        app::exchangestate() = {};
        app::state().settings.jtmusing = true;
        app::state().settings.jtmloginfailed = false;
        app::state().settings.jtmbaseurl = server.url();
    };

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
             app::exchangestate().jtmauthorization = "Bearer abc";
             std::error_code ec;
             std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/relupdlastchecked.txt"), ec);
             server.reply(bytes);
             quietly([] { exchange::jtmupdatedeliverydates(); });
         }, 300},
    };

    for (Target& t : targets) {
        if (!only.empty() && std::find(only.begin(), only.end(), t.name) == only.end()) continue;
        const long count = t.runs > 0 ? std::min(t.runs, runs) : runs;
        const auto start = std::chrono::steady_clock::now();
        Random r(t.name);
        for (const std::string& seed : t.seeds) t.read(seed);
        for (long i = 0; i < count; ++i) t.read(mutate(r, t.seeds));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-14s %6ld runs  %6.1f s  clean\n", t.name.c_str(), count, seconds);
        std::fflush(stdout);
    }
    platform::setclock(nullptr);
    platform::setui(nullptr);
    return 0;
}

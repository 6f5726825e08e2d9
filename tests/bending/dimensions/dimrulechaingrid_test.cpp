// The whole dimension chain over every type text the program may meet
// (every listed code, the numbers 1-99 and the sequence rules' codes, each
// also in lower case and with blanks around, and a few odd texts), several
// dimension sets, two sizes and the settings and requests the rules read:
// the alternate bend set, the CX rule, the T1 family's G, the alternate
// type 19, metric lengths, single-dimension recomputes and custom types.
//
// The chain that runs a line's rules as its index finds them must end as
// the chain that tries every rule in order, with the same dimensions, type
// text and fail flag. And its completions must stay what they
// were when fixtures/dimensions/chaincompletions.txt was written, one hash
// a type text. To write the table afresh (only after a change meant to
// alter results):
// ZORVA_WRITE_DIM_COMPLETIONS=1 build/tests/test_bending --gtest_filter='DimRuleChainGrid.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimrules.h"
#include "bending/dimensions/dimruletexts.h"
#include "support/pinnedrows.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/scriptedui.h"

namespace {

const std::string tablepath = std::string(FIXTURES_DIR) + "/dimensions/chaincompletions.txt";
const std::string warningspath = std::string(FIXTURES_DIR) + "/dimensions/chainwarnings.txt";

// Slots 1-12 are A B C D E F G J O H K R.
const std::vector<std::vector<int32_t>> dimsets = {
    {0, 40, 96, 72, 120, 56, 88, 36, 24, 480, 30, 42, 60},
    {0, 48, 144, 60, 144, 48, 100, 48, 0, 0, 0, 0, 0},
    {0, 0, 300, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 40, 48, 0, 48, 0, 48, 40, 24, 528, 12, 12, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 40, 0},
    {0, 0, 200, 250, 300, 250, 100, 0, 0, 1000, 0, 0, 0},
    {0, 10, 100, 0, 100, 50, 0, 30, 0, 0, 30, 40, 100},
    {0, 4800, 96, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

struct Mode {
    const char* name;
    std::function<void()> apply;  // on a fresh imperial state
    int16_t onedimension = 0;
    int32_t dimindex = 0;
};

const std::vector<Mode> modes = {
    {"plain", [] {}},
    {"opt289", [] { app::state().settings.opt289 = true; }},
    {"opt302", [] { app::state().settings.opt302 = true; }},
    {"opt357", [] { app::state().settings.opt357 = true; }},
    {"variant101", [] { app::state().settings.variant101 = true; }},
    {"metric",
     [] {
         auto& c = app::state().core;
         c.lengthimperial = false;
         c.lengthmetric = true;
         c.sizeimperial = false;
         c.sizesoftmetric = true;
         app::state().settings.opt362 = true;
     }},
    {"one A", [] {}, 1, 1},
    {"one B", [] {}, 1, 2},
    {"one C", [] {}, 1, 3},
    {"one D", [] {}, 1, 4},
    {"one O", [] {}, 1, 9},
    {"custom",
     [] {
         // Custom types: one of its own, and two that take built-in codes.
         auto& table = app::state().datafiles.shapemaster;
         table.resize(4);
         table[1].bendcode = "XYZ";
         table[1].itemcodes[1] = "CHK";
         table[1].itemtexts[1] = "E=B+C-2";
         table[2].bendcode = "t1 ";
         table[2].itemcodes[1] = "bhk";
         table[2].itemcodes[2] = "C?K";
         table[2].itemtexts[1] = "O=B+D";
         table[3].bendcode = "3a";
         table[3].itemtexts[1] = "J=D+K";
     }},
};

uint64_t mix(uint64_t hash, int64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string escaped(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out + "\"";
}

class DimRuleChainGrid : public testsupport::AppTest {
protected:
    void setmode(const Mode& mode) {
        app::resetstate();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
        mode.apply();
    }

    // The hashes of the texts, one row a text, as the table at path holds
    // them (or, asked for, written to it).
    void expectpinned(const std::string& path, const std::vector<std::string>& texts,
                      const std::vector<uint64_t>& hashes) {
        std::vector<std::string> rows;
        for (std::size_t t = 0; t < texts.size(); ++t) {
            char hex[20];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashes[t]));
            rows.push_back(escaped(texts[t]) + " " + hex);
        }
        expectpinnedrows(path, rows, "ZORVA_WRITE_DIM_COMPLETIONS");
    }
};

TEST_F(DimRuleChainGrid, IndexedChainRunsAsEveryRuleInOrder) {
    const std::vector<std::string> texts = dimruletesting::chaintypetexts();
    struct Run {
        std::string bendtype;
        bending::Dimvalues d{};
        int16_t fail = 0;
        bending::Ruleend end = bending::Ruleend::next;
    };
    int differing = 0;
    for (const Mode& mode : modes) {
        setmode(mode);
        for (const std::string& text : texts) {
            const std::string typetext = app::trimnulls(text);
            const int16_t number = bending::dimtypenumber(typetext);
            for (const std::vector<int32_t>& set : dimsets) {
                for (const int16_t size : {int16_t{4}, int16_t{11}}) {
                    auto run = [&](bending::Ruleend (*chain)(bending::Dimwork&)) {
                        Run r;
                        r.bendtype = text;
                        for (std::size_t slot = 0; slot < set.size(); ++slot) r.d[slot] = set[slot];
                        bending::Dimwork w{size, r.bendtype, typetext, number, r.d, r.fail,
                                           mode.onedimension, mode.dimindex, 0};
                        r.end = chain(w);
                        return r;
                    };
                    const Run indexed = run(bending::runchain), inorder = run(bending::runchaininorder);
                    if (indexed.d == inorder.d && indexed.bendtype == inorder.bendtype &&
                        indexed.fail == inorder.fail && indexed.end == inorder.end)
                        continue;
                    if (++differing <= 20)
                        ADD_FAILURE() << mode.name << " " << escaped(text) << " size " << size << " set "
                                      << (&set - dimsets.data());
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(DimRuleChainGrid, CompletionsStayAsPinned) {
    const std::vector<std::string> texts = dimruletesting::chaintypetexts();
    std::vector<uint64_t> hashes(texts.size(), 14695981039346656037ull);
    for (const Mode& mode : modes) {
        setmode(mode);
        for (std::size_t t = 0; t < texts.size(); ++t) {
            for (const std::vector<int32_t>& set : dimsets) {
                for (const int16_t size : {int16_t{4}, int16_t{11}}) {
                    std::string bendtype = texts[t];
                    bending::Dimvalues d{};
                    for (std::size_t slot = 0; slot < set.size(); ++slot) d[slot] = set[slot];
                    int16_t fail = 0;
                    bending::derivemissingdims(size, bendtype, d, fail, mode.onedimension, mode.dimindex, 0);
                    uint64_t& hash = hashes[t];
                    for (std::size_t slot = 1; slot <= 12; ++slot) hash = mix(hash, d[slot]);
                    for (char c : bendtype) hash = mix(hash, c);
                    hash = mix(hash, static_cast<int64_t>(bendtype.size()));
                    hash = mix(hash, fail);
                }
            }
        }
    }
    expectpinned(tablepath, texts, hashes);
}

// With warnings on: the notices of the arcs that change their type, the
// spiral's question (answered Yes, then No) and its notice of too many
// turns, in the modes those rules read, for every type text. Pinned in
// fixtures/dimensions/chainwarnings.txt as the completions above are.
TEST_F(DimRuleChainGrid, CompletionsWithWarningsStayAsPinned) {
    // Answers every box: a question by `yes`, any other box OK.
    struct Answering : testsupport::ScriptedUI {
        bool yes = true;
        int msgbox(const std::string& prompt, int style, const std::string& title) override {
            boxes += prompt + "|" + title + "|";
            return (style & platform::vbYesNo) == platform::vbYesNo ? (yes ? platform::vbYes : platform::vbNo)
                                                                    : platform::vbOK;
        }
        std::string boxes;
    } answering;
    platform::setui(&answering);
    const std::vector<std::vector<int32_t>> warningsets = {
        dimsets[0],
        {0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100},           // an arc over half its circle
        {0, 0, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100},           // and under
        {0, 4800, 96, 24, 480, 0, 0, 0, 0, 0, 0, 0, 0},        // implausible spiral turns
        {0, 4800, 96, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // too many turns
        {0, 4800, 96, 24, 0, 0, 0, 0, 0, 1000, 0, 0, 0},       // turns to fill, a typed O
    };
    const std::vector<std::string> texts = dimruletesting::chaintypetexts();
    std::vector<uint64_t> hashes(texts.size(), 14695981039346656037ull);
    for (const Mode& mode : modes) {
        if (std::string_view(mode.name) != "plain" && std::string_view(mode.name) != "opt289" &&
            std::string_view(mode.name) != "metric")
            continue;
        setmode(mode);
        for (std::size_t t = 0; t < texts.size(); ++t) {
            for (const std::vector<int32_t>& set : warningsets) {
                for (const bool yes : {true, false}) {
                    std::string bendtype = texts[t];
                    bending::Dimvalues d{};
                    for (std::size_t slot = 0; slot < set.size(); ++slot) d[slot] = set[slot];
                    int16_t fail = 0;
                    answering.yes = yes;
                    answering.boxes.clear();
                    bending::derivemissingdims(11, bendtype, d, fail, 0, 0, -1);
                    uint64_t& hash = hashes[t];
                    for (std::size_t slot = 1; slot <= 12; ++slot) hash = mix(hash, d[slot]);
                    for (char c : bendtype + "|" + answering.boxes) hash = mix(hash, c);
                    hash = mix(hash, fail);
                }
            }
        }
    }
    platform::setui(&ui);
    expectpinned(warningspath, texts, hashes);
}

}  // namespace

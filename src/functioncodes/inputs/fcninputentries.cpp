// Shorthands typed into the function input grid: "-" for a cell's usual
// value, a multiple of the bar diameter, a length formula or a lap code.
// RANG and the structure codes know, prompt by prompt, which cell holds
// the bar size a length depends on and which prompt a cell copies; the
// other codes go by the words of the column's heading.
#include "functioncodes/inputs/fcninputentries.h"

#include <algorithm>
#include <initializer_list>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/lengths/lengthentry.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "tools/calculators/lengthformula.h"

namespace functioncodes {

namespace {

using platform::skipfailure;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool isoneof(int p, std::initializer_list<int> prompts) {
    return std::find(prompts.begin(), prompts.end(), p) != prompts.end();
}

// What "-" in a structure code's cell stands for.
enum class Usual { copy, stock, lap, hook };
struct Usualrule {
    const char* code;
    int prompt;
    Usual kind;
    int from;  // the prompt copied, or the one holding the bar size
};

constexpr Usualrule usualrules[] = {
    {"FPAD", 13, Usual::copy, 12},  {"FPAD", 16, Usual::copy, 15},  {"FPAD", 21, Usual::copy, 20},
    {"FPAD", 22, Usual::copy, 21},  {"FPAD", 9, Usual::copy, 7},    {"FPAD", 10, Usual::copy, 8},
    {"FPAD", 17, Usual::hook, 8},   {"FPAD", 18, Usual::hook, 10},  {"FCON", 8, Usual::stock, 7},
    {"FCON", 9, Usual::lap, 7},     {"FCON", 13, Usual::stock, 12}, {"FCON", 14, Usual::lap, 12},
    {"FCON", 29, Usual::hook, 27},  {"FCON", 39, Usual::hook, 27},  {"FCON", 38, Usual::lap, 27},
    {"FCON", 55, Usual::stock, 54}, {"FCON", 56, Usual::lap, 54},   {"PANL", 54, Usual::hook, 52},
    {"BEAM", 6, Usual::lap, 9},     {"BEAM", 7, Usual::lap, 10},    {"BEAM", 39, Usual::lap, 37},
    {"BEAM", 11, Usual::hook, 9},   {"BEAM", 34, Usual::hook, 10},  {"DRPR", 10, Usual::stock, 8},
    {"DRPR", 11, Usual::lap, 8},    {"DRPR", 15, Usual::hook, 8},   {"DRPR", 17, Usual::hook, 8},
    {"DRPR", 22, Usual::stock, 20}, {"DRPR", 23, Usual::lap, 20},   {"DRPR", 27, Usual::hook, 20},
    {"DRPR", 29, Usual::hook, 20},  {"DRPR", 34, Usual::stock, 32}, {"DRPR", 35, Usual::lap, 32},
    {"DRPR", 39, Usual::hook, 32},  {"DRPR", 41, Usual::hook, 32},  {"DRPR", 60, Usual::hook, 57},
    {"DRPR", 62, Usual::hook, 57},  {"COLM", 15, Usual::lap, 11},   {"COLM", 31, Usual::lap, 11},
    {"COLM", 23, Usual::lap, 20},   {"COLM", 40, Usual::lap, 16},
};

// The prompt whose size a length formula typed into prompt p of a
// structure code uses, in order of preference (the first not blank); none
// when the cell has no size.
std::vector<int> formulasizeprompts(const std::string& code, int p) {
    auto in = [&](int first, int last) { return p >= first && p <= last; };
    if (code == "FPAD") {
        if (in(1, 25)) return {10, 8};
        if (in(26, 50)) return {26};
    } else if (code == "FCON") {
        if (isoneof(p, {8, 9})) return {7};
        if (isoneof(p, {13, 14, 15})) return {12};
        if (p == 18) return {17};
        if (p == 20) return {19};
        if (isoneof(p, {28, 29, 30, 39})) return {27};
        if (isoneof(p, {42, 44, 45, 46, 47})) return {41};
        if (isoneof(p, {55, 56, 57})) return {54};
        if (p == 58) return {57};
    } else if (code == "PANL") {
        if (p == 8) return {6};
        if (p == 9) return {7};
        if (p == 12) return {11};
        if (p == 23) return {28, 22};
        if (isoneof(p, {51, 53, 54, 55})) return {52};
    } else if (code == "BEAM") {
        if (isoneof(p, {6, 8})) return {9};
        if (isoneof(p, {2, 3, 4, 5, 11})) return {10, 9};
        if (p == 7 || p == 34) return {10};
        if (isoneof(p, {33, 38, 39})) return {37};
        if (isoneof(p, {16, 17, 18, 19, 21, 23, 29, 41, 44, 45})) return {13};
    } else if (code == "DRPR") {
        if (in(1, 19) || in(26, 31)) return {8};
        if (in(20, 25)) return {20};
        if (in(32, 42)) return {32};
        if (in(43, 54)) return {55};
        if (in(55, 75)) return {57};
    } else if (code == "COLM") {
        if (in(1, 19) || in(26, 32)) return {11};
        if (in(20, 25)) return {20};
        if (in(33, 50)) return {33};
    } else if (code == "STIF") {
        if (in(1, 25)) return {26};
        if (in(26, 50)) return {29};
    }
    return {};
}

// The work of one expansion: the grid's current cell on entry (r, c), put
// back after every look elsewhere, and the line the length routines get
// (only its size is set).
struct Expansion {
    datafiles::Barline& line;
    platform::Grid& grid;
    bool expression, lapcode, epoxy;
    std::string text;
    int r, c;
    datafiles::Barline work;
    std::string result;

    void restore() {
        grid.setRow(r);
        grid.setCol(c);
    }
    // The text of a prompt of RANG or a structure code.
    std::string prompttext(int prompt) {
        int col = 0, row = 0;
        std::string t;
        if (fcninputcell(true, true, static_cast<int16_t>(prompt), col, row)) {
            grid.setCol(col);
            grid.setRow(row);
            t = grid.text();
        }
        restore();
        return t;
    }
    // The stock (1) or lap (2) length of a size, a lap code's length, or
    // with expression on the typed diameter multiple; unchanged without a
    // size.
    void sizelength(int kind, const std::string& size) {
        skipfailure([&] {
            if (expression) {
                work.szgr = size;
                result = bending::expandlengthentry(text, work, 0);
                return;
            }
            const int16_t number = app::barsizenumber(size);
            const int16_t row = app::sizetableindex(number);
            if (lapcode && (row > 0 || app::barsizenumber(text) > 0))
                result = app::lengthtotext(bending::laplength(text, number, epoxy));
            else if (!lapcode && row > 0)
                result = app::lengthtotext(stocklaplength(row, kind));
        });
        restore();
    }
    void hooklength(const std::string& size) {
        skipfailure([&] {
            const int32_t kind = functionhooks(line, grid, r, c);
            const char* bendtype = kind == 1 ? "1" : kind == 2 ? "T17" : "2";
            result = app::lengthtotext(bending::standardlength(1, bendtype, app::barsizenumber(size), false));
        });
        restore();
    }
    void clearance() { result = app::lengthtotext(app::state().core.lengthimperial ? 8 : 50); }
};

// RANG and the structure codes: the rule of the cell's prompt.
void structureusual(Expansion& e, const std::string& code, int p) {
    if (code == "RANG") {
        const std::string own = e.line.szgr.raw();
        auto vertical = [&] {
            const std::string size = e.prompttext(8);
            return app::isblank(size) ? own : size;
        };
        if (p == 2 || p == 3) e.sizelength(p - 1, own);
        else if (isoneof(p, {4, 5, 21})) e.hooklength(own);
        else if (p == 10 || p == 11) e.sizelength(p - 9, vertical());
        else if (isoneof(p, {6, 7, 23})) e.hooklength(vertical());
        else if (p >= 12 && p <= 16) e.clearance();
        return;
    }
    for (const Usualrule& rule : usualrules) {
        if (code != rule.code || p != rule.prompt) continue;
        if (rule.kind == Usual::copy) e.result = e.prompttext(rule.from);
        else if (rule.kind == Usual::hook) e.hooklength(e.prompttext(rule.from));
        else e.sizelength(rule.kind == Usual::stock ? 1 : 2, e.prompttext(rule.from));
    }
}

// Every other code: the words of the column's heading.
void headingusual(Expansion& e, const std::string& code) {
    const std::string own = e.line.szgr.raw();
    const std::string heading = app::uppercase(e.grid.GetText(e.c, 0));
    if (contains(heading, "STOCK") || contains(heading, "STK")) e.sizelength(1, own);
    // The macro's own lap input, as settings line 567 numbers it.
    const int32_t lapinput = app::state().settings.opt567;
    if (code == "MACR" && e.text == "-" && lapinput >= 1 && lapinput <= 8 && e.r == 1 && e.c == lapinput + 4)
        e.sizelength(2, own);
    if (contains(heading, "LAP")) e.sizelength(2, own);
    if (!contains(heading, "HK=") && (contains(heading, "HOOK") || contains(heading, "HK"))) e.hooklength(own);
    if (contains(heading, "CLEARANCE") || contains(heading, "CLR")) e.clearance();
    if (app::isblank(e.result)) e.result.assign(1, '-');
}

}  // namespace

int32_t stocklaplength(int16_t row, int kind) {
    const auto& s = app::state();
    double value = s.datafiles.stocklaptable[row][kind];
    if (s.core.sizehardmetric && s.core.lengthimperial) value = value * 4 * 0.03937;
    else if (!s.core.sizehardmetric && s.core.lengthmetric) value = value / 4 * 25.4;
    return static_cast<int32_t>(app::roundhalfeven(value));
}

std::string expandfcninputentry(datafiles::Barline& line, platform::Grid& grid, bool expression,
                                const std::string& text, bool lapcode, bool epoxy, bool formula,
                                std::string* refused) {
    Expansion e{line, grid, expression, lapcode, epoxy, text, grid.row(), grid.col(), {}, {}};
    const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
    int16_t zcode = 0;
    {
        std::string lookup = code;
        findfunctioncode(lookup, zcode);
    }

    if (isstructureorrang(zcode)) {
        const int p = fcninputprompt(true, e.c, e.r);
        skipfailure([&] { structureusual(e, code, p); });
        if (formula) {
            std::string size;
            skipfailure([&] {
                for (int from : formulasizeprompts(code, p)) {
                    size = e.prompttext(from);
                    if (!app::isblank(size)) break;
                }
            });
            if (!app::isblank(size)) e.work.szgr = size;
            skipfailure([&] { e.result = tools::lengthformulaentry(text, e.work, refused); });
        }
    } else if (expression) {
        skipfailure([&] {
            e.work.szgr = line.szgr.raw();
            e.result = bending::expandlengthentry(text, e.work, 0);
        });
    } else if (formula) {
        skipfailure([&] {
            e.work.szgr = line.szgr.raw();
            e.result = tools::lengthformulaentry(text, e.work, refused);
        });
    } else {
        skipfailure([&] { headingusual(e, code); });
    }
    e.restore();
    return app::trimnulls(e.result);
}

int32_t functionhooks(const datafiles::Barline& line, platform::Grid& grid, int row, int col) {
    const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
    auto cell = [&](int c, int r) {
        grid.setCol(c);
        grid.setRow(r);
        return app::uppercase(app::trimnulls(grid.text()));
    };
    auto value = [](const std::string& t) { return safelongvalue(app::Variant(t)); };
    auto at = [&](int c, std::initializer_list<int> rows) { return col == c && isoneof(row, rows); };

    if (code == "PANL" || code == "BEAM" || code == "COLM") return 0;
    if (code == "DRPR") {
        if (!at(2, {15, 17}) && !at(4, {2, 4, 14, 16}) && !at(6, {10, 12})) return 0;
        const std::string angle = cell(col, row + 1);
        if (angle == "90" || angle == "91") return 0;
        if (angle == "180" || angle == "181") return 1;
        return value(angle);
    }
    if (code == "FPAD") {
        if (!at(2, {17, 18})) return 0;
        const std::string type = cell(col, row - 2);
        return type == "1" || type == "2" ? value(type) : 0;
    }
    if (code == "FCON") return at(4, {4, 14}) && cell(4, 15) == "1" ? 1 : 0;
    if (code == "RANG") {
        if (at(2, {4, 5, 6, 7})) return value(cell(2, 20));
        if (at(2, {21, 23})) return value(cell(2, row + 1));
        return 0;
    }
    // The one-row codes: the value under the first heading naming hook kinds.
    for (int c = 1; c <= grid.maxCols(); ++c) {
        if (contains(app::uppercase(grid.GetText(c, 0)), "HK=")) return value(cell(c, 1));
    }
    return 0;
}

}  // namespace functioncodes

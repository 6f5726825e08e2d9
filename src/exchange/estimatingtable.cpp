// The table of the weight summary: one row per material of the weight
// totals with five class groups of a percentage (or piece count) and a
// weight, a quantity note for mesh, per-foot, bagged and accessory
// materials, and total rows with tonnage and averages. With totals in a
// coated category it prints one block per coating category, then all
// categories together; otherwise size by size in two passes, the labor
// materials last.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/state/exchangestate.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "exchange/estimatinglist.h"
#include "exchange/estimatinglistrun.h"
#include "exchange/estimatingprint.h"
#include "platform/files/error.h"

namespace exchange {

namespace {

using platform::skipfailure;
using W = bending::Weighttotalsarray;

// The class read by each group, left to right: all, straight, light bent,
// heavy bent, stock/mill.
constexpr int groupclass[5] = {W::allclasses, W::straight, W::lightbent, W::heavybent, W::stockmill};
// The tracking report's check boxes, drawn as this character.
const std::string trackmark(1, '\x19');

// Categories 3 to 12 map to places 0 to 9, so 4 gives " GA"; an index outside them, such as 2 for
// black, gets no suffix.
const char* coatingsuffix(int k) {
    static const char* suffixes[] = {" EP", " GA", " SS", " BL", " WE", " EW", " GW", " MA", " FX", " FR"};
    return k >= 3 && k <= 12 ? suffixes[k - 3] : "";
}

// The number written with the picture, its sign's place blank.
std::string picture(double value, const char* pic) { return app::formatvalue(app::strnumber(value), pic); }

}  // namespace

// A whole number with the picture "#,###,###": what picture() gives for
// it, written directly, since the table prints thousands of these cells.
std::string groupedwhole(int32_t value) {
    if (value == 0) return "";
    // Widened to 64 bits before negating, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t n = 0; n < digits.size(); ++n) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 has 6
        // left at n = 1 and 3 at n = 4, giving 1,234,567.
        if (n > 0 && (digits.size() - n) % 3 == 0) out += ',';
        out += digits[n];
    }
    return out;
}

// A count with the picture "#####.0", blanks stripped: written directly
// for whole numbers, as the table's quantity texts mostly are.
std::string quantitytenths(double value) {
    // The picture's # places show no zero, so zero reads ".0"; the branch below would write "0.0".
    if (value == 0) return ".0";
    // The bound keeps the value well inside int64_t, as casting a double beyond that range is
    // undefined.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value)) + ".0";
    return app::trimnulls(picture(value, "#####.0"));
}

namespace {

std::string lastchars(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

// Index 0 and anything past the table give nullptr, so callers test the result before reading it.
const app::Materialrecord* material(int32_t i) {
    const auto& table = app::state().core.materialtable;
    if (i < 1 || static_cast<std::size_t>(i) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(i)];
}

char firstupper(const std::string& text) {
    const std::string t = app::trimnulls(text);
    return t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

// Printing the rows of one table: the layout's choices and the running
// page row of the last row printed.
class Table {
public:
    // mc is the index of the total row, which follows the materials: those run from 1 to mc - 1. t
    // refers to the run's own totals, not a copy.
    explicit Table(Estimatinglistrun& r) : run(r), t(r.weighttotals), mc(r.weighttotals.grandtotal()) {}

    void print() {
        if (mc < 1) return;
        lasty = run.row + top();
        bool coated = false;
        // Starts at 3, so totals in black (2) alone do not bring the category blocks.
        for (int k = 3; k <= t.coatings(); ++k) coated = coated || !empty(mc, k);
        if (coated) percategory();
        else sizebysize();
    }

private:
    struct Rowchoice {
        double quantity = 0;      // shown as " Qty = " when the row has no weight
        int notecategory = 0;     // category of the per-foot and bag notes
        bool sizebysize = false;  // the bag note's form
        bool marks = false;       // tracking marks beside the bent weights
    };

    double cell(int32_t i, int m, int q, int k) const { return t(i, m, q, W::alllines, k); }
    double pieces(int32_t i, int k) const { return cell(i, W::allclasses, W::pieces, k); }
    double weight(int32_t i, int k) const { return cell(i, W::allclasses, W::weight, k); }
    double feet(int32_t i, int k) const { return cell(i, W::allclasses, W::feet, k); }
    bool empty(int32_t i, int k) const { return pieces(i, k) == 0 && weight(i, k) == 0; }
    // run.row counts from the list's top row; adding top() gives the row on the page, which lasty
    // and the printing calls use.
    static int16_t top() { return app::exchangestate().estlisttoprow; }
    static double factor() { return app::exchangestate().estlistweightfactor; }

    void text(const std::string& s, double column, double row, bool right = false) {
        skipfailure([&] { printtextatcell(s, column, row, right); });
    }

    void advance(int rows) { run.row = static_cast<int16_t>(run.row + rows); }

    // The label of material i's rows in category k. The part before the
    // coating suffix is worked out once a material.
    std::string sizelabel(int32_t i, int k, bool dropgrades) {
        if (labels.empty()) labels.resize(static_cast<std::size_t>(mc) + 1);
        Label& l = labels[static_cast<std::size_t>(i)];
        // The cached text keeps the dropgrades of the first call. That holds because one table
        // runs either percategory or sizebysize, and each passes a single value throughout.
        if (!l.ready) {
            l.ready = true;
            const app::Materialrecord* m = material(i);
            if (!m) return "";
            const std::string shortname = app::trimnulls(m->mat6.raw());
            std::string size, description, grade;
            app::sizedescriptiontexts(i, run.gradetext, size, description, grade);
            if (!app::sametext(m->category.raw(), "R")) {
                l.text = app::isblank(description) ? shortname : description;
            } else if (app::isblank(size)) {
                // Without a size the short name stands alone, with no coating suffix in any
                // category.
                l.text = shortname;
                l.suffixed = false;
            } else {
                l.text = app::uppercase(description).find('G') != std::string::npos
                             ? app::sizelabel(size) + " Gr " + grade
                             : description;
                if (dropgrades)
                    for (const char* g : {"Gr 60", "Gr 420", "Gr 400"}) l.text = app::replacetext(l.text, g, "");
            }
        }
        // The suffix is joined on each call, since the cached text serves all categories of the
        // material.
        return l.suffixed ? l.text + coatingsuffix(k) : l.text;
    }

    std::string quantitynote(int32_t i, int k, const Rowchoice& choice) const {
        const app::Materialrecord* m = material(i);
        if (!m) return "";
        // A nonzero result is printed as square feet and settles the note before the weight factor
        // code is looked at.
        const double sqft = app::meshweight(i, pieces(i, k));
        if (sqft != 0) {
            // The square feet are those of rolls for an R name, else of sheets.
            return quantitytenths(pieces(i, k)) +
                   (firstupper(m->mat6.raw()) == 'R' ? " Rolls, " : " Sheets, ") +
                   quantitytenths(sqft) + " SqFt.";
        }
        // In category blocks this is the block's own category. Size by size it is 1, so the
        // coating rows of one material repeat the same per-foot or bag figure.
        const int n = choice.notecategory;
        const std::string factorcode = app::uppercase(app::trimnulls(m->wtfactor.raw()));
        if (factorcode == "F") {
            // Ten blanks in front and the last eight characters kept right-align the number: 120.5
            // becomes three blanks and 120.5.
            if (feet(i, n) != 0) return lastchars(std::string(10, ' ') + picture(feet(i, n), "#####.#"), 8) + " LnFt.";
            return "";
        }
        if (factorcode == "B") {
            if (pieces(i, n) == 0) return "";
            const double bags = bending::bagcount(app::roundhalfeven(pieces(i, n)), i);
            // Category blocks show bags alone; size by size shows the pieces, with the bags in
            // brackets.
            if (!choice.sizebysize) return lastchars(std::string(10, ' ') + picture(bags, "#######"), 8) + " Bags";
            const double p = pieces(i, 1);
            return lastchars(std::string(10, ' ') + picture(p, "########"), 8) + " Pcs (" +
                   app::trimnulls(app::strnumber(bags)) + " Bags)";
        }
        if (app::sametext(m->category.raw(), "A") && pieces(i, k) != 0)
            return " Qty = " + quantitytenths(pieces(i, k));
        return "";
    }

    // One row: the page check, its frame, the label and the ten cells.
    void printrow(int32_t i, int k, const std::string& label, const Rowchoice& choice) {
        int16_t y = static_cast<int16_t>(run.row + top());
        // With a page length of 80, a row at 76 moves to the next page and one at 75 stays. y is
        // worked out again because the break changes run.row.
        if (y + 4 >= app::exchangestate().estlistpagelength) {
            run.tablepagebreak();
            y = static_cast<int16_t>(run.row + top());
        }
        // Recorded after the page check, so averages and percategory measure from where the row
        // really went.
        lasty = y;
        skipfailure([&] { estlistrowbox(y, 0, 76); });
        text(label, 1, y);
        const bool bypercent = !summarypieces();
        // With V a percentage is the material's share of the class's total weight, otherwise the
        // class's share of the material's own weight. For 500 straight out of the material's 2000,
        // with 10000 straight in all, V gives 5 and any other setting 25.
        const bool byclasstotal = firstupper(app::state().settings.opt009) == 'V';
        std::string pending;
        for (int g = 1; g <= 5; ++g) {
            const int m = groupclass[g - 1];
            for (int c = 1; c <= 2; ++c) {
                int32_t v = 0;
                skipfailure([&] {
                    if (c == 2) {
                        v = app::clng(factor() * cell(i, m, W::weight, k));
                    } else if (!bypercent) {
                        v = app::clng(cell(i, m, W::pieces, k));
                    } else if (byclasstotal) {
                        const double divisor = cell(mc, m, W::weight, W::allcoatings);
                        v = divisor == 0 ? 0 : app::clng(100 * cell(i, m, W::weight, k) / divisor);
                    } else if (weight(i, W::allcoatings) != 0) {
                        // The divisor spans all coatings, so within a category block the first
                        // group shows that category's share of the material: 1000 of 4000 gives
                        // 25.
                        v = app::clng(100 * cell(i, m, W::weight, k) / weight(i, W::allcoatings));
                    } else if (g == 1 && choice.quantity != 0) {
                        // Reached only in percentage mode for a material without weight; with
                        // piece counts the count itself fills this cell.
                        pending = " Qty = " + quantitytenths(choice.quantity);
                    }
                });
                if (v != 0 || !pending.empty()) {
                    std::string s;
                    if (v != 0) {
                        s = groupedwhole(v);
                    } else {
                        s = pending;
                        pending.clear();
                    }
                    // The marks stand between a group's percentage and its weight: one at 29 for
                    // straight, two from 42 for light bent and two from 55 for heavy bent.
                    if (choice.marks && c == 2 && g >= 2 && g <= 4)
                        text(g == 2 ? trackmark : trackmark + " " + trackmark, g == 2 ? 29 : (g - 1) * 13 + 16, y);
                    const bool quantity = s.find("Qty =") != std::string::npos;
                    // Numbers end at 15 and 23 in the first group and 13 columns further in each
                    // next one, so weights end one column short of the rules at 24, 37, 50 and 63.
                    // A quantity text is longer and ends at 22, running into the place of the
                    // weight it stands in for.
                    text(s, (g - 1) * 13 + (quantity ? 22 : 15) + (c - 1) * 8, y, true);
                }
                // Printed once a row, after the light bent weight, starting just right of the rule
                // at 37.
                if (g == 3 && c == 2) {
                    const std::string note = quantitynote(i, k, choice);
                    if (!note.empty()) text(note, 39, y);
                }
            }
        }
    }

    void sizerow(int32_t i, int k, bool dropgrades, const Rowchoice& choice) {
        Rowchoice c = choice;
        const app::Materialrecord* m = material(i);
        // Total rows call printrow directly and so carry no marks.
        c.marks = run.seventyrowpages && !run.grandtotalscall && m && app::sametext(m->category.raw(), "R");
        printrow(i, k, sizelabel(i, k, dropgrades), c);
    }

    void averages(int k, int16_t row) {
        std::string name;
        double column1 = 30, column2 = 60;
        if (k != W::allcoatings) {
            // Black has an empty suffix, on which substr(1) would throw, so its name is spelled
            // out here. The others drop the suffix's leading blank: 3 gives "EP ONLY: ".
            name = (k == 2 ? std::string("BLACK") : std::string(coatingsuffix(k)).substr(1)) + " ONLY: ";
            column1 = 20, column2 = 52;
        }
        double perfoot = 0, size = 0;
        skipfailure([&] { perfoot = bending::totalsbysize(t, k); });
        skipfailure([&] { size = bending::totalsbysizeclass(t, k); });
        text(name + "Average Lbs per Linear Feet = " + picture(perfoot, "###.0000"), column1, row);
        text(name + "Average Rebar Size = " + picture(size, "###.00"), column2, row);
    }

    // Blocks run from black to the last category with totals, then all coatings together. Empty
    // ones in between print no heading and no rows, but still pass through the page check at the
    // end of the loop.
    void percategory() {
        int last = 2;
        for (int k = 2; k <= t.coatings(); ++k)
            if (!empty(mc, k)) last = k;
        const bool dropgrades = app::state().settings.opt461;
        std::vector<int> blocks;
        for (int k = 2; k <= last; ++k) blocks.push_back(k);
        blocks.push_back(W::allcoatings);
        for (int k : blocks) {
            const bool printed = !empty(mc, k);
            if (printed) {
                advance(2);
                const int16_t y = static_cast<int16_t>(run.row + top());
                if (k == W::allcoatings) text("TOT ALL", 1, y - 2);
                else text(coatingcategoryname(k), 1, y);
                for (int32_t i = 1; i <= mc; ++i) {
                    if (empty(i, k)) continue;
                    app::exchangestate().estlistpagehascontent = true;
                    advance(2);
                    if (i < mc) {
                        if (run.row < 4) run.row = 4;
                        sizerow(i, k, dropgrades, Rowchoice{pieces(i, k), k, false, false});
                    } else {
                        blocktotal(k);
                    }
                }
            }
            // A block that ended too near the page's foot breaks here, so the next heading starts
            // on a new page. lasty is moved along, or the next check would still measure from the
            // old page. Nothing follows the all-coatings block, so it never breaks.
            if (lasty + 2 >= app::exchangestate().estlistpagelength && k != W::allcoatings) {
                run.tablepagebreak();
                lasty = static_cast<int16_t>(run.row + top());
            } else if (k == 10 || printed) {
                advance(2);
            }
        }
    }

    void blocktotal(int k) {
        if (k == W::allcoatings) advance(2);
        double w = 0;
        skipfailure([&] { w = app::clng(factor() * weight(mc, k)); });
        // The added pound is 0.0005 ton, half the last printed place: 2999 pounds give 1.500.
        std::string label = coatingcategoryname(k) + " " + picture((w + 1) / 2000, "###,###.000") + " T";
        // Cuts six characters, as many as "TOTAL " has; the min keeps substr from starting past
        // the end, which would throw.
        label = k == W::allcoatings ? "TOT ALL " + label.substr(std::min<std::size_t>(6, label.size())) : "TOT " + label;
        // The label starts at column 1 and the piece count ends at 15, so a count of four or more
        // digits needs a long label shortened: above 999 the blank before the T goes, above 9999
        // the word TOT.
        if (summarypieces() && label.size() > 14) {
            if (pieces(mc, k) > 9999) label = app::trimnulls(app::replacetext(label, "TOT", ""));
            else if (pieces(mc, k) > 999) label = app::trimnulls(app::replacetext(label, " T", "T"));
        }
        // Called before printrow, while lasty is still the last material's row. With that row at
        // 40, a category prints its total at 42 and the averages at 44; all coatings print the
        // averages at 42 and the total at 44, thanks to the extra advance.
        averages(k, static_cast<int16_t>(lasty + (k == W::allcoatings ? 2 : 4)));
        printrow(mc, k, label, Rowchoice{pieces(mc, k), k, false, false});
    }

    void sizebysize() {
        for (int pass = 1; pass <= 2; ++pass) {
            for (int32_t i = 1; i <= mc; ++i) {
                // The test on i comes first, so the total row is never looked up as a material.
                const bool labor = i < mc && app::materialtype(i) == 4;
                const int first = i == mc ? W::allcoatings : 2;
                const int lastk = i == mc ? W::allcoatings : t.coatings();
                for (int k = first; k <= lastk; ++k) {
                    // A labor material with pieces in category 1 but nothing under black still
                    // gets a row, at k = 2 and with the category 1 count as its quantity.
                    const bool laborall = pass == 2 && labor && k == 2 && pieces(i, 1) != 0;
                    if (empty(i, k) && !laborall) continue;
                    // Labor materials are listed once, after all others.
                    if (pass == 1 && (i == mc || labor)) continue;
                    if (pass == 2 && i < mc && !labor) continue;
                    app::exchangestate().estlistpagehascontent = true;
                    advance(2);
                    if (i < mc) {
                        sizerow(i, k, false, Rowchoice{laborall ? pieces(i, 1) : pieces(i, k), 1, true, false});
                    } else {
                        grandtotal();
                    }
                }
            }
        }
    }

    void grandtotal() {
        advance(2);
        double w = 0;
        skipfailure([&] { w = app::clng(factor() * weight(mc, W::allcoatings)); });
        const app::CoreState& core = app::state().core;
        // A factor of 1 leaves weights in the program's own unit, any other converts them, so
        // kilograms mean metric unconverted or imperial converted.
        const bool kilograms = (core.lengthmetric && factor() == 1.0) || (core.lengthimperial && factor() != 1.0);
        const double tons = kilograms ? (w + 0.5) / 1000 : (w + 1) / 2000;
        const std::string label = "Total " + picture(tons, "###,###.000") + (kilograms ? " MTons" : " Tons");
        // The loop has advanced two rows and this method two more, which leaves the row at lasty +
        // 2 free for the averages above the total.
        averages(W::allcoatings, static_cast<int16_t>(lasty + 2));
        printrow(mc, W::allcoatings, label, Rowchoice{pieces(mc, W::allcoatings), 1, true, false});
    }

    struct Label {
        bool ready = false;
        bool suffixed = true;
        std::string text;
    };

    Estimatinglistrun& run;
    const W& t;
    const int32_t mc;
    // A row on the page, top() included, unlike run.row.
    int16_t lasty = 0;
    std::vector<Label> labels;
};

}  // namespace

// A fresh Table for each call, so cached labels and lasty never carry over from an earlier table.
void Estimatinglistrun::weightsummarytable() { Table(*this).print(); }

}  // namespace exchange

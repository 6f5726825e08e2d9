/*
 * Weighs a bar line in steps: its size/grade gives the material entry, its pieces and length are
 * brought to quarter inches and feet, and the material's unit letter decides how they are
 * multiplied. Feet and bags are worked from the same material entry. The accessory functions turn
 * a line of accessory material into one that carries its own pounds, after which linetotals
 * returns those pounds instead of working them out. Settings and the material table are read from
 * the shared application state.
 */
#include "bending/weights/linetotals.h"

#include <cmath>
#include <string_view>

#include "app/language/conversions.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "platform/files/error.h"

namespace bending {

namespace {

// A length of 1000 mm becomes 157.48 quarter inches.
constexpr double quarterspermm = 0.15748;

// Null for index 0, which is what a failed size lookup gives, and for an index past the table. The
// pointer leads into the shared table and must not outlive a change to it.
const app::Materialrecord* materialat(int32_t index) {
    const auto& table = app::state().core.materialtable;
    if (index < 1 || index >= static_cast<int32_t>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

}  // namespace

// The size/grade read as its text is (trimmed, then trimmed again by the
// lookup), without making the text.
int32_t linematerial(const datafiles::Barline& line) {
    return app::findsize(app::trimmedinline(line.szgr.view()));
}

double linetotals(const datafiles::Barline& line, bool imperial) {
    return linetotals(line, imperial, linematerial(line));
}

// An unknown size ends here with 0 unless the line is an accessory, so material can still be null
// below and is tested again before use.
double linetotals(const datafiles::Barline& line, bool imperial, int32_t index) {
    const auto& s = app::state();
    const app::Materialrecord* material = materialat(index);
    const bool accessory = isaccsizeline(line);
    if (!accessory && !material) return 0;

    double length = 0;
    double pieces = 0;
    if (s.settings.unionrule && linehasrecutdata(line)) {
        // Only the recut pieces count: k9 of them at the shop length.
        if (!app::sametext(line.rccode.text(), "R")) {
            // Set only for codes other than "R". An "R" line keeps length 0, so a material sold by
            // the foot comes to 0 pounds.
            length = line.rcshoplen;
            // The count goes through a copy because linepiececount reads qty from the line, and
            // the caller's line must keep its own.
            datafiles::Barline recut = line;
            recut.qty = line.k9;
            pieces = linepiececount(recut);
        } else {
            pieces = linepiececount(line);
        }
        if (!imperial) length *= quarterspermm;
    } else {
        pieces = linepiececount(line);
        length = line.taglen;
        if (!imperial) {
            length *= quarterspermm;
            if (s.settings.opt285) {
                const double quarters = app::roundhalfeven(length);
                // Skipped for lengths an int32_t cannot hold; they stay unrounded.
                if (std::fabs(quarters) < 2147483647.0)
                    length = app::roundtoinch(static_cast<int32_t>(quarters), true, false);
            }
        }
    }
    const double feet = length / 48.0;
    // Added before the floor. 10 pieces of 240 quarter inches are 50 feet; at 0.668 pounds a foot
    // they make 33.4, which gives 33 with 0.5 and 34 with 0.99999999. A whole 33 stays 33 either
    // way.
    const double addend = s.settings.opt614 == 2 ? 0.99999999 : 0.5;

    double weight = 0;
    if (material) {
        // The letter is compared exactly: a lower-case unit weighs nothing.
        const std::string_view unit = app::trimmedinline(material->wtfactor.view());
        // A unit of more than one character turns into '\0' and weighs nothing, like an unknown
        // letter.
        switch (unit.size() == 1 ? unit[0] : '\0') {
            case 'Q': weight = std::floor(pieces * material->lbsperunit + addend); break;
            case 'L':
            case 'F': weight = std::floor(pieces * feet * material->lbsperunit + addend); break;
            case 'B':
                // Pounds are per bag here, and a bag begun weighs as a full one.
                weight = std::floor(bagcount(app::roundhalfeven(pieces), index) * 1.0 * material->lbsperunit + addend);
                break;
            default: break;
        }
    }
    // Comes last so that the line's own pounds replace whatever a material entry gave.
    if (accessory) weight = line.acclbs;
    return weight;
}

double linetotalfeet(const datafiles::Barline& line, bool imperial) {
    return linetotalfeet(line, imperial, linematerial(line));
}

// Reads the tag length and the plain piece count even for a recut line, unlike linetotals. Three
// pieces of 1000 mm are 472.44 quarter inches, rounded to 472, or 9.83 feet.
double linetotalfeet(const datafiles::Barline& line, bool imperial, int32_t index) {
    if (!materialat(index)) return 0;
    double length = line.taglen;
    if (!imperial) length *= quarterspermm;
    return std::floor(linepiececount(line) * length + 0.5) / 48.0;
}

int32_t bagcount(double quantity, int32_t materialindex) {
    if (materialindex < 1 || materialindex > app::state().core.materialcount) return 0;
    const app::Materialrecord* material = materialat(materialindex);
    if (!material || material->qtyperbag <= 0) return 0;
    // Meant for whole quantities. At 50 per bag, 100 pieces give floor(99 / 50) + 1 = 2, 101 give
    // 3, and 0 gives 0.
    const double bags = std::floor((quantity - 1) / material->qtyperbag) + 1;
    if (std::fabs(bags) > 2147483647.0) return 0;  // beyond a Long: no count rather than garbage
    return static_cast<int32_t>(bags);
}

void accessorytext(datafiles::Barline& line) {
    if (line.taglen != 0 || !line.mark.isblank() || !line.typ.isblank()) return;
    makeaccessoryline(line);
}

// A line that already is an accessory line returns at once, so a second call changes nothing. The
// work is done on a copy that replaces the line at the end.
void makeaccessoryline(datafiles::Barline& line) {
    if (!isaccessorymaterial(line) || isaccsizeline(line)) return;

    datafiles::Barline copy = line;
    // Kept before the size becomes ACC, because the description and the material are looked up by
    // it.
    const std::string size = line.szgr.text();
    copy.szgr = "ACC";
    std::string t1, description, t3;
    app::sizedescriptions(size, "", t1, description, t3);
    copy.accdesc = description;

    const int32_t index = app::findsize(size);
    if (const app::Materialrecord* material = materialat(index)) {
        const std::string unit = app::uppercase(material->wtfactor.text());
        if (unit == "Q") {
            copy.accunits = "Pcs";
        } else if (unit == "B") {
            copy.accunits = "Pcs";
            const int32_t bags = bagcount(std::floor(linepiececount(line)), index);
            const std::string bagtext = "  " + app::numbertext(bags) + " bags";
            const std::string trimmed = app::trimnulls(description);
            // The bag count is added whole or not at all: "  12 bags" takes 9 characters, so the
            // description may have up to 20.
            if (trimmed.size() + bagtext.size() < 30) copy.accdesc = trimmed + bagtext;
        } else if (unit == "F") {
            copy.accunits = "LF";
        }
    }
    try {
        // Weighs the original line, which still has its material size; the copy already says ACC.
        copy.acclbs = app::clng(lineweight(line));
    } catch (const platform::Error&) {
        // A weight beyond a Long keeps the pounds the line had.
    }
    line = copy;
}

std::string accessoryweightsummary(const datafiles::Barline& line, bool jobunits, bool showweight, bool nocount) {
    // With setting 612 on, seven blanks set the parts apart in columns and the heading is left
    // out.
    const std::string separator = app::state().settings.opt612 ? std::string(7, ' ') : std::string();
    std::string text = separator.empty() && !nocount ? "Accessories: " : "";
    if (line.qty != 0 && !nocount) text += app::strnumber(linepiececount(line));
    text = separator + text + " " + separator + line.accunits.text();
    text += " " + separator + line.accdesc.text();
    const bool metric = app::state().core.lengthmetric;
    const std::string weighttext =
        jobunits == metric ? " (" + app::numbertext(std::floor(line.acclbs * 0.4536)) + " KG)"
                           : " (" + app::numbertext(line.acclbs) + " LBS)";
    if (showweight && line.acclbs != 0) text += " " + separator + weighttext;
    return text;
}

std::string weightcategorytitles(int32_t row) {
    if (row >= 1 && row <= 10) return app::numbertext(row + 1);
    switch (row) {
        case 11: return "14";
        case 12: return "18";
        case 13: return "Other";
        case 16: return "Mesh";
        case 17: return "Acc QTY";
        case 20: return "Total";
        default: return "";
    }
}

}  // namespace bending

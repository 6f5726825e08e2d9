// The unit price listing: each bar line's row turned into its ordered
// quantity, mark, size, length or bend description, item number, quantity
// in the price unit, unit price and extended amount, priced from the unit
// price table by the line's class; after each pass a subtotal row with the
// weight, freight and subtotal, and with a tax a total row.
#include <string>
#include <vector>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/stocklengths.h"
#include "bending/weights/weights.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

std::string formatted(double value, const std::string& picture) {
    return app::formatvalue(app::numbertext(value), picture);
}

// Fields of a unit price table entry.
enum Pricefield {
    material = 1,
    // Each item number is followed directly by its unit price: 2 has its price in field 3, 4 in 5,
    // 6 in 7 and 8 in 9. unitpricerow relies on this when it reads item + 1.
    stritem = 2,
    ltitem = 4,
    hvyitem = 6,
    stockitem = 8,
    // The highest index in use, so the size test against it in unitpriceentry covers the other
    // fields as well.
    unitcode = 10,
};

// A bent line's dimensions joined by "x", cut short with "x etc".
std::string benddescription(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t k = 6; k <= 16; ++k) {
        if (app::isblank(cells[k])) continue;
        const std::string dimension = app::trimnulls(cells[k]);
        if (text.empty()) {
            text = dimension;
        } else if (text.size() <= 15) {
            // The length is tested before adding, so the text may pass the limit: 15 characters
            // still take "x12" and become 18.
            text += "x" + dimension;
        } else {
            // Reached only with a further non-blank dimension in hand, so "x etc" stands for at
            // least one left out.
            text += "x etc";
            break;
        }
    }
    return text;
}

}  // namespace

// Returns the first entry whose material matches the line's size, or null. Row 0 is not searched
// and entries too short to hold a unit code are passed over. The pointer leads into unitprices and
// is good only while that table is unchanged.
const std::vector<std::string>* Barlistprintout::unitpriceentry(const datafiles::Barline& line) const {
    const std::string size = line.szgr.raw();
    for (std::size_t r = 1; r < unitprices.size(); ++r) {
        const std::vector<std::string>& entry = unitprices[r];
        if (entry.size() > unitcode && app::sametext(entry[material], size)) return &entry;
    }
    return nullptr;
}

// Expects rowcells to hold the line's ordinary bar row and rewrites it as a price row. The new
// cells are gathered in a separate vector because the sources would otherwise be overwritten while
// still needed.
void Barlistprintout::unitpricerow(int32_t i) {
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    rowcells.resize(18);
    std::vector<std::string> price(10);
    price[1] = rowcells[1];
    price[3] = rowcells[4];
    price[4] = rowcells[2];
    price[5] = bending::linehasbend(line) ? benddescription(rowcells) : rowcells[3];

    const double pounds = bending::lineweightwithwaste(line);
    if (const std::vector<std::string>* entry = unitpriceentry(line)) {
        const std::string code = app::uppercase(app::trimnulls((*entry)[unitcode]));
        if (code == "KG") {
            // Pounds to kilograms: 100 pounds give 45.360.
            price[7] = formatted(pounds / 2.2046, "####0.000");
        } else if (code == "T") {
            // A ton here is 2000 pounds, so 5000 pounds give 2.500.
            price[7] = formatted(pounds / 2000, "####0.000");
        } else if (code == "WH" || code == "CWT") {
            price[7] = formatted(pounds / 100, "####0.000");
        } else if (code == "W" || code == "LB") {
            price[7] = formatted(pounds, "####0.000");
        } else if (code == "EA" || code == "Q") {
            price[7] = formatted(app::val(rowcells[1]), "####0.000");
        } else if (code == "LF" || code == "F") {
            // The length of one piece in feet.
            const int32_t quarters =
                app::state().core.lengthmetric ? app::mmtoquarters(line.taglen) : line.taglen;
            // Lengths count in quarter inches, 48 to the foot, so 480 gives 10.000. Metric lengths
            // are converted to quarters first.
            price[7] = formatted(quarters / 48.0, "####0.000");
        } else {
            price[7] = code;
        }

        int item = stritem;
        // A stock length bar takes the stock item whatever its bend class. Otherwise class 1 is
        // heavy, class 2 light, and the rest keep the straight item.
        if (bending::isstocklengthbar(app::trimnulls(jobnumber), line)) {
            item = stockitem;
        } else {
            const int cls = bending::bentclass(line);
            if (cls == 1) item = hvyitem;
            if (cls == 2) item = ltitem;
        }
        price[6] = (*entry)[static_cast<std::size_t>(item)];
        const std::string unitprice = app::trimnulls((*entry)[static_cast<std::size_t>(item) + 1]);
        if (app::isblank(price[7])) {
            price[9] = "???";
        } else {
            price[8] = unitprice + app::trimnulls((*entry)[unitcode]);
            // The amount is worked out from the quantity as printed: 45.360 at 2.00 gives 90.72.
            price[9] = formatted(app::val(price[7]) * app::val(unitprice), "####0.00");
        }
    }

    clearrowcells();
    for (std::size_t k = 1; k <= 9; ++k) rowcells[k] = price[k];
    // The weight counts even when the table has no entry for the size and the price cells stay
    // blank.
    unitpriceweight += pounds;
    // Reads back the formatted amount, so the subtotal adds up the figures on the page and not
    // unrounded ones.
    unitpriceamount += app::val(rowcells[9]);
}

// Prints the subtotal row and, with a positive tax, a total row, then zeroes the sums. Without
// elevenpoint it returns at once and leaves them alone.
void Barlistprintout::unitpricetotals() {
    app::PrintingState& p = page();
    if (!p.elevenpoint) return;
    auto printtotalsrow = [&] {
        // With toprows 10 and lineonpage 5 the row is 22. Adding 2 to lineonpage afterwards puts a
        // following row at 26.
        cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        printrowcells();
        double left = 0, right = 76;
        printrowgrid(cellrow, left, right, 0);
        p.lineonpage = static_cast<int16_t>(p.lineonpage + 2);
    };

    clearrowcells();
    double freightamount = 0;
    if (!app::isblank(freight)) {
        rowcells[1] = "Freight @ " + app::trimnulls(freight) + " per ton = $" +
                      formatted(app::val(freight) * unitpriceweight / 2000, "####0.00");
        // Freight is read back from its own text after the "$", so the total uses the rounded
        // figure. A rate of 50 on 3000 pounds gives 75.00.
        freightamount = app::val(rowcells[1].substr(rowcells[1].find('$') + 1));
    }
    // Must be noted before the total row clears the cells and with them the "$".
    const bool freightrow = rowcells[1].find('$') != std::string::npos;
    rowcells[5] = formatted(unitpriceweight, "######0") + " lbs";
    rowcells[6] = "Tons";
    rowcells[7] = formatted(unitpriceweight / 2000, "####0.000");
    rowcells[8] = "Subtotal";
    rowcells[9] = formatted(unitpriceamount, "#######0.00");
    printtotalsrow();

    const double taxrate = app::val(tax);
    if (taxrate > 0) {
        clearrowcells();
        rowcells[6] = (freightrow ? "With Shipping & " : "With ") + app::trimnulls(tax);
        rowcells[8] = "Total";
        // Tax is charged on the freight too: 75.00 and 1000.00 at 8 percent come to 1161.00.
        const double total = freightrow ? (freightamount + unitpriceamount) * (1 + taxrate / 100)
                                        : unitpriceamount * (1 + taxrate / 100);
        rowcells[9] = formatted(total, "####0.00");
        printtotalsrow();
    }
    // Cleared so that the next pass sums its own lines.
    unitpriceweight = 0;
    unitpriceamount = 0;
}

}  // namespace printing

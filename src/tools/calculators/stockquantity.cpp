// The stock-quantity question of the Qty column: how many stock bars a
// number of equal straight runs need, each run stock bars lapped together.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/lengths/lengthentry.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "platform/forms/ui.h"
#include "tools/calculators/quantitycalculators.h"

namespace tools {

namespace {

// The text is handed on as typed, without trimming here, so pieces split from "40-0 , 2-6" still
// carry their blanks.
int32_t lengthof(std::string text) { return app::texttolength(text); }

std::string lengthshown(int32_t length) { return app::trimnulls(app::lengthtotext(length)); }

// The order of the values named here is the order in which stockbars reads pieces 1 to 4 and in
// which the defaults are offered, so all three must change together.
std::string stockprompt() {
    const std::string br = "\r\n", twice = br + br;
    return "This will compute the total quantity of stock bars required given the following 4 values:" + twice +
           "The Stock length (example 40-0)" + twice + "The Lap length (example 2-6)" + twice +
           "The Total quantity of bar runs (example 10)" + twice + "The Length of one bar run (example 9000-0)" +
           twice + br + "First, click to the Right in the box below" + br +
           "so that you do not erase the defaults, " + br +
           "then enter/modify your 4 values (separate with commas):";
}

// The stock bars for the four typed values; 0 when they make no sense.
int32_t stockbars(const std::vector<std::string>& pieces, const datafiles::Barline& line) {
    // Element 0 of pieces is not used; the typed values start at 1.
    const int32_t stock = lengthof(pieces[1]);
    // Of the three lengths only the lap is expanded as a length entry, with the bar line at hand,
    // before it is read.
    const int32_t lap = lengthof(bending::expandlengthentry(app::trimnulls(pieces[2]), line, 1));
    const int32_t runs = app::clng(app::roundhalfeven(app::val(pieces[3])));
    const int32_t run = lengthof(pieces[4]);
    // This also keeps stock above 0 for the division below. The lap is not tested, so a lap of 0
    // passes.
    if (stock <= 0 || runs <= 0 || run <= 0) return 0;

    int32_t full = 0, lastcount = 0, lastlength = 0, hookoverflow = 0;
    double runfeet = 0;
    // One run is split here, and the results come back through the reference arguments. Of these
    // only full and lastlength are used afterwards.
    functioncodes::splitrunstock(run, stock, lap, full, lastcount, lastlength, runfeet, 0, 0, hookoverflow);
    if (full <= 0 && lastlength <= 0) return 0;

    // The products are formed in 64 bits because many runs times many bars can exceed a 32-bit
    // value.
    int64_t total = int64_t{runs} * full;
    if (lastlength > 0) {
        // The runs' last lengths are cut from stock bars.
        const int64_t cut = int64_t{runs} * lastlength;
        // Adding stock - 1 rounds the division up, so a part bar counts as a whole one: 10 last
        // lengths of 10 from a stock length of 40 make 100, and 139 / 40 gives 3 bars.
        total += (cut + stock - 1) / stock;
    }
    return app::clng(static_cast<double>(total));
}

}  // namespace

// The answer goes into qtycalcresult only when it is above 0; otherwise the alert sounds and the
// earlier result stays.
void stockquantitycalc(const datafiles::Barline& line) {
    const auto& core = app::state().core;
    std::string size = app::trimnulls(line.szgr.raw());
    // A line without a size still gets defaults to offer, and the hard metric flag wins over the
    // soft metric one.
    if (app::isblank(size)) size = core.sizehardmetric ? "15" : core.sizesoftmetric ? "13" : "4";
    const int16_t row = app::sizetableindex(app::barsizenumber(size));
    // A size with no table row offers zero lengths; a stock length left at 0 then makes stockbars
    // return 0.
    const int32_t stock = row >= 1 ? functioncodes::stocklaplength(row, 1) : 0;
    const int32_t lap = row >= 1 ? functioncodes::stocklaplength(row, 2) : 0;
    const std::string offered = lengthshown(stock) + " , " + lengthshown(lap) + " , 1 , 9000-0 ";

    const std::string answer = platform::inputbox(stockprompt(), "Stock Quantity: Enter your 4 values", offered);
    std::vector<std::string> pieces(6);
    int16_t count = 0;
    app::splittext(",", answer, pieces, count);
    int32_t total = 0;
    // Total starts at 0 and is set only when stockbars returns, so a wrong number of values and a
    // failed calculation both end in the alert below.
    if (count == 4) platform::skipfailure([&] { total = stockbars(pieces, line); });
    if (total <= 0) {
        app::soundalert();
        return;
    }
    qtycalc().qtycalcresult = total;
}

}  // namespace tools

/*
 * Builds the callout text of one bar line. callouttext puts the multipliers and label before the
 * quantity, adds the mark or the size and length, tidies the blanks, and then appends the note; a
 * comment line's text replaces all of that. singlelinecallouttext starts from this result, swaps
 * in a summary for accessory size lines, and turns backquotes into commas as its last step. Until
 * then a backquote stands for a comma, and in the times marker it also serves as a delimiter, so
 * the order of the steps matters.
 */
#include "cad/callouts/text/calloutlinetext.h"

#include <algorithm>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/linetotals.h"
#include "cad/callouts/text/calloutnotes.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"

namespace cad {

namespace {

// The times sign between size and length while preference line 59 drops
// it: a marker the last step takes out again.
const std::string droppedtimes = "`x`";

std::string rtrimblanks(std::string text) {
    // For a text of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string number(int32_t value) { return app::trimnulls(app::fitnumber(value, 5)); }

// The plain size number of a size/grade, 0 when it is not one.
int32_t wholesize(const std::string& szgr) {
    // The limit of four digits keeps stoi in range; "#5" and "5E" give 0 because of their other
    // characters.
    if (szgr.empty() || szgr.find_first_not_of("0123456789") != std::string::npos || szgr.size() > 4) return 0;
    return std::stoi(szgr);
}

std::string sizepartof(const datafiles::Barline& line) {
    const auto& s = app::state();
    const auto& c = cadsettings();
    const std::string szgr = line.szgr.text();
    const std::string coating = line.ep.raw();
    if (bending::isaccsizeline(line)) return app::trimnulls(sizetextwithgrade(coating, szgr));
    if (app::ismeshline(line) || bending::isaccessorymaterial(line)) {
        std::string part;
        // Index 0 means the size was not found, so the material table is read only for a non-zero
        // index. The weight factor is taken as a unit letter here: Q counts pieces, F linear feet.
        if (const int32_t index = app::findsize(szgr); index != 0 && bending::isaccessorymaterial(line)) {
            const std::string unit = app::uppercase(s.core.materialtable[static_cast<std::size_t>(index)].wtfactor.text());
            if (unit == "Q") part = "Pcs ";
            else if (unit == "F") part = "LF ";
        }
        std::string t1, t2, t3;
        app::sizedescriptions(szgr, "", t1, t2, t3);
        // The second description is preferred; the first serves when the second is blank.
        const std::string description = app::isblank(t2) ? t1 : app::trimnulls(t2);
        return part + app::trimnulls(sizetextwithgrade(coating, description));
    }
    std::string part;
    if (c.cadopt064) {
        // With this preference the coating letter is left off and "[*]" marks a coated bar
        // instead.
        part = callouttextsize(szgr);
        if (!line.ep.isblank()) part += "[*]";
    } else {
        if (app::linehasmetricsize(line)) part = "-";
        // The inner call strips any "#" and adds the coating letter, then the outer one puts the
        // size sign on: "5" with EP becomes "5E", then "#5E". The other way round, the "#" would
        // be stripped again.
        part += callouttextsize(app::trimnulls(sizetextwithgrade(coating, szgr)));
    }
    // The brackets give the same bar in the other size system, as in "#5[16m]" for an imperial job
    // with preference 66 on.
    if (!app::ismetricsize(szgr)) {
        if (s.core.sizesoftmetric && c.cadopt062) {
            part += "[" + std::to_string(app::sizeasimperial(szgr)) + "]";
        } else if (s.core.sizeimperial && c.cadopt066) {
            if (const int32_t n = wholesize(szgr); n != 0)
                part += "[" + std::to_string(app::sizeassoftmetric(n)) + "m]";
        }
    }
    return part;
}

std::string lengthpartof(const datafiles::Barline& line, bool otherunits, const std::string& times) {
    if (line.taglen <= 0) return "";
    const auto& s = app::state();
    std::string length = app::trimnulls(app::lengthtextdual(line.taglen, otherunits));
    // True when the text is in feet and inches: an imperial job in its own units, or a metric job
    // written in the other ones. Millimetre texts have no quarter digit to replace.
    if (s.core.lengthimperial != otherunits) length = lengthwithfractions(length);
    std::string part = " " + times + " " + length;
    if (app::isrebarsize(line.szgr.text()) && !s.core.lengthimperial && !otherunits && cadsettings().cadopt062) {
        // The length is rounded while still in quarter inches, the unit that lengthtotextmode is
        // given here for a feet-inch text.
        const int32_t quarters = app::roundtoinch(app::mmtoquarters(line.taglen), true, false);
        part += "[" + app::trimnulls(app::lengthtotextmode(quarters, true)) + "]";
    }
    return part;
}

// A part that cannot be made (a material table that cannot be read, a
// length beyond the range) is left out; the text is built from the rest.
std::string sizepart(const datafiles::Barline& line) {
    try {
        return sizepartof(line);
    } catch (const platform::Error&) {
        return "";
    }
}

std::string lengthpart(const datafiles::Barline& line, bool otherunits, const std::string& times) {
    try {
        return lengthpartof(line, otherunits, times);
    } catch (const platform::Error&) {
        return "";
    }
}

// A metric spacing in the note followed by its whole inches: "@300 EW"
// becomes "@300[12"] EW".
std::string spacinginches(std::string note) {
    const std::size_t at = note.find('@');
    if (at == std::string::npos || at + 1 >= note.size()) return note;
    const double mm = app::val(note.substr(at + 1));
    // Written as a negated test so that NaN is turned away too; the upper limit keeps the
    // conversion to int32_t in range.
    if (!(mm > 0) || mm > 1e8) return note;
    // For 300 mm this is about 47 quarters, rounded to 48, and 48 / 4 gives 12 inches.
    const int32_t inches = app::roundtoinch(app::mmtoquarters(app::clng(mm)), true, false) / 4;
    const std::string insert = "[" + std::to_string(inches) + "\"]";
    std::size_t place = app::uppercase(note).find("MM", 1);
    if (place != std::string::npos) {
        // The brackets go behind the unit: "@300MM EW" becomes "@300MM[12"] EW".
        place += 2;
    } else {
        const std::size_t digit = note.find_first_of("0123456789", at + 1);
        // The blank is looked for from the first digit on, so one between "@" and the number does
        // not count; without a later blank the brackets go at the end.
        place = digit == std::string::npos ? std::string::npos : note.find(' ', digit);
        if (place == std::string::npos) place = note.size();
    }
    note.insert(place, insert);
    return rtrimblanks(note);
}

}  // namespace

std::string callouttext(datafiles::Barline& line, bool otherunits, bool singlereq, int32_t qtywidth) {
    const auto& s = app::state();
    const auto& choices = s.cad;
    const auto& c = cadsettings();
    const std::string times = c.cadopt059 ? droppedtimes : "x";
    const std::string label = line.detlabel.text();

    std::string quantity = number(line.qty);
    // Padding comes before the multipliers, so it stands between them and the number: width 3
    // turns "12" into " 12".
    if (static_cast<int32_t>(quantity.size()) < qtywidth)
        quantity.insert(0, static_cast<std::size_t>(qtywidth) - quantity.size(), ' ');
    quantity += " ";
    const bool reqstyle = c.cadopt013 == 2 || c.cadopt013 == 3 || c.cadopt013 == 4;
    // In styles 2, 3 and 4 a REQ of 1 is left out; in the other styles it is written as well.
    if (!singlereq && choices.reqcolumn && (!reqstyle || line.req > 1)) {
        if (line.req < 1) line.req = 1;
        const std::string req = number(line.req);
        // With REQ 2 and quantity 12 the first form reads "2x 12", the second "(x2) 12".
        if ((choices.callouttimes && line.times > 1) || c.cadopt013 == 4 || c.cadopt013 == 2)
            quantity = req + "x " + quantity;
        else
            quantity = "(x" + req + ") " + quantity;
    }

    std::string text;
    // Without a quantity there is no size, length or mark; the note or comment below may still
    // give a text.
    if (line.qty > 0) {
        text = quantity;
        // TIMES goes in front of REQ, and the label in front of both: label 7, TIMES 3, REQ 2 and
        // quantity 12 read "(7) 3x 2x 12".
        if (choices.callouttimes && line.times > 1) text = number(line.times) + "x " + text;
        if (s.settings.opt130 && !label.empty()) text = "(" + label + ") " + text;
        if (c.cadopt051) text = rtrimblanks(text) + "-";
        // A bent or marked bar is named by its mark; a straight one without a mark by its size and
        // length.
        if (bending::linehasbend(line) || !line.mark.isblank()) {
            if (c.cadopt013 == 4) {
                text += sizepart(line) + times + " ";
                if (c.cadopt113) text += "x" + lengthpart(line, otherunits, times) + times + " ";
            }
            if (c.cadopt055 || c.cadopt010) text += c.cadopt030 ? "MK " : "MK";
            text += line.mark.text();
        } else {
            text += sizepart(line) + lengthpart(line, otherunits, times);
        }
        // Blanks are taken out before the note is added, so the note keeps its own.
        if (c.cadopt057 && app::linematerialindex(line)) {
            if (s.core.sizeimperial) {
                std::erase(text, ' ');
            } else {
                // In a metric size view the blanks before the first M stay, which keeps quantity
                // and size apart: "12 15m x 4000" becomes "12 15mx4000".
                const std::size_t m = app::uppercase(text).find('M');
                if (m != std::string::npos && m != 0 && m + 1 != text.size()) {
                    std::string tail = text.substr(m + 1);
                    std::erase(tail, ' ');
                    text = text.substr(0, m + 1) + tail;
                }
            }
        }
        // Must run after the blanks are removed, since the blank put in for the marker would be
        // lost with them. It must also run before the note is added: a note holding ",x," turns
        // into the same characters as the marker.
        if (c.cadopt059) app::replacetextref(text, droppedtimes, c.cadopt057 ? " " : "");
    }

    if (choices.calloutnotes) {
        // Nulls at the end go first, because blanks may stand in front of them.
        std::string note = rtrimblanks(app::rtrimnulls(line.comment.raw()));
        if (!s.core.lengthimperial && !otherunits && c.cadopt062) note = spacinginches(note);
        const std::string separator = line.qty <= 0 ? "" : c.cadopt030 ? "  " : " ";
        // The separator is added even when the note is empty, which leaves a blank at the end;
        // singlelinecallouttext trims it. Unit conversion comes after the comma swap, so it sees
        // backquotes in place of commas.
        text += separator + convertnotesmaybe(otherunits, app::trimnulls(commatotick(note)));
    }

    if (choices.calloutcomments && functioncodes::iscommentline(line)) {
        std::string comment = line.commentexpanded.raw();
        std::replace(comment.begin(), comment.end(), '\0', ' ');
        // An assignment, not an addition: whatever was built above is dropped for a comment line.
        text = commatotick(comment);
    }
    return text;
}

std::string singlelinecallouttext(datafiles::Barline& line, bool otherunits, bool singlereq, int32_t qtywidth) {
    const auto& choices = app::state().cad;
    std::string text = callouttext(line, otherunits, singlereq, qtywidth);
    // The text from callouttext is discarded here, but its correction of a REQ below 1 stays in
    // the line.
    if (bending::isaccsizeline(line)) {
        std::string summary = commatotick(bending::accessoryweightsummary(line, !otherunits, true, false));
        app::replacetextref(summary, "Accessories: ", "");
        if (choices.callouttimes && line.times > 1) summary = number(line.times) + "x" + summary;
        // REQ ends up outermost: TIMES 3 and REQ 2 put "2x3x" before the summary.
        if (line.req > 1) summary = number(line.req) + "x" + summary;
        const std::string note = rtrimblanks(app::rtrimnulls(line.comment.raw()));
        if (choices.calloutnotes && !app::isblank(note)) summary += " " + note;
        text = summary;
    }
    return ticktocomma(rtrimblanks(text));
}

std::string commatotick(const std::string& text) {
    std::string result = text;
    std::replace(result.begin(), result.end(), ',', '`');
    return result;
}

// Not an exact inverse of commatotick: a backquote that was in the text from the start comes out
// as a comma too.
std::string ticktocomma(const std::string& text) {
    std::string result = text;
    std::replace(result.begin(), result.end(), '`', ',');
    return result;
}

}  // namespace cad

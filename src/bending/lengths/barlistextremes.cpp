/*
 * Finds the extreme lines of a bar list and words them as one-line notes. One pass over the lines
 * keeps the index of the best line so far; element 0 is not examined, so index 0 can stand for
 * "none found". Both forms of widestbentbar run the same loop, which looks for the highest arc and
 * the widest bent bar together, while longbarcheck and longestbar share one search for the long
 * bar and then add the stock weights text. Lengths become text under the length mode in the shared
 * application state, so a text in the other unit needs its number converted first and the mode
 * switched while it is written.
 */
#include "bending/lengths/barlistextremes.h"

#include <algorithm>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/bentwidth.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/stockweights.h"
#include "platform/files/error.h"

namespace bending {

namespace {

// Switches the length mode for a moment and puts it back.
class Lengthmode {
public:
    // The reference core_ is declared before the two saved flags, so it is bound by the time they
    // are read through it. Both flags are saved because they are separate fields and need not be
    // opposites.
    explicit Lengthmode(bool imperial) : core_(app::state().core), metric_(core_.lengthmetric), imperial_(core_.lengthimperial) {
        core_.lengthmetric = !imperial;
        core_.lengthimperial = imperial;
    }
    // Runs on an exception too, so a failing lengthtotext cannot leave the job in the wrong mode.
    ~Lengthmode() {
        core_.lengthmetric = metric_;
        core_.lengthimperial = imperial_;
    }
    // A copy would restore the saved flags a second time, at the end of its own life.
    Lengthmode(const Lengthmode&) = delete;
    Lengthmode& operator=(const Lengthmode&) = delete;

private:
    app::CoreState& core_;
    bool metric_, imperial_;
};

// Switches only the wording, not the number: the length must already be in the unit of the mode
// asked for. The guard lives until the returned text has been built.
std::string textinmode(int32_t length, bool imperial) {
    Lengthmode mode(imperial);
    return app::lengthtotext(length);
}

// A metric length as a trimmed imperial text; "" when it cannot be converted.
std::string imperialequivalent(int32_t millimetres) {
    // The conversion is an argument, so it is done before the mode is switched.
    try {
        return app::trimnulls(textinmode(app::mmtoquarters(millimetres), true));
    } catch (const platform::Error&) {
        return "";
    }
}

// The long-bar length, or -1 for a spiral.
int32_t longbarlength(const datafiles::Barline& line) {
    const std::string type = app::uppercase(app::trimnulls(line.typ.raw()));
    // -1 can never beat the starting value of 0 in longestline.
    if (type == "SP" || type == "T99" || type == "SPS" || type == "SPR") return -1;
    if (!linehasbend(line)) return line.taglen;
    int32_t length = line.dim[9];
    // The search skips dim[0], and the outer max turns a wholly negative set into 0. With dim[9]
    // at 0 and 300 and 1200 as the other values, the length is 1200.
    if (length == 0) length = std::max(0, *std::max_element(line.dim.begin() + 1, line.dim.end()));
    if (length == 0 && type == "FB") length = line.taglen;
    return length;
}

// The index of the line with the largest long-bar length, 0 when none.
size_t longestline(const std::vector<datafiles::Barline>& lines) {
    size_t found = 0;
    int32_t longest = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const int32_t length = longbarlength(lines[i]);
        if (length > longest) {
            longest = length;
            found = i;
        }
    }
    return found;
}

// Each caller passes its own separators inside the two texts, so nothing is added between them
// here.
std::string typepart(const datafiles::Barline& line, const std::string& lead, const std::string& straight) {
    return linehasbend(line) ? lead + line.typ.raw() : straight;
}

}  // namespace

namespace {

// A template so that the constness of the list picks the bentbarwidth overload: a changeable list
// has its types capitalised in place, a const list does not.
template <class Lines>
std::string widestof(Lines& lines, bool imperialsizes) {
    const auto& core = app::state().core;
    size_t highest = 0, widest = 0;
    int32_t height = 0, width = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Heights are compared in the job's own unit, and straight lines take part too.
        if (lines[i].dim[10] > height) {
            height = lines[i].dim[10];
            highest = i;
        }
        // The width comes back in quarter inches whatever the job's unit, and as 0 for a straight
        // line, which therefore cannot win.
        const int32_t w = bentbarwidth(lines[i]);
        if (w > width) {
            width = w;
            widest = i;
        }
    }
    std::string text;
    if (highest) {
        const datafiles::Barline& line = lines[highest];
        // imperialsizes affects the size alone; the height below follows the current length mode.
        const std::string size = imperialsizes ? std::to_string(app::sizeasimperialmode(line.szgr.raw(), "S"))
                                               : line.szgr.text();
        text = "Largest h (arc):  size " + size + typepart(line, "  type ", "  Straight") + "  " +
               app::lengthtotext(height);
        if (core.lengthmetric) text += "mm  (" + imperialequivalent(height) + ")";
    }
    if (widest && width >= 1) {
        const datafiles::Barline& line = lines[widest];
        if (!app::isblank(text)) text += "   ";
        int32_t shown = width;
        try {
            // Brings the quarter inches back to the metric job's unit before lengthtotext words
            // them: 400 quarters are 100 inches, shown as 2540.
            if (core.lengthmetric) shown = app::quarterstomm(width);
        } catch (const platform::Error&) {
        }
        // A copy of the field is capitalised, since the line may be const and still hold small
        // letters.
        auto type = line.typ;
        type = app::uppercase(type.raw());
        text += "Widest Bent Bar:  Mark=" + line.mark.text() + "   type=" + type.raw() +
                "   Width=" + app::lengthtotext(shown);
    }
    return text;
}

}  // namespace

std::string widestbentbar(std::vector<datafiles::Barline>& lines, bool imperialsizes) {
    return widestof(lines, imperialsizes);
}

std::string widestbentbar(const std::vector<datafiles::Barline>& lines, bool imperialsizes) {
    return widestof(lines, imperialsizes);
}

std::string longbarcheck(const std::vector<datafiles::Barline>& lines, bool imperiallengths, bool imperialsizes,
                         const std::string& jobnumber, bool weightsflag) {
    const auto& core = app::state().core;
    const size_t found = longestline(lines);
    if (!found) return "";
    const datafiles::Barline& line = lines[found];
    const int32_t length = longbarlength(line);
    const std::string sizename = line.szgr.text();

    std::string size;
    // The wanted size unit is weighed against core.sizeimperial, the unit the list is already in;
    // a size is converted only when the two differ.
    if (imperialsizes) {
        // A size already named with its "#" (as the material table names
        // imperial bars) keeps the one it has.
        const std::string number =
            core.sizeimperial ? sizename
                              : std::to_string(app::sizeasimperial(static_cast<double>(app::barsizenumber(sizename))));
        size = number.starts_with("#") ? number : "#" + number;
    } else if (!core.sizeimperial) {
        size = sizename + " mm";
    } else {
        const int16_t number = app::ismetricsize(sizename) ? app::metricsizenumber(sizename)
                                                            : app::barsizenumber(sizename);
        size = std::to_string(app::sizeassoftmetric(number)) + " mm";
    }
    std::string text = "Long bar is:  size " + size + typepart(line, ", type ", ", Str");

    std::string lengthtext;
    try {
        // When the job's mode is already the wanted one, the length is worded directly. Otherwise
        // the number is converted first and then worded in the other mode: 2540 mm becomes 400
        // quarters before the imperial text is made.
        if (imperiallengths) {
            lengthtext = core.lengthimperial ? app::lengthtotext(length)
                                             : textinmode(app::mmtoquarters(length), true);
            lengthtext = app::trimnulls(lengthtext);
        } else {
            lengthtext = !core.lengthimperial ? app::lengthtotext(length)
                                              : textinmode(app::quarterstomm(length), false);
            // The unit is added inside the try, so a failed conversion leaves the length text
            // wholly empty, without a stray "mm".
            lengthtext = app::trimnulls(lengthtext) + " mm";
        }
    } catch (const platform::Error&) {
    }
    // The weights text is given the whole list, not just the line found.
    return text + ", " + lengthtext + stockweightstext(jobnumber, lines, weightsflag);
}

std::string longestbar(const std::vector<datafiles::Barline>& lines, const std::string& jobnumber,
                       bool weightsflag) {
    const size_t found = longestline(lines);
    if (!found) return "";
    const datafiles::Barline& line = lines[found];
    const int32_t length = longbarlength(line);
    std::string text = "Longest bar is:  size " + line.szgr.text() + typepart(line, ", type ", ", Straight") +
                       ", " + app::lengthtotext(length);
    // Unlike longbarcheck, this note stays in the job's own units and adds the imperial length in
    // brackets for a metric job.
    if (app::state().core.lengthmetric) text += "mm  (" + imperialequivalent(length) + ")";
    return text + stockweightstext(jobnumber, lines, weightsflag);
}

}  // namespace bending

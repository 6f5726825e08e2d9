// A cell of the function input grid edited: the entry checked against the
// rules of its code and prompt, related inputs filled, lengths expanded and
// shown as length text, and the span, spacing and quantity inputs kept
// from contradicting each other. The line itself is not written here: the
// input editing reads the cells when the user leaves the grid.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/lengths/lengthentry.h"
#include "bending/weights/standardlengths.h"
#include "cad/picks/lengthcalculator.h"
#include "app/units/materiallookups.h"
#include "cad/picks/spanspacing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/screens/panelzonesnotice.h"

namespace detailing {

namespace {

using platform::skipfailure;

const std::string crlf = "\r\n";

bool isnumber(const std::string& text) { return !app::isblank(text) && app::isnumeric(app::Variant(text)); }

bool israngbendtype(double b) {
    for (int t : {1, 2, 8, 24, 18, 17, 20})
        if (b == t) return true;
    return false;
}

}  // namespace

void CADfrmBarlst::zgridfcn_Change(int col, int row) {
    platform::Grid& g = zgridfcn;
    const bool structure = zgridfcnstructurelayout;
    const bool wide = structure && g.maxCols() >= 6;
    const int16_t p = functioncodes::fcninputprompt(structure, col, row);
    if (p < 1) return;
    // A value typed over one too large to show replaces it.
    if (static_cast<std::size_t>(p) < zgridfcnunshown.size()) zgridfcnunshown[static_cast<std::size_t>(p)] = false;

    // The cell of prompt q, and its text ("" when the layout has none).
    auto cellof = [&](int16_t q, int& c, int& r) { return functioncodes::fcninputcell(structure, wide, q, c, r); };
    auto textof = [&](int16_t q) {
        int c = 0, r = 0;
        return cellof(q, c, r) ? g.GetText(c, r) : std::string();
    };
    auto settext = [&](int16_t q, const std::string& text) {
        int c = 0, r = 0;
        if (cellof(q, c, r)) g.SetText(c, r, text);
    };
    auto backtoedited = [&] {
        g.setCol(col);
        g.setRow(row);
    };

    // 1. The entry, and the line as it was when the editing began; the
    // cell's text before this entry, kept when a formula is given up.
    std::string entry;
    const std::string before = g.textbeforechange();
    datafiles::Barline line = rowentryline;
    skipfailure([&] {
        backtoedited();
        entry = g.GetText(col, row);
    });
    const std::string code = app::trimnulls(line.code.raw());
    auto stored = [&](int q) { return line.dfinputs[static_cast<std::size_t>(q)]; };

    // 2. The code's own allowed values.
    skipfailure([&] { functioncodes::checkfcninputcell(entry, line, col, row); });

    // 3. The PANL zones switch relabels openings 5 and 6 as zones.
    if (code == "PANL" && p == 62) {
        skipfailure([&] {
            if (app::uppercase(app::trimnulls(entry)) == "?") {
                std::string notice;
                tools::notepanlzones(notice);
            }
        });
        skipfailure([&] {
            functioncodes::panlmorepromptssetup(fpromptlabel, app::trimnulls(entry) == "1");
            zgridfcnconfigure(functioncodes::fcnpanl, fpromptypex, fpromptlabel, 0, false, true);
        });
    }

    // 4. RANG's side choice: empty or 0 to 3.
    if (code == "RANG" && p == 26) {
        skipfailure([&] {
            double v = -1;
            if (isnumber(entry) && app::val(entry) == std::floor(app::val(entry))) {
                entry = app::numbertext(app::val(entry));
                if (entry == "0") entry = "";
            }
            if (app::isblank(entry)) v = 0;
            else if (isnumber(entry) && app::val(entry) == std::floor(app::val(entry))) v = app::val(entry);
            if (stored(26) != v && (v < 0 || v > 3)) {
                app::soundalert();
                platform::msgbox(app::uppercase(app::trimnulls(entry)) + " is an Invalid R-L/T-B input." + crlf + crlf +
                                     "Allowable RANG R-L/T-B input values are:" + crlf + crlf + "1 = R-L" + crlf + crlf +
                                     "2 = T-B" + crlf + crlf + "3 =R-L and T-B" + crlf + crlf +
                                     "empty or zero = L-R and B-T" + crlf + crlf,
                                 platform::vbOKOnly | platform::vbCritical, "Invalid L-R/T-B input");
                entry = "";
            }
        });
    }

    // 5. At most 8 layers.
    if ((code == "GRID" && p == 12) || (code == "GRIX" && p == 16) || (code == "CIRC" && p == 9)) {
        skipfailure([&] {
            if (app::val(entry) <= 8) return;
            app::soundalert();
            platform::msgbox("Layers can not exceed the value: 8" + crlf + crlf + "Please re-enter the value for Layers",
                             platform::vbOKOnly | platform::vbCritical, "Invalid value for: Layers");
            entry = "";
            g.SetText(col, row, "");
        });
    }

    // 6. Each way is 0 or 2.
    if (code == "CIRC" && p == 8) {
        skipfailure([&] {
            const double v = app::val(entry);
            if (v == 0 || v == 2) return;
            app::soundalert();
            platform::msgbox("Each way value must be either: zero or two" + crlf + crlf +
                                 "Please re-enter the value for E.W.",
                             platform::vbOKOnly | platform::vbCritical, "Invalid value for: E.W. (each way)");
            entry = "";
            g.SetText(col, row, "");
        });
    }

    // 7. RANG's bend type overrides the hook entries.
    if (code == "RANG" && p == 25) {
        skipfailure([&] {
            const double b = app::roundhalfeven(app::val(entry));
            if (stored(25) == b) return;
            if (b == 0 && (app::isblank(entry) || isnumber(entry))) return;
            if (isnumber(entry) && israngbendtype(b)) {
                const std::string number = app::numbertext(b);
                for (int q = 20; q <= 24; ++q) {
                    if (stored(q) == 0) continue;
                    app::beep();
                    platform::msgbox(number + ": RANG Bend type takes precedence." + crlf + crlf +
                                         "Therefore, your hook type and opening hooks entries will be overridden!",
                                     platform::vbOKOnly | platform::vbExclamation, "RANG Bend Type takes precedence");
                }
                return;
            }
            app::soundalert();
            platform::msgbox(app::uppercase(app::trimnulls(entry)) + " is an Invalid RANG Bend type." + crlf + crlf +
                                 "Allowable RANG Bend types are: 1,2,8,24,18,17,20.",
                             platform::vbOKOnly | platform::vbCritical, "Invalid RANG Bend Type");
            entry = "";
        });
    }

    // 8. A new clearance fills the four side clearances while none is stored.
    if ((code == "RTI" || code == "RTIS") && p == 6) {
        skipfailure([&] {
            std::string text = g.GetText(col, row);
            const int32_t c = app::texttolength(text);
            if (c == stored(6) || stored(7) != 0 || stored(8) != 0 || stored(9) != 0 || stored(10) != 0) return;
            for (int16_t q = 7; q <= 10; ++q) settext(q, app::lengthtotext(c));
            backtoedited();
        });
    }

    // 9, 10. A new bar size fills its stock and lap lengths from the table.
    auto fillfromtable = [&](int16_t first, int16_t target) {
        skipfailure([&] {
            const int32_t size = app::barsizeof(g.GetText(col, row));
            if (size == stored(p)) return;
            const int16_t r = app::sizetableindex(size);
            if (r <= 0) return;
            for (int kind = first; kind <= 2; ++kind)
                settext(static_cast<int16_t>(target + kind - first), app::lengthtotext(functioncodes::stocklaplength(r, kind)));
            backtoedited();
        });
    };
    if (code == "GRIX" && p == 10) fillfromtable(1, 12);
    if (code == "OCTA" && p == 8) fillfromtable(2, 10);

    // 11. Hook and lap lengths of some inputs are those of another bar size.
    auto sizefrom = [&](int16_t q) {
        skipfailure([&] {
            const std::string size = textof(q);
            if (app::barsizeof(size) > 0) line.szgr = app::namedbarsize(app::trimnulls(size));
            backtoedited();
        });
    };
    if (code == "GRIX" && p == 8) sizefrom(10);
    if (code == "RANG" && (p == 6 || p == 7 || p == 23)) sizefrom(8);
    if ((code == "OCTA" || code == "HEXA") && p == 10) sizefrom(8);

    // 12. A BEAM span fraction typed as a decimal becomes a percentage.
    if (code == "BEAM" && p == 26) {
        skipfailure([&] {
            if (app::leftchars(app::uppercase(app::trimnulls(entry)), 1) == ".")
                entry = app::numbertext(100 * app::val(entry));
        });
    }

    // 13. An MLEN hook code chooses the hook length (2) or the hook (3).
    if (code == "MLEN" && p >= 4 && p <= 9) {
        skipfailure([&] {
            const std::string hook = app::uppercase(app::trimnulls(entry));
            if (hook != "S90" && hook != "S135" && hook != "S180" && hook != "-") return;
            const bool lengthonly = hook == "S135" || app::barsizenumber(line.szgr.raw()) <= 3 ||
                                    app::trimnulls(textof(12)) == "2";
            settext(12, lengthonly ? "2" : "3");
            backtoedited();
        });
    }

    // 14. The closing position takes no conversion.
    const bool closing = p >= questioncount;
    const int16_t type =
        !closing && static_cast<std::size_t>(p) < fpromptypex.size() ? fpromptypex[static_cast<std::size_t>(p)] : -1;
    // The prompt's caption, as the messages name the cell.
    auto caption = [&] {
        const std::string label =
            static_cast<std::size_t>(p) < fpromptlabel.size() ? fpromptlabel[static_cast<std::size_t>(p)] : "";
        return app::trimnulls(app::replacetext(label, ":", ""));
    };

    // 15. Length shorthands.
    if (!closing && type == functioncodes::prompttypelength) {
        skipfailure([&] {
            const std::string e0 = entry;
            entry = bending::expandlengthentry(entry, line, 0);
            const std::string typed = app::uppercase(app::trimnulls(g.GetText(col, row)));
            const bool dentry = typed.size() >= 2 && typed[0] == 'D';
            const bool lentry = !typed.empty() && typed[0] == 'L';
            if (typed == "-" || dentry || lentry) {
                if (dentry) entry = e0;
                const std::string asked = entry;
                std::string refused;
                entry = functioncodes::expandfcninputentry(line, g, dentry, entry, false, false, lentry, &refused);
                // The Length Formula Entry given up (Cancel, or a blank
                // answer): the cell keeps what it held, and a formula it
                // refused on the way is named, so that the user knows it
                // was not taken.
                if (lentry && app::trimnulls(entry) == app::trimnulls(asked)) {
                    entry = before;
                    if (!app::isblank(refused)) {
                        const std::string name = caption();
                        platform::msgbox(refused + crlf + crlf + "Nothing was taken: " + name + " keeps " +
                                             (app::isblank(before) ? std::string("no value") : app::trimnulls(before)) +
                                             ".",
                                         platform::vbOKOnly | platform::vbInformation, "Length Formula Not Taken");
                    }
                }
                // The size's 90-degree hook.
                if (app::trimnulls(entry) == "-")
                    entry = app::lengthtotext(bending::standardlength(1, "2", app::barsizenumber(line.szgr.raw()), false));
            }
            if (bending::parselapcode(entry)) {
                const std::string e1 = entry;
                const bool epoxy = app::isepoxy(line.ep.raw()) || app::isepoxy(app::state().core.currentrelease.Matcode.raw());
                entry = functioncodes::expandfcninputentry(line, g, false, entry, true, epoxy, false);
                if (app::isblank(entry) || app::trimnulls(entry) == "-") entry = bending::expandlengthentry(e1, line, 1);
            }
            entry = functioncodes::spacingforbarcount(line, g, entry);
            backtoedited();
        });
    }

    // 16. Conversion by type.
    if (!closing) {
        skipfailure([&] {
            if (type == functioncodes::prompttypelength) {
                const std::string trimmed = app::trimnulls(entry);
                const bool bracketcell = (code == "RANG" && p >= 12 && p <= 16) || (code == "DNUT" && p == 8) ||
                                         (code == "COLM" && p == 12);
                if (bracketcell && trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
                    const std::string inside = app::replacetext(app::replacetext(entry, "[", ""), "]", "");
                    entry = "[" + app::trimnulls(functioncodes::rightjustifyseven(inside)) + "]";
                } else {
                    const std::string typed = entry;
                    // The reader would take a first part alone (10-0*2 as
                    // 10-00 1/2) or nothing: refused, the cell keeping what it held.
                    if (app::isblank(typed) || typed.find("--") != std::string::npos || app::iswholelength(typed)) {
                        const int32_t length = cad::lengthcalculatorentry(*this, entry);
                        entry = functioncodes::rightjustifyseven(app::lengthtotext(length));
                    } else {
                        const std::string name = caption();
                        app::soundalert();
                        platform::msgbox(name + " can not be " + app::trimnulls(typed) + ": it is not a length." + crlf +
                                             crlf + name +
                                             " takes a length, - for its usual value, or L and Enter to type a "
                                             "length formula." + crlf + crlf + "Nothing was taken: " + name + " keeps " +
                                             (app::isblank(before) ? std::string("no value") : app::trimnulls(before)) +
                                             ".",
                                         platform::vbOKOnly | platform::vbExclamation, "Invalid value for: " + name);
                        entry = before;
                    }
                }
            } else if (type == functioncodes::prompttypecode || type == functioncodes::prompttypetext) {
                entry = app::uppercase(app::trimnulls(entry));
            } else {
                std::string note, size = line.szgr.raw();
                cad::spanspacing(*this, entry, note, size);
            }
        });
    }

    // A bar size: any name the size/grade column takes, shown as the
    // material table names it; a size of no bar is refused.
    if (!closing && type == functioncodes::prompttypesize) {
        skipfailure([&] {
            std::string lookup = code;
            int16_t zcode = 0;
            functioncodes::findfunctioncode(lookup, zcode);
            if (!functioncodes::isbarsizeinput(zcode, fpromptypex, p)) return;
            int32_t size = 0;
            if (functioncodes::structuresizenumber(entry, size)) {
                if (size > 0) entry = functioncodes::structuresizename(size);
                return;
            }
            const std::string name = caption();
            app::soundalert();
            platform::msgbox(app::unknownsizemessage(entry, name) + ", or 0 or nothing for none." + crlf + crlf +
                                 "Please re-enter the size.",
                             platform::vbOKOnly | platform::vbCritical, "Invalid value for: " + name);
            entry = "";
        });
    }

    // 17. The entry into its cell.
    skipfailure([&] {
        g.SetActiveCell(col, row);
        g.SetText(col, row, entry);
    });

    // 18. A quantity, or a span and spacing: not both.
    if (!structure && rowentryindex != 0 && !app::isblank(entry)) {
        skipfailure([&] {
            int16_t span = 0, spacing = 0, qty = 0;
            // The pointers come from the code's list: keep the one being edited.
            const int16_t count = questioncount;
            const std::vector<int16_t> types = fpromptypex;
            const std::vector<std::string> labels = fpromptlabel;
            skipfailure([&] { Zgridfcncodespanspacingqtyptr(rowentryindex, span, spacing, qty); });
            questioncount = count;
            fpromptypex = types;
            fpromptlabel = labels;
            if (span <= 0 || spacing <= 0 || qty <= 0) return;
            if (p == qty) {
                settext(span, "");
                settext(spacing, "");
            } else if (p == span || p == spacing) {
                settext(qty, "");
            }
        });
    }

    // 19. "Y" on a line with callouts regenerates them when the line is left.
    if (line.callno != 0 && app::uppercase(app::trimnulls(entry)) == "Y") secondeditedcallno = line.callno;

    // 20. The closing position ends the input.
    if (p == questioncount) skipfailure([&] { zgrid.SetFocus(); });
}

}  // namespace detailing

// Tilt-up panels (PANL): the header and knockout texts, every run of the
// panel's bar table as its lines (edge bars with their hooks, mat bars,
// the extra bars of the openings, the top edge of a peaked panel), the
// corner bars, diagonal bars, slab dowels, the grade and a closing note.
#include "functioncodes/areas/panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/areas/openingbars.h"
#include "functioncodes/areas/panelexpand.h"
#include "functioncodes/inputs/panelparameters.h"
#include "functioncodes/inputs/structuregrade.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

// Slot 7 of a line's dim array; paneltopedgelaps clears it on the lap bars it adds.
constexpr std::size_t G = 7;

// A form of the run-line adder on for one call, off again however the
// call ends.
class Formon {
public:
    explicit Formon(bool& form) : form(form) { form = true; }
    // Switches the form off instead of back to an earlier value, so two of these on the same flag
    // must not nest: the inner one would end the form for the outer one too.
    ~Formon() { form = false; }
    Formon(const Formon&) = delete;
    Formon& operator=(const Formon&) = delete;

private:
    bool& form;
};

// Whole-inch rounding as it was, back however the panel's runs end.
class Roundingkept {
public:
    Roundingkept() : saved(app::state().settings.wholeinchrounding) {}
    ~Roundingkept() { app::state().settings.wholeinchrounding = saved; }
    Roundingkept(const Roundingkept&) = delete;
    Roundingkept& operator=(const Roundingkept&) = delete;
    // The setting as it stood at construction, whatever has been written to it since.
    bool was() const { return saved; }

private:
    bool saved;
};

// Shows the hourglass for as long as the object lives. Both cursor calls skip failures, so a
// cursor that can't be set neither stops the expansion nor throws out of the destructor.
class Cursorback {
public:
    Cursorback() {
        platform::skipfailure([] { platform::ui().setcursor(platform::Cursor::Hourglass); });
    }
    ~Cursorback() {
        platform::skipfailure([] { platform::ui().setcursor(platform::Cursor::Default); });
    }
    Cursorback(const Cursorback&) = delete;
    Cursorback& operator=(const Cursorback&) = delete;
};

// Kinds of extra bars are single bits from 64 up, alternating horizontal and vertical: 64 is
// horizontal, 128 vertical, 256 horizontal again. A kind is tested against these masks with &, so
// a new kind must be added to one of them.
constexpr int32_t horizontalextras = 64 | 256 | 1024 | 4096 | 16384 | 65536;
constexpr int32_t verticalextras = 128 | 512 | 2048 | 8192 | 32768 | 131072;

// The two texts ending in "@ " keep their blank because panelrow puts the spacing straight after
// it. Kinds from 64 up give an empty text here and take their caption from openingextracaption.
std::string kindtext(int32_t kind) {
    switch (kind) {
    case 1: return "VERT EDGE LEFT";
    case 2: return "VERT EDGE RIGHT";
    case 4: return "VRT @ ";
    case 8: return "HORZ EDGE BOT";
    case 16: return "HORZ EDGE TOP";
    case 32: return "HOR @ ";
    default: return "";
    }
}

// Code 7 has a text for the horizontal mat only. An empty result leaves a blank at the end of the
// text panelrow builds, which it trims before adding the each-face part.
std::string positiontext(int32_t code, int32_t kind) {
    switch (code) {
    case 1: return "BLW OP";
    case 2: return "BTW OP";
    case 3: return "ABV OP";
    case 4: return "LT OP";
    case 5: return "BTW OP";
    case 6: return "RT OP";
    case 7: return kind == 32 ? "SLOPING AREA" : "";
    default: return "";
    }
}

std::string spacingtext(int32_t spacing) {
    if (app::state().core.lengthimperial) return app::trimnulls(app::lengthtoprinttext(spacing));
    return std::to_string(spacing) + app::lengthunitsymbol();
}

int32_t nearest(double value) { return app::clng(value); }

}  // namespace

std::string eachfacetext(int32_t quantity) {
    // An odd quantity can't be shared equally by two faces, so 3 gives no text while 6 gives
    // "3EF".
    if (quantity <= 0 || quantity % 2 != 0) return "";
    return std::to_string(quantity / 2) + "EF";
}

std::string panelentry(const datafiles::Barline& line, int entry) {
    if (entry < 51 || entry > 58) return "";
    // The fields count by position, so the note is read raw and only the piece cut out is trimmed.
    // Entry 53 starts at offset 12 and entry 58 at offset 42.
    const std::string note = line.commentexpanded.raw();
    const std::size_t first = static_cast<std::size_t>(6 * (entry - 51));
    // A note that ends before the field has no such entry; without this test substr would throw
    // for a start past the end.
    if (note.size() <= first) return "";
    return app::trimnulls(note.substr(first, 6));
}

// Adds the current run with a standard hook for the bar size in fcnline.szgr, so the caller sets
// size, text, quantity and length first. runhook is zeroed on both ways out, as a hook left
// standing would carry over to the next run.
void Fcnengine::panelhookedrun(const std::string& suffix) {
    try {
        runhook = bending::standardlength(1, "2", app::barsizenumber(fcnline.szgr.text()), false);
        // Size 5 with suffix "EBP1" gives the mark "5EBP1". An empty suffix keeps the mark the
        // caller has already set.
        if (!suffix.empty())
            runhookmark = std::to_string(app::barsizenumber(fcnline.szgr.text())) + suffix;
        addpanelrunline();
    } catch (...) {
        runhook = 0;
        throw;
    }
    runhook = 0;
}

void Fcnengine::panelhookedbarline() { panelhookedrun("EBP1"); }

void Fcnengine::panelvertedgehookline() {
    Formon on(verticaledgemode);
    panelhookedrun("EBP1");
}

void Fcnengine::panel48abarline() {
    Formon on(hook48amode);
    panelhookedrun("EBHP1");
}

void Fcnengine::panel34barline() {
    Formon on(hook34mode);
    panelhookedrun("EBHP1");
}

// The suffix is empty because panelrow sets the mark for these bars just before the call.
void Fcnengine::panelfullextraline() {
    Formon on(bothendshook);
    panelhookedrun("");
}

// Adds the separate hooked bars that lap a top edge too long to carry its own hooks. The bar size
// is still the one panelpeaktopedge put in fcnline.szgr.
void Fcnengine::paneltopedgelaps() {
    const auto& in = fcnline.dfinputs;
    // The caller makes sure in[36] is above 2, so the product is positive: 2 layers with in[36] at
    // 4 give 4 bars.
    runqty = mullong(in[31], sublong(in[36], 2));
    runtext = "LAP W/HORZ EDG TOP";
    runlength = nearest(48 * unitsperinch);
    const int16_t before = gencount;
    panelhookedrun("EBHXP1");
    // Only a line that was really added may be changed; if gencount did not grow, this index holds
    // an earlier bar.
    if (gencount > before) lines[static_cast<std::size_t>(gencount)].dim[G] = 0;
}

// Adds the top edge of a peaked panel in one of four ways: a single slope or a bent bar, each with
// or without hooks. A long edge gets no hooks of its own but separate lap bars.
void Fcnengine::panelpeaktopedge() {
    const auto& in = fcnline.dfinputs;
    fcnline.szgr = std::to_string(in[4]);
    runqty = in[31];
    runtext = "HORZ EDGE TOP";
    const int32_t clear = sublong(in[1], mullong(2, in[3]));
    // The length test below is in quarter inches, so a metric width is converted first; 2880
    // quarter inches are 60 feet, and exactly 60 feet is not yet long.
    const int32_t w = app::state().core.lengthimperial ? clear : app::toquarters(clear);
    const double c = clear, p = in[48];
    // Slope length over the whole clear width: a width of 400 with a peak of 300 gives 500.
    const int32_t s = nearest(std::sqrt(c * c + p * p));
    const bool longedge = w > 2880 && !app::state().settings.opt255;
    const bool hooked = !longedge && in[36] > 2;
    // An offset of 0 or of the full panel width puts the peak at a side, so the top is one
    // straight slope; any other offset needs a bent bar.
    if (in[49] == 0 || in[49] == in[1]) {
        runlength = s;
        if (hooked) {
            panel34barline();
            return;
        }
        addpanelrunline();
    } else {
        if (hooked) {
            runlength = s;
            panel48abarline();
            return;
        }
        // The bent bar takes its legs from the peak; its length stays the
        // bottom edge's.
        Formon on(peakbarmode);
        addpanelrunline();
    }
    // Both hooked cases have returned by now, so in[36] above 2 here means a long edge, whose
    // hooks come as lap bars.
    if (in[36] > 2) paneltopedgelaps();
}

// Turns one row of the run table into lines. The kind picks the bar size, text and layer count,
// then one of the run adders is called with the run fields filled. peakdone lives in the caller,
// so the peaked top edge is added once for the whole table.
void Fcnengine::panelrow(const Panelrun& run, int32_t openings, bool fullhorizontal, bool fullvertical,
                         bool& peakdone) {
    auto& in = fcnline.dfinputs;
    const int32_t q = run.count, kind = run.kind;
    panelbarkind = kind;
    runlength = run.length;
    if (kind == 1 || kind == 2) {
        fcnline.szgr = std::to_string(in[5]);
        runtext = kindtext(kind);
        runqty = mullong(in[31], q);
        if (runqty > 1) runtext += " " + eachfacetext(runqty);
        if (in[37] != 0)
            panelvertedgehookline();
        else
            addpanelrunline();
    } else if (kind == 4 || kind == 32) {
        fcnline.szgr = std::to_string(kind == 4 ? in[7] : in[6]);
        runtext = kindtext(kind) + spacingtext(kind == 4 ? in[9] : in[8]) + " " + positiontext(run.position, kind);
        runqty = mullong(in[32], q);
        // Without openings the text halves the real quantity: 2 layers of 10 bars are 20, shown as
        // "10EF". With openings it says "1/2EF" instead.
        if (in[32] > 1) {
            if (openings == 0)
                runtext = app::trimnulls(runtext) + " " + eachfacetext(runqty);
            else
                runtext += " 1/2EF";
        }
        addpanelrunline();
    } else if (kind == 8 || kind == 16) {
        fcnline.szgr = std::to_string(in[4]);
        runtext = kindtext(kind);
        runqty = mullong(in[31], q);
        if (runqty > 1) runtext += " " + eachfacetext(runqty);
        // The edge bar has a step of its own so that the peaked top edge below does not depend on
        // it.
        step([&] {
            // The hook setting works upwards: 1 or 2 hooks the bottom edge only, 3 or more hooks
            // the top edge as well.
            if (in[36] > (kind == 8 ? 0 : 2))
                panelhookedbarline();
            else
                addpanelrunline();
        });
        if (kind == 8 && in[48] > 0 && !peakdone) {
            peakdone = true;
            panelpeaktopedge();
        }
    } else if (kind >= 64) {
        fcnline.szgr = std::to_string(in[22]);
        const bool vertical = (kind & verticalextras) != 0, horizontal = (kind & horizontalextras) != 0;
        bool both = false;
        // A full-height or full-width extra bar ignores the length from the table, runs from
        // clearance to clearance and is hooked at both ends.
        if (vertical && fullvertical) {
            runlength = sublong(in[2], mullong(2, in[3]));
            both = true;
        } else if (horizontal && fullhorizontal) {
            runlength = sublong(in[1], mullong(2, in[3]));
            both = true;
        }
        std::string caption;
        openingextracaption(kind, caption);
        runtext = caption;
        runqty = mullong(in[24], q);
        // The each-face text comes from the layer count, not the quantity: 2 layers at 6 positions
        // are 12 bars, shown as "1EF".
        if (in[24] > 1) runtext += " " + eachfacetext(in[24]);
        if (both) {
            // Set before the call because panelfullextraline leaves the mark alone; size 5
            // vertical gives "5VXOP1".
            runhookmark = std::to_string(in[22]) + (vertical ? "VXOP1" : "HXOP1");
            panelfullextraline();
        } else {
            addpanelrunline();
        }
    }
}

void Fcnengine::expandpanl() {
    auto& in = fcnline.dfinputs;
    auto& settings = app::state().settings;
    const bool estimating = app::state().core.modeestimating;
    const Cursorback cursor;

    bool zones = false;
    step([&] {
        Panelzones table;
        panelzonestable(fcnline, zones, table);
    });
    // Only whether this count is 0 matters later: it chooses the each-face wording of the mat
    // bars.
    int32_t openings = 0;
    for (const int slot : {13, 17, 38})
        if (in[static_cast<std::size_t>(slot)] > 0) ++openings;
    // Inputs 42 and 46 together stand for at most one opening.
    if (in[42] > 0 || in[46] > 0) ++openings;
    // Openings 5 and 6 are looked up only when the panel has no zones.
    if (!zones) {
        for (const int n : {5, 6}) {
            step([&] {
                int32_t width = 0, height = 0, frombottom = 0, fromleft = 0;
                bool zoneson = false;
                openingdims(fcnline, n, width, height, frombottom, fromleft, zoneson);
                if (width > 0) ++openings;
            });
        }
    }

    // The header: the panel's ID, thickness and knockout openings.
    const std::string id = panelentry(fcnline, 58);
    std::string header;
    step([&] {
        if (!id.empty()) header = "Panel # " + id + " ";
        std::string thickness = panelentry(fcnline, 56);
        const int32_t length = app::texttolength(thickness);
        if (length > 0) {
            std::string shown = app::trimnulls(app::lengthtoshortprinttext(length));
            if (app::state().core.lengthmetric) shown += " " + app::lengthunitsymbol();
            header += (id.empty() ? "Panel Thickness = " : "Thickness = ") + shown + "  ";
        }
    });
    const std::string knockouts = panelknockoutfield(fcnline);
    step([&] {
        std::string list;
        int listed = 0, last = 0;
        for (int n = 1; n <= 6; ++n) {
            // A number is listed when its digit stands anywhere in the field, so "63" lists 3 and
            // 6 in rising order.
            if (knockouts.find(static_cast<char>('0' + n)) == std::string::npos) continue;
            list += std::to_string(n) + ",";
            ++listed;
            last = n;
        }
        if (listed >= 2) {
            list.pop_back();
            // A long header is squeezed and then measured again. With both signs in it once, 26
            // characters shrink to 22 and still take the longer wording; 27 shrink to 23 and take
            // the short one.
            if (header.size() > 22) {
                header = app::replacetext(header, " = ", " ");
                header = app::replacetext(header, "# ", "");
            }
            header += header.size() > 22 ? "Knockout Opgs " + list : "Opgs " + list + " are knockout opgs";
        } else if (listed == 1) {
            header += header.size() > 22 ? "Knockout Opg " + std::to_string(last)
                                         : "Opg " + std::to_string(last) + " is a knockout opg";
        }
    });
    if (!app::isblank(header)) {
        step([&] {
            // An estimate gets no header line. The panel's title goes into the line's own comment,
            // but only if that is blank or names another panel, so other remarks stay.
            if (estimating) {
                const std::string comment = fcnline.comment.text();
                const std::string title = "Panel " + id;
                if (app::isblank(comment) ||
                    (comment.find("Panel") != std::string::npos && comment.find(title) == std::string::npos))
                    fcnline.comment = title;
            } else {
                appendgeneratedline(lines, gencount, datafiles::Barline{}, 0);
                datafiles::Barline& line = lines[static_cast<std::size_t>(gencount)];
                line.code = "C";
                line.commentexpanded = commenttextcase(header);
            }
        });
    }

    minbarlength = in[21];
    // Edge bars default to one layer only when both edge sizes are given. These defaults are
    // written into the inputs before edgebarlayers copies them and before the run table is built
    // from them.
    if (in[4] > 0 && in[5] > 0 && in[31] == 0) in[31] = 1;
    if (in[32] == 0) in[32] = 1;
    // An extension greater than the panel itself asks for extra bars across its full width or
    // height; an equal one does not.
    const bool fullhorizontal = in[34] > in[1], fullvertical = in[35] > in[2];
    panelwidth = in[1];
    panelclearance = in[3];
    peakheight = in[48];
    peakoffset = in[49];
    step([&] { clearwidth = sublong(in[1], mullong(2, in[3])); });
    verticaledgehooks = in[37];
    horizontaledgehooks = in[36];
    edgebarlayers = in[31];
    diagbarsetting = in[30];

    std::vector<Panelrun> runs(1);
    int32_t runcount = 0, diagonalopenings = 0;
    step([&] { panelexpand(fcnline, fcnline.dfinputs, runs, runcount, diagonalopenings, false, knockouts, false); });
    const int32_t diagonalsize = in[28] != 0 ? in[28] : in[22];
    int32_t diagonaltotal = in[29];
    step([&] { cleardiagonalchoices(); });
    // Without a given total there are 4 diagonals per opening and layer: 3 openings with 2 layers
    // make 24. A given total is put to askdiagonalbars, except in an estimate, which uses it as it
    // is.
    if (diagonaltotal == 0)
        step([&] { diagonaltotal = mullong(mullong(diagonalopenings, 4), in[24]); });
    else if (!estimating)
        step([&] { askdiagonalbars(fcnline, diagonalopenings, diagonaltotal); });

    {
        // A panel without clearance is laid out in whole inches.
        const Roundingkept rounding;
        // The old setting returns when this block closes, so the forced rounding covers the run
        // table but not the corner, diagonal and dowel bars after it.
        if (in[3] == 0 && !rounding.was()) settings.wholeinchrounding = true;
        bool peakdone = false;
        // The table starts at its first element; a merged run counts 0.
        for (const Panelrun& run : runs) {
            if (run.count <= 0) continue;
            step([&] { panelrow(run, openings, fullhorizontal, fullvertical, peakdone); });
        }
    }

    if (in[12] > 0 && in[11] > 0) {
        step([&] {
            fcnline.szgr = std::to_string(in[11]);
            runtext = "CORNER BARS";
            // A given total wins; otherwise each of the 4 corners gets in[10] bars, so 2 make 8.
            // Only the derived count earns the each-face text below.
            runqty = in[27] > 0 ? in[27] : mullong(in[10], 4);
            cornerleg1 = in[12];
            // The second leg equals the first unless it is given.
            cornerleg2 = in[26] != 0 ? in[26] : in[12];
            runlength = addlong(cornerleg1, cornerleg2);
            if (!(in[27] > 0) && in[10] > 1) runtext += " " + eachfacetext(in[10]);
            Formon on(cornerbarmode);
            addpanelrunline();
        });
    }

    step([&] { fcnline.szgr = std::to_string(diagonalsize); });
    if (in[23] > 0 && diagonalsize > 0 && !estimating) {
        // Starts afresh so that no diagonal of an earlier panel remains. The loop reads from
        // element 1 and takes the size adddiagonalbarlines leaves.
        templatelines.assign(2, datafiles::Barline{});
        step([&] { adddiagonalbarlines(fcnline, templatelines, diagonalsize); });
        for (std::size_t i = 1; i < templatelines.size(); ++i) {
            step([&] {
                const datafiles::Barline& bar = templatelines[i];
                runqty = bar.qty;
                runlength = bar.taglen;
                runtext = "DIAG BARS";
                if (!bar.comment.isblank()) runtext += " " + bar.comment.text();
                templateindex = static_cast<int32_t>(i);
                Formon on(templatemode);
                addpanelrunline();
            });
        }
    }
    if (in[23] > 0 && diagonalsize > 0 && estimating) {
        if (in[30] <= 0) {
            step([&] {
                runtext = "DIAG BARS";
                runqty = diagonaltotal;
                runlength = in[23];
                // The product is formed in 64 bits so it can't overflow. The each-face text is
                // added only when the total is exactly 4 per opening and layer, as a total given
                // by hand need not divide that way.
                if (diagonaltotal == int64_t{diagonalopenings} * 4 * in[24] && in[24] > 1)
                    runtext += " " + eachfacetext(in[24]);
                addpanelrunline();
            });
        } else {
            int32_t b = 0;
            step([&] {
                b = in[29] == 0 ? nearest(static_cast<double>(diagonalopenings) * 4 * in[24] / 2)
                                : nearest(diagonaltotal / 2.0);
                runtext = "DIAG BARS BOT";
                // A half that rounds to 0 falls back to the total itself, at most 2.
                runqty = b > 0 ? b : std::min(diagonaltotal, 2);
                runlength = in[23];
                Formon on(diagbarmode);
                addpanelrunline();
            });
            if (diagonaltotal > 2) {
                step([&] {
                    runtext = "DIAG BARS TOP";
                    // The top takes what the bottom left over: 24 bars split into 12 and 12.
                    runqty = b > 0 ? sublong(diagonaltotal, b) : sublong(diagonaltotal, 2);
                    runlength = in[23];
                    addpanelrunline();
                });
            }
        }
    }

    step([&] {
        std::string spacingtext = panelentry(fcnline, 51), legtext = panelentry(fcnline, 53),
                    hooktext = panelentry(fcnline, 54);
        const int32_t spacing = app::texttolength(spacingtext);
        const int32_t size = app::barsizenumber(panelentry(fcnline, 52));
        const int32_t leg = app::texttolength(legtext);
        const int32_t hook = app::texttolength(hooktext);
        // A dowel needs all four, and none of them below 0.
        if (spacing <= 0 || size <= 0 || leg <= 0 || hook <= 0) return;
        const int32_t clear = sublong(in[1], mullong(2, in[3]));
        // The counted stretch is one spacing shorter than the clear width: 240 clear at 48 passes
        // 192.
        int32_t count = barcount(sublong(clear, spacing), spacing);
        if (count == 0 && in[1] > 0) count = 2;
        if (count <= 0) return;
        fcnline.szgr = std::to_string(size);
        runtext = "Slab Dowels @ " + app::trimnulls(app::lengthtoprinttext(spacing));
        runqty = count;
        runlength = leg;
        runhookmark = std::to_string(size) + "DBP1";
        Formon on(dowelmode);
        try {
            // The dowel's hook is the entered length, not a standard one. As in panelhookedrun, it
            // is zeroed again on success and on failure.
            runhook = integerresult(hook);
            addpanelrunline();
        } catch (...) {
            runhook = 0;
            throw;
        }
        runhook = 0;
    });

    // Runs once the bar lines are in, since it works on the finished list; the closing note is
    // appended after it.
    step([&] { applystructuregrade(app::numbertocode(fcnline.dim[12]), lines); });
    const std::string closing = settings.opt616;
    if (!app::isblank(closing)) {
        step([&] {
            appendgeneratedline(lines, gencount, datafiles::Barline{}, 0);
            lines[static_cast<std::size_t>(gencount)].comment = closing;
        });
    }
}

}  // namespace functioncodes

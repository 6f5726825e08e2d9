// The area codes: LINE (bars in one direction over a rectangle) and GRID /
// GRIX (a mat of bars both ways). Every run goes into stock bars joined by
// laps, its ends may be hooked, and the texts say how a run is made up.
#include <string>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"

namespace functioncodes {

namespace {

std::string trimmedcount(int32_t value) { return app::trimnulls(app::strnumber(value)); }

std::string printtext(int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)); }

// The code as the function-code list spells it, for the end allowance.
std::string codetext(int16_t index) { return app::uppercase(functioncodetext(index).substr(0, 4)); }

// The lap after the text: ", Lap 30"" while both stay under 18
// characters, else ",Lap" and the lap.
std::string withlap(const std::string& text, const std::string& lt) {
    // The limit of 18 keeps the wide form within 23 characters: a text of 14 and a lap of 3 make
    // 17, and the six of ", Lap " bring it to 23. A lap of 4 makes 18, so the four of ",Lap" are
    // used and the result is 22.
    return text + (text.size() + lt.size() < 18 ? ", Lap " : ",Lap") + lt;
}

}  // namespace

// Works out one run first, as full stock bars and a remainder, then counts the runs across the
// span and multiplies the two. The lines are added in a fixed order (hooked stock bars, full bars,
// then the remainder with its hooks), because some texts refer to the bar above.
void Fcnengine::expandline() {
    const auto& in = fcnline.dfinputs;
    const int32_t length = in[1], span = in[2], spacing = in[3], stock = in[4], lap = in[5];
    int32_t hook1 = in[7];
    const int32_t hook2 = in[8], clearance = in[9], hookcode = in[10];
    int32_t stockround = in[11];
    // Input 12 counts only for the LINE code itself; another code expanded here gets false
    // whatever it holds there.
    const bool hookedstockrequest = fcnindex == fcnlinecode && in[12] == 1;

    int32_t run = 0, allowance = 0, runs = 0, hookedstock = 0, hooked = 0;
    step([&] { run = sublong(length, mullong(2, clearance)); });
    step([&] { allowance = fcnextraqty(codetext(fcnindex), spacing); });
    step([&] {
        // Clearance and edge allowance come off both sides. A span of 480 with clearance 12 and no
        // allowance leaves 456, which at a spacing of 48 gives 455 / 48 + 2 = 11 runs. A quantity
        // typed in input 6 is passed along and replaces that count.
        const int32_t across = sublong(span, mullong(2, addlong(clearance, allowance)));
        runs = fcnbarcountatleastone(fcnline, across, spacing, fcnline.dfinputs[6]);
    });
    step([&] {
        splitrunstockhooked(run, stock, lap, fullbarcount, remaindercount, remainderlength, runfeet,
                            hookedstock, hook1, hook2, hookoverflow, true,
                            app::barsizenumber(fcnline.szgr.text()), 0, hookedstockrequest);
    });
    const auto add = [&](int32_t quantity, int32_t straight, const std::string& text, int32_t starthook,
                         int32_t endhook) {
        step([&] {
            addbarlinehookcode(lines, gencount, fcnline, quantity, straight, text, starthook, endhook, hookcode, "");
        });
    };
    if (hookedstock > 0) {
        // The first hook now sits on a stock bar, so it is cleared to keep the last piece from
        // getting it again. The flag adds this bar to the piece count of the "1 run=" text.
        hooked = 1;
        add(runs, hookedstock, "stock bar w/hook", hook1, 0);
        hook1 = 0;
    }

    // A short last piece rounded up to a length the shop keeps.
    if (hook1 > 0 || hook2 > 0) stockround = 0;
    // With a rounding length of 960, a last piece of 700 grows to 960, while one of 1200 is
    // replaced by another full stock bar. Hooks, or an overflow piece, rule the rounding out,
    // since the piece length then matters to the hooked end.
    if (remainderlength > 0 && remaindercount == 1 && hookoverflow == 0 && stockround > 0 &&
        stockround != remainderlength) {
        if (remainderlength < stockround) {
            remainderlength = stockround;
        } else {
            step([&] { fullbarcount = addlong(fullbarcount, 1); });
            remaindercount = 0;
        }
    }
    // The counts were for one run until here; from now on they are totals over the runs. The
    // rounding above must come first, as it adds its full bar to a single run.
    step([&] { fullbarcount = mullong(fullbarcount, runs); });
    step([&] { remaindercount = mullong(remaindercount, runs); });

    const bool spliced = fullbarcount > 1 || (fullbarcount > 0 && remaindercount > 0);
    // With opt443 on, the number of runs is left out of the text unless the bars are spliced.
    const bool counted = !app::state().settings.opt443 || spliced;
    std::string text;
    step([&] {
        if (counted) text = trimmedcount(runs) + " run";
        if (runs > 1) {
            if (counted) text += "s";
            if (spacing != 0) {
                const std::string sp = printtext(spacing);
                text += (sp.size() < 5 ? " @ " : " @") + sp;
            }
        }
        if (spliced) text = withlap(text, printtext(lap));
    });
    add(fullbarcount, stock, text, 0, 0);

    if (runs > 0 && fullbarcount > 0 && remainderlength > 0) {
        step([&] {
            // Dividing by the runs recovers the pieces of one run: 24 full bars in 12 runs are 2,
            // and a hooked stock bar makes 3. This text goes on the remainder line only, because
            // the full bars were added above with the run text.
            text = "1 run=" + trimmedcount(addlong(divlong(fullbarcount, runs), hooked)) +
                   stocklengthtext(stock);
            text += hook1 > 0 && hook2 > 0 ? " + 2 short" : " + 1" + shortpiecetext(remainderlength, hook1, hook2);
        });
    }

    if (hook1 == 0 && hook2 == 0) {
        add(remaindercount, remainderlength, text, 0, 0);
    } else if (remainderlength == 0) {
        // Stock bars fill the run exactly here, so no piece is left to carry the hooks. They go on
        // extra bars one lap long: two a run in a single line when both hooks are equal, else a
        // line for each hook.
        if (hook1 > 0 && hook2 > 0) {
            if (hook1 == hook2) {
                int32_t both = 0;
                step([&] { both = mullong(2, runs); });
                add(both, lap, text, hook1, 0);
            } else {
                add(runs, lap, text, hook1, 0);
                add(runs, lap, text, 0, hook2);
            }
        } else {
            add(runs, lap, text, hook1, hook2);
        }
    } else {
        int32_t piece = remainderlength;
        // The hooked piece came out too long for one bar, so its excess becomes a straight bar and
        // the hooks move to a lap-long bar that splices onto it.
        if (hookoverflow > 0) {
            if (fullbarcount > 0) text = "Lap w/above stock bar";
            add(remaindercount, hookoverflow, text, 0, 0);
            piece = lap;
            text = "Lap with above bar";
        }
        // One bar can take both hooks only when it is the whole run; beside stock bars or an
        // overflow piece the two hooks belong to opposite ends of the run and need a bar each.
        if ((hookoverflow < 1 && fullbarcount == 0) || !(hook1 > 0 && hook2 > 0)) {
            add(remaindercount, piece, text, hook1, hook2);
        } else {
            int32_t half = 0;
            // The two halves share the piece plus one extra lap. A piece of 480 with a lap of 120
            // gives two bars of 300, which cover 300 + 300 - 120 = 480 again.
            step([&] { half = divlong(addlong(piece, lap), 2); });
            add(remaindercount, half, text, hook1, 0);
            add(remaindercount, half, text, 0, hook2);
        }
    }

    if (cad::cadsettings().cadopt096) {
        std::string prefix;
        step([&] { prefix = app::trimnulls(app::lengthtotext(length)) + ", "; });
        addlengthprefix(prefix);
    }
}

// Treats the mat as two sets of parallel bars, splits and counts both sets first, and then adds
// the lines of the length bars before those of the width bars. Each set goes through the same hook
// cases as a LINE run.
void Fcnengine::expandgrid() {
    const bool grix = fcnindex == fcngrix;
    const auto& in = fcnline.dfinputs;
    const int32_t length = in[1], width = in[2];
    // GRIX keeps the width bars' own size, spacing, stock and lap in inputs 10 to 13, which pushes
    // clearance, hook code and layers up to 14 to 16.
    const int32_t clearance = grix ? in[14] : in[10];
    const int32_t hookcode = grix ? in[15] : in[11];
    const int32_t layers = grix ? in[16] : in[12];

    struct Set {
        datafiles::Barline* source = nullptr;
        int32_t run = 0, stock = 0, lap = 0, spacing = 0, h1 = 0, h2 = 0;
        int32_t n = 0, rc = 0, rem = 0, ovf = 0, runs = 0, full = 0, pieces = 0;
        bool lengthbars = true;
    };
    // Cleared before the copy is taken, so both sets start with no quantity. The copy lets the
    // width bars have another size without touching the function line.
    fcnline.qty = 0;
    datafiles::Barline widthline = fcnline;
    Set sets[2];
    sets[0].source = &fcnline;
    sets[1].source = &widthline;
    sets[1].lengthbars = false;
    for (Set& s : sets) {
        s.stock = in[4];
        s.lap = in[5];
        s.spacing = in[3];
    }
    sets[0].h1 = in[6];
    sets[0].h2 = in[7];
    sets[1].h1 = in[8];
    sets[1].h2 = in[9];
    if (grix) {
        // The width bars may have their own size, spacing, stock and lap.
        if (in[10] > 0) widthline.szgr = trimmedcount(in[10]);
        if (in[12] > 0) sets[1].stock = in[12];
        if (in[13] > 0) sets[1].lap = in[13];
        if (in[11] > 0) sets[1].spacing = in[11];
    }

    const std::string code = codetext(fcnindex);
    for (Set& s : sets) {
        // The bars of a set run along one side and are counted across the other, so the two sides
        // swap roles between the sets.
        const int32_t along = s.lengthbars ? length : width;
        const int32_t across = s.lengthbars ? width : length;
        step([&] { s.run = sublong(along, mullong(2, clearance)); });
        step([&] {
            double feet = 0;
            splitrunstockcore(s.run, s.stock, s.lap, s.n, s.rc, s.rem, feet, s.h1, s.h2, s.ovf, true,
                              app::barsizenumber(s.source->szgr.text()), 0);
        });
        step([&] {
            const int32_t allowance = fcnextraqty(code, s.spacing);
            s.runs = barcountatleastone(sublong(across, mullong(2, addlong(clearance, allowance))), s.spacing);
        });
        step([&] { s.full = mullong(s.runs, s.n); });
        step([&] { s.pieces = mullong(s.runs, s.rc); });
    }

    const bool runcountwhenspliced = app::state().settings.opt443;
    for (Set& s : sets) {
        const auto add = [&](int32_t quantity, int32_t straight, const std::string& text, int32_t starthook,
                             int32_t endhook) {
            step([&] {
                addbarlinehookcode(lines, gencount, *s.source, quantity, straight, text, starthook, endhook,
                                   hookcode, "");
            });
        };
        const bool spliced = s.full > 1 || (s.full > 0 && s.rem > 0);
        std::string first;
        step([&] {
            // SW marks the set running along the shorter side and LW the longer. With length 10
            // and width 20 the length bars get SW; a square mat gets neither.
            if (width != length) first = (width > length) == s.lengthbars ? "SW " : "LW ";
            if (!runcountwhenspliced || spliced) {
                first += trimmedcount(s.runs) + "run";
                if (s.runs > 1) first += "s";
            }
            if (s.spacing != 0) first += "@" + printtext(s.spacing);
            if (spliced) first = withlap(first, printtext(s.lap));
        });
        add(s.full, s.stock, first, 0, 0);

        std::string text = first;
        if (s.runs > 0 && s.full > 0 && s.rem > 0) {
            step([&] {
                // The count for one run is still kept in the set, so no division by the runs is
                // needed here.
                text = "1 run=" + trimmedcount(s.n) + stocklengthtext(s.stock);
                text += s.h1 > 0 && s.h2 > 0 ? " + 2 short" : " + 1" + shortpiecetext(s.rem, s.h1, s.h2);
            });
        }
        if (s.h1 == 0 && s.h2 == 0) {
            add(s.pieces, s.rem, text, 0, 0);
        } else if (s.rem == 0) {
            if (s.h1 > 0 && s.h2 > 0) {
                if (s.h1 == s.h2) {
                    int32_t both = 0;
                    step([&] { both = mullong(2, s.runs); });
                    add(both, s.lap, text, s.h1, 0);
                } else {
                    add(s.runs, s.lap, text, s.h1, 0);
                    add(s.runs, s.lap, text, s.h2, 0);
                }
            } else {
                int32_t hook = 0;
                // At most one hook is set in this branch, so the sum simply picks it.
                step([&] { hook = addlong(s.h1, s.h2); });
                add(s.runs, s.lap, text, hook, 0);
            }
        } else {
            int32_t piece = s.rem;
            if (s.ovf > 0) {
                if (s.full > 0) text = "Lap w/above stock bar";
                add(s.pieces, s.ovf, text, 0, 0);
                text = "Lap with above bar";
                piece = s.lap;
            }
            if (s.ovf <= 0 && s.full == 0) {
                add(s.pieces, piece, text, s.h1, s.h2);
            } else if (s.h1 > 0 && s.h2 > 0) {
                int32_t half = 0;
                step([&] { half = divlong(addlong(piece, s.lap), 2); });
                add(s.pieces, half, text, s.h1, 0);
                add(s.pieces, half, text, s.h2, 0);
            } else {
                add(s.pieces, piece, text, s.h1, s.h2);
            }
        }
    }

    if (gencount > 0 && layers > 1) {
        // Lines are numbered from 1, and the layers multiply them last, so the run counts in the
        // texts stay those of one layer.
        for (int32_t i = 1; i <= gencount; ++i) {
            datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            step([&] { line.qty = mullong(line.qty, layers); });
        }
    }
}

}  // namespace functioncodes

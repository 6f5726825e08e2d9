// Grade beams (BEAM): span by span the top, bottom and centre bars, lapped
// over the supports or laid in stock bars (style 3), the seven groups of
// ties and the tie caps; then the bars of consecutive spans joined, the
// structure's grade and, by a setting, short descriptions.
#include "functioncodes/members/gradebeams.h"

#include <algorithm>
#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/members/gradebeamties.h"
#include "functioncodes/engine/runswithlaps.h"
#include "functioncodes/inputs/structuregrade.h"
#include "tools/calculators/calculators.h"

namespace functioncodes {

namespace {

// These numbers index the rows of beamlayers and match the loop over 1 to 3 in beammergespanbars,
// so they must stay in step with it.
constexpr int toplayer = 1, bottomlayer = 2, centrelayer = 3;
// Positions in a bar's dim as the joining uses them: A and G are the two end legs, B the straight
// length between them, and A + B + G makes the length of a bent bar.
constexpr std::size_t A = 1, B = 2, G = 7;

int32_t nearest(double value) { return app::clng(value); }

// A lap as the descriptions show it: whole inches with a leading blank and
// the inch mark, or millimetres and "mm".
std::string laptext(int32_t lap) { return app::strnumber(app::toinches(lap)) + app::lengthunitsymbol(); }

std::string wholetext(int32_t value) { return app::trimnulls(app::strnumber(value)); }

}  // namespace

// Notes the newest line, gencount, under its layer so that beammergespanbars can later join the
// layer's bars. Entries fill from 1 upwards without gaps, because a 0 entry marks the end of the
// list there.
void Fcnengine::beamrecord(int layer, int16_t before) {
    if (gencount == before) return;  // no line: no entry naming another layer's line
    int32_t& count = beamlayers.counts[static_cast<std::size_t>(layer)];
    // With the table full the line itself stays in lines; it is just not offered for joining.
    if (count >= maxbeamlayerentries) return;
    ++count;
    beamlayers.entries[static_cast<std::size_t>(layer)][static_cast<std::size_t>(count)] = gencount;
}

// Makes a top or bottom bar line with an end hook. The hook reaches addrunline through runhook,
// which goes back to 0 on both the normal and the failing path; otherwise the lap and centre bars
// that follow would get hooks too.
void Fcnengine::beammarkedbarline(bool bottom) {
    const auto& in = fcnline.dfinputs;
    const int16_t before = gencount;
    try {
        int32_t hook = beamvalues.hooklength;
        // Input 34 overrides the hook for bottom bars: 0 or less keeps the beam's own hook, 1
        // means no hook, and a larger value is the hook length itself.
        if (bottom && in[34] > 0) hook = in[34] == 1 ? 0 : in[34];
        runhook = integerresult(hook);
        const int32_t size = app::barsizenumber(fcnline.szgr.raw());
        // For a size number of 5 and the prefix GB3 the mark is 5GB3T for a top bar and 5GB3B for
        // a bottom bar.
        runhookmark = std::to_string(size) + beamprefix + (bottom ? "B" : "T");
        addrunline();
    } catch (...) {
        runhook = 0;
        throw;
    }
    runhook = 0;
    beamrecord(bottom ? bottomlayer : toplayer, before);
}

void Fcnengine::beamtopbarline() {
    // This multiplies runqty in place, so callers set it to 1 before the call; a value left from
    // an earlier line would be multiplied again.
    runqty = mullong(runqty, fcnline.dfinputs[31]);
    beammarkedbarline(false);
}

void Fcnengine::beambottombarline() {
    runqty = mullong(runqty, fcnline.dfinputs[32]);
    beammarkedbarline(true);
}

// As beamtopbarline, but without setting a hook or a hook mark: these bars run over a support and
// lap at both ends.
void Fcnengine::beamtoplapbarline() {
    runqty = mullong(runqty, fcnline.dfinputs[31]);
    const int16_t before = gencount;
    addrunline();
    beamrecord(toplayer, before);
}

void Fcnengine::beambottomlapbarline() {
    runqty = mullong(runqty, fcnline.dfinputs[32]);
    const int16_t before = gencount;
    addrunline();
    beamrecord(bottomlayer, before);
}

// The quantity is taken as it stands, since beamcentrebars puts the full bar count from input 36
// in runqty, unlike the top and bottom lines that start from 1.
void Fcnengine::beamcentrebarline() {
    const int16_t before = gencount;
    addrunline();
    beamrecord(centrelayer, before);
}

void Fcnengine::beamtopouterline() {
    const Beamspan& s = beamvalues;
    step([&] {
        runtext = beamprefix + " TOP OUTER  ";
        runqty = 1;
        // Top bars lap at midspan, so the outer bar runs from the end clearance to half the span
        // plus half the lap. With a clear span of 240, support 12, clearance 3 and lap 40 this
        // gives 120 + 12 - 3 + 20 = 149.
        runlength = nearest(0.5 * s.clearspan + s.outersupport - s.endclearance + 0.5 * s.toplap);
        beamtopbarline();
    });
}

void Fcnengine::beamtoplapline() {
    const Beamspan& s = beamvalues;
    step([&] {
        runtext = beamprefix + " TOP, LAP" + laptext(s.toplap);
        runqty = 1;
        // The bar reaches from this midspan over the central support to the next midspan, with
        // half a lap beyond each. For spans of 240, a support of 12 and a lap of 40: 20 + 120 + 12
        // = 152, then 120 + 152 + 20 = 292. The length is rounded after each of the two steps, so
        // merging them could change a result.
        runlength = nearest(0.5 * s.toplap + 0.5 * s.clearspan + s.centralsupport);
        runlength = nearest(0.5 * s.nextclearspan + runlength + 0.5 * s.toplap);
        // The second span of two shares the lap bar its first span made.
        if (!(beamspans == 2 && beamspanno == 2)) beamtoplapbarline();
    });
}

void Fcnengine::beamcaplines() {
    // The flag applies to the cap lines alone and is lowered on both paths, so that a failure here
    // does not leave it raised for the ties of the next span.
    secondtypeflag = true;
    try {
        secondbendtype = beamcaptypeb(fcnline);
        runtext = beamprefix + " " + "Beam Caps";
        tielineappend();
    } catch (...) {
        secondtypeflag = false;
        throw;
    }
    secondtypeflag = false;
}

// Lays one layer of a style 3 beam in stock bars. A lap above 0 replaces the one from the table
// for the bar size. These lines are not entered in beamlayers, as beammergespanbars leaves style 3
// alone.
void Fcnengine::beamstocklayer(int16_t layer, int32_t size, int32_t length, int32_t lap, int32_t hook, int32_t bars) {
    // No bars in the layer: no lines, rather than lines of 0 bars.
    if (bars <= 0) return;
    // Marks where this layer's lines begin, so the loop below changes the new lines and does not
    // multiply the quantities of earlier ones a second time.
    const int16_t first = static_cast<int16_t>(gencount + 1);
    step([&] {
        datafiles::Barline work;
        work.szgr = std::to_string(size);
        int32_t tablelap = 0, stock = 0;
        app::linestocklap(work, tablelap, stock);
        if (lap > 0) tablelap = lap;
        fcnrunswithlaps(runkindbeam, layer, bars, lines, gencount, work, length, stock, tablelap, 1, 0, hook, hook,
                        90, 90, beamprefix);
    });
    for (int32_t i = first; i <= gencount; ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        line.plusminus = fcnline.plusminus;
        line.req = fcnline.req;
        line.times = fcnline.times;
        line.estmult = fcnline.estmult;
        step([&] { line.qty = mullong(line.qty, bars); });
    }
}

// Chooses the top bars of one span: stock bars for style 3, a single bar or an outer and a lap bar
// where the span has an end clearance, and otherwise one bar over the central support. Input 8
// gives a length outright, but outside style 3 a span fraction overrides it.
void Fcnengine::beamtopbars() {
    const auto& in = fcnline.dfinputs;
    const Beamspan& s = beamvalues;
    const double L = s.outersupport, C = s.clearspan, R = s.centralsupport, N = s.nextclearspan,
                 P = s.priorclearspan, e = s.endclearance, f = s.spanfraction;
    const int32_t n = beamspans, z = beamspanno;
    if (s.style == 3) {
        int32_t length = in[8];
        step([&] {
            // Without an entered length the bar runs over both supports less the clearance at both
            // ends: 12 + 240 + 12 - 2 * 3 = 258.
            if (length == 0) length = nearest(L + C + R - 2 * e);
        });
        beamstocklayer(toplayer, in[9], length, in[6], s.hooklength, in[31]);
        return;
    }
    fcnline.szgr = std::to_string(in[9]);
    if (s.hasendclearance) {
        if (f > 0 || s.style == 2 || in[8] > 0) {
            step([&] {
                runqty = 1;
                runlength = in[8];
                // The bar passes the central support by the fraction of the longer adjoining span.
                // With f = 0.25, N = 200, C = 240, supports of 12 and a clearance of 3: 60 + (12 -
                // 3 + 240 + 12) = 321.
                if (f != 0) runlength = nearest(f * tools::largerof(N, C) + (L - e + C + R));
                // Reached with a length of 0 when neither a fraction nor input 8 gave one: the bar
                // then ends half a lap past the middle of the next span.
                if (s.style == 2 && runlength == 0) runlength = nearest(0.5 * N + (L - e + C + R) + 0.5 * in[6]);
                runtext = beamprefix + " SINGLE TOP";
                beamtopbarline();
            });
        } else if (n > 1 && z == n) {
            // In the last of several spans the lap bar comes before the outer bar, so the layer's
            // entries follow the beam from end to end. The joining takes neighbours from that
            // order.
            beamtoplapline();
            beamtopouterline();
        } else {
            beamtopouterline();
            beamtoplapline();
        }
        return;
    }
    step([&] {
        runtext = beamprefix + " TOP, LAP" + laptext(in[6]);
        runqty = 1;
        runlength = nearest(0.5 * in[6] + 0.5 * C + R);
        runlength = nearest(0.5 * N + runlength + 0.5 * in[6]);
        if (in[8] > 0) runlength = in[8];
        if (f != 0) {
            // With a fraction the bar reaches into both neighbours. For f = 0.25, P = 200, C =
            // 240, N = 280 and supports of 12: 60 on the left, then 70 + (60 + 12 + 240 + 12) =
            // 394.
            runlength = nearest(f * tools::largerof(P, C));
            runlength = nearest(f * tools::largerof(N, C) + (runlength + L + C + R));
        }
        // The span before the last shares the lap bar the last span makes.
        const bool shared = f == 0 && z == n - 1 && ((s.style == 1 && n >= 2) || (s.style == 2 && n >= 3));
        if (!shared) beamtoplapbarline();
    });
}

// Bottom bars meet at the supports, not at midspan as the top bars do. Outside style 3 they either
// lap over the middle of the support or run input 7 past its face.
void Fcnengine::beambottombars() {
    const auto& in = fcnline.dfinputs;
    const Beamspan& s = beamvalues;
    const double L = s.outersupport, C = s.clearspan, R = s.centralsupport, e = s.endclearance;
    if (s.style == 3) {
        int32_t length = 0;
        if (!step([&] { length = nearest(L + C + R - 2 * e); })) return;
        // The same reading of input 34 as in beammarkedbarline; the two must agree or stock bars
        // and single bars would get different hooks.
        const int32_t hook = in[34] > 0 ? (in[34] == 1 ? 0 : in[34]) : s.hooklength;
        beamstocklayer(bottomlayer, in[10], length, in[7], hook, in[32]);
        return;
    }
    fcnline.szgr = std::to_string(in[10]);
    // This choice and the test in beammergespanbars belong together: bars that are embedded rather
    // than lapped must not be joined there.
    const bool lapped = s.style == 1 || app::state().settings.opt599;
    step([&] {
        runqty = 1;
        if (s.hasendclearance) {
            runlength = nearest(L - e + C);
            // With L = 12, e = 3, C = 240, R = 12 and input 7 = 30, the length so far is 249.
            // Lapped it becomes 6 + 249 + 15 = 270; embedded it becomes 249 + 30 = 279.
            runlength = lapped ? nearest(0.5 * R + runlength + 0.5 * in[7]) : addlong(runlength, in[7]);
            runtext = beamprefix + " BOT OUTER  ";
            beambottombarline();
        } else if (lapped) {
            runlength = nearest(0.5 * in[7] + 0.5 * L + C);
            runlength = nearest(0.5 * R + runlength + 0.5 * in[7]);
            runtext = beamprefix + " BOT, LAP" + laptext(in[7]);
            beambottomlapbarline();
        } else {
            // Both ends pass the support faces by the full input 7, so a span of 240 with 30 gives
            // 300.
            runlength = addlong(addlong(in[7], s.clearspan), in[7]);
            runtext = beamprefix + " BOT, EMBED" + laptext(in[7]);
            beambottomlapbarline();
        }
    });
}

// Input 33 decides where the centre bars lap: at 1 near midspan like the top bars, otherwise over
// the supports like the bottom bars. Style 3 goes to stock bars before that choice.
void Fcnengine::beamcentrebars() {
    const auto& in = fcnline.dfinputs;
    const Beamspan& s = beamvalues;
    const double L = s.outersupport, C = s.clearspan, R = s.centralsupport, N = s.nextclearspan,
                 e = s.endclearance, l = in[39];
    const int32_t n = beamspans, z = beamspanno;
    fcnline.szgr = std::to_string(in[37]);
    runqty = in[36];
    if (s.style == 3) {
        int32_t length = in[38];
        step([&] {
            if (length == 0) length = nearest(L + C + R - 2 * e);
        });
        beamstocklayer(centrelayer, in[37], length, in[39], 0, in[36]);
        return;
    }
    if (in[33] != 1) {
        step([&] {
            runlength = s.hasendclearance ? nearest(L - e + C) : nearest(0.5 * L + C);
            runlength = nearest(0.5 * R + runlength);
            // An entered length replaces the span length but not the laps, so it must come before
            // the half laps are added. An entered 250 with a lap of 40 becomes 270 with an end
            // clearance and 290 without one.
            if (in[38] > 0) runlength = in[38];
            runlength = nearest(0.5 * l + runlength);
            if (!s.hasendclearance) runlength = nearest(0.5 * l + runlength);
            runtext = beamprefix + " CENTER BARS";
            beamcentrebarline();
        });
        return;
    }
    const std::string laptitle = beamprefix + " CTR, LAP" + laptext(in[39]);
    if (s.hasendclearance && s.style == 1) {
        step([&] {
            runtext = beamprefix + " CTR OUTER  ";
            runlength = nearest(0.5 * C + L - e + 0.5 * l);
            beamcentrebarline();
        });
        // As with the top bars, the second span of two shares the lap bar
        // its first span made: a second one would double the bars there.
        if (n == 2 && z == 2) return;
        step([&] {
            runtext = laptitle;
            runlength = nearest(0.5 * l + 0.5 * C + R);
            runlength = nearest(0.5 * N + runlength + 0.5 * l);
            beamcentrebarline();
        });
    } else if (s.hasendclearance) {
        step([&] {
            runtext = laptitle;
            // One bar covers the outer span and the central support and ends half a lap past the
            // middle of the next span, in place of the outer and lap bars of style 1.
            runlength = nearest(0.5 * N + (L - e + C) + R + 0.5 * l);
            beamcentrebarline();
        });
    } else {
        step([&] {
            runtext = laptitle;
            runlength = nearest(0.5 * l + 0.5 * C + R);
            runlength = nearest(0.5 * N + runlength + 0.5 * l);
            // The span before the last makes no bar here, as with the top bars: the bar over that
            // support is left to the last span.
            if (!(z == n - 1 && (s.style == 1 || s.style == 2) && n >= 2)) beamcentrebarline();
        });
    }
}

// Turns one span's geometry into tie lines: gradebeamgeometry fills the quantities of the seven
// groups and the count of tie positions, and each group then goes through describedtielines with
// its own spacing.
void Fcnengine::beamties() {
    const auto& in = fcnline.dfinputs;
    const Beamspan& s = beamvalues;
    int32_t positioncount = 0;
    Beamtiegroups groups{};
    std::vector<double> positions(1);
    step([&] {
        // Copies are handed over so that the call cannot change beamspanno or beamspans, which
        // drive the loop in expandbeam.
        int32_t z = beamspanno, n = beamspans;
        gradebeamgeometry(0, z, n, fcnline, positioncount, groups, positions);
    });
    // Without a tie size there are no ties, rather than lines of bars
    // without a size.
    if (in[13] <= 0) return;
    tiebendtype = beamtietypeb(fcnline);
    // The tie's sides are the beam's dimensions less the cover on both faces: 24 with covers of 3
    // and 3 gives 18.
    tiesidew = static_cast<double>(in[14]) - in[16] - in[17];
    tiesidel = static_cast<double>(in[15]) - in[18] - in[19];
    const std::string size = std::to_string(in[13]);
    // Entry 0 is a filler so that the index matches the groups, which count from 1. The first and
    // last groups carry negative codes in place of a spacing.
    const int32_t spacings[8] = {0,
                                 -1,
                                 s.outertiespacing,
                                 s.nexttiespacing,
                                 s.remainingtiespacing,
                                 s.nextrighttiespacing,
                                 s.outerrighttiespacing,
                                 -2};
    for (std::size_t g = 1; g <= 7; ++g) {
        step([&] {
            fcnline.szgr = size;
            // For size 4 and the prefix GB3 the ties are marked 4GB3-1 and the caps below 4GB3-2,
            // which keeps the two shapes apart.
            tiemark = size + beamprefix + "-1";
            runqty = groups[g];
            tiespacingcode = spacings[g];
            tiezoneword = beamprefix;
            describedtielines();
        });
    }
    // Values of input 46 outside 1 to 5 give no caps; otherwise the cap quantity is the number of
    // tie positions.
    if (in[46] >= 1 && in[46] <= 5) {
        step([&] {
            runqty = positioncount;
            tiemark = size + beamprefix + "-2";
            beamcaplines();
        });
    }
}

// Makes all spans' lines first, then joins bars, since joining needs the neighbours from every
// span. Grade and descriptions come last and so work on the lines that remain.
void Fcnengine::expandbeam() {
    auto& in = fcnline.dfinputs;
    beamspans = 1;
    step([&] { beamspans = beamspancount(fcnline); });
    // The entries are positions in lines, so those of an earlier beam must be cleared before the
    // first span adds its own.
    beamlayers = Beamlayertable{};
    for (beamspanno = 1; beamspanno <= beamspans; ++beamspanno) {
        // A span whose values cannot be read is skipped whole; going on would make its bars from
        // the previous span's values.
        if (!step([&] {
                beamvalues = beamspanparametersget(beamspanno, beamspans, fcnline);
                beamprefix = "GB";
                if (beamvalues.beamnumber != 0) beamprefix += wholetext(beamvalues.beamnumber);
            }))
            continue;
        if (in[9] > 0) beamtopbars();
        if (in[10] > 0) beambottombars();
        if (in[37] > 0) beamcentrebars();
        beamties();
    }
    step([&] {
        beammergespanbars(fcnline, beamvalues.style, beamspans, lines, gencount, beamlayers, in[9], in[6], in[10],
                          in[7], in[37], in[37]);
    });
    step([&] { applystructuregrade(app::numbertocode(in[35]), lines); });
    step([&] { beamdescriptionrewrite(lines, fcnline); });
}

// Joins neighbouring bars of a layer into longer ones while the result stays below both the stock
// length and input 25. An input 25 of 0 turns the joining off, as do a single span and style 3.
void beammergespanbars(const datafiles::Barline& fcnline, int32_t style, int32_t spancount,
                       std::vector<datafiles::Barline>& lines, int16_t& count, const Beamlayertable& layers,
                       int32_t topsize, int32_t toplap, int32_t botsize, int32_t botlap, int32_t centresize,
                       int32_t /*centrelap*/) {
    auto& drawn = app::state().functioncodes.fcngeneratedlines;
    // Done before the early returns, so that lines drawn for an earlier beam do not remain when
    // nothing is joined.
    drawn.assign(2, datafiles::Barline{});
    const auto& in = fcnline.dfinputs;
    if (spancount < 2 || style == 3 || in[25] == 0) return;
    try {
        // The joining works on a copy, and lines is replaced at the very end; a failure on the way
        // leaves lines and count as they were.
        std::vector<datafiles::Barline> copy(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(),
                                                                                                 count + 1));
        std::vector<bool> absorbed(copy.size(), false);
        bool joined = false;
        const bool bottomlapped = app::state().settings.opt599;
        for (int layer = 1; layer <= 3; ++layer) {
            const int32_t size = layer == 1 ? topsize : layer == 2 ? botsize : centresize;
            const int32_t given = layer == 1 ? toplap : layer == 2 ? botlap : in[39];
            datafiles::Barline work;
            work.szgr = std::to_string(size);
            int32_t lap = 0, stock = 0;
            app::linestocklap(work, lap, stock);
            if (given > 0) lap = given;
            const int32_t limit = std::min(stock, in[25]);
            const auto& entries = layers.entries[static_cast<std::size_t>(layer)];
            for (std::size_t k = 1; k <= 99; ++k) {
                const int16_t i = entries[k];
                if (i == 0) break;
                datafiles::Barline& first = copy.at(static_cast<std::size_t>(i));
                first.dfinputs[1] = layer;
                // A bar already taken into an earlier chain has its quantity set to 0 and cannot
                // start a chain of its own.
                if (first.qty <= 0) continue;
                datafiles::Barline c = first;
                for (std::size_t j = k + 1; j <= maxbeamlayerentries; ++j) {
                    const int16_t next = entries[j];
                    if (next == 0) break;
                    datafiles::Barline& dline = copy.at(static_cast<std::size_t>(next));
                    dline.dfinputs[1] = layer;
                    const datafiles::Barline d = dline;
                    if (d.qty <= 0) continue;
                    // Two bars of 292 with a lap of 40 make 544, which passes a limit of 720. A
                    // third would make 544 + 292 - 40 = 796, so the chain ends and that bar starts
                    // the next one. The sum is taken in 64 bits so that it cannot overflow.
                    if (int64_t{d.taglen} + c.taglen - lap >= limit) break;
                    if (layer == 2 && style == 2 && !bottomlapped) break;
                    const bool cbend = bending::linehasbend(c), dbend = bending::linehasbend(d);
                    c.dim[A] = std::max(d.dim[A], c.dim[A]);
                    c.dim[G] = std::max(d.dim[G], c.dim[G]);
                    // A chain from the layer's first bar ends in the other
                    // end's hook.
                    if (c.dim[A] > 0 && d.dim[A] > 0 && k == 1) c.dim[G] = d.dim[A];
                    // Two straight bars add up in taglen. Once a hook is involved the straight
                    // part grows in B instead: a hooked bar with A = 10 and B = 149 joined to a
                    // straight 292 with a lap of 40 gets B = 401 and, with no hook at G, a length
                    // of 411.
                    if (!cbend && !dbend)
                        c.taglen = sublong(addlong(d.taglen, c.taglen), lap);
                    else if (cbend)
                        c.dim[B] = sublong(addlong(dbend ? d.dim[B] : d.taglen, c.dim[B]), lap);
                    else
                        c.dim[B] = sublong(addlong(d.dim[B], c.taglen), lap);
                    if (int64_t{c.dim[A]} + c.dim[G] > 0) {
                        c.typ = "2";
                        c.taglen = addlong(addlong(c.dim[A], c.dim[B]), c.dim[G]);
                    } else {
                        c.typ = "";
                    }
                    // The chain so far is stored after each join, so the first bar's line stands
                    // for all bars whose quantity is cleared next.
                    copy.at(static_cast<std::size_t>(i)) = c;
                    dline.qty = 0;
                    absorbed.at(static_cast<std::size_t>(next)) = true;
                    joined = true;
                }
            }
        }
        if (!joined) return;
        // Only the absorbed bars go: the ties' note lines, of no quantity,
        // stay under their ties.
        std::vector<datafiles::Barline> kept(1, lines.front());
        for (std::size_t i = 1; i < copy.size(); ++i)
            if (!absorbed[i]) kept.push_back(copy[i]);
        count = integerresult(static_cast<int64_t>(kept.size()) - 1);
        // From here on the positions in the layer table no longer match lines, because the lines
        // after a removed bar have moved up.
        lines = std::move(kept);
        drawn = lines;
    } catch (const std::exception&) {
        // What was written stays; the join ends here.
    }
}

// Shortens the comments when the setting is 2. The words are tested in order and the first match
// decides, so a comment with TIES is handled as ties even if it also names a layer. One with none
// of the words, such as CENTER BARS, stays as it is.
void beamdescriptionrewrite(std::vector<datafiles::Barline>& lines, const datafiles::Barline& fcnline) {
    if (app::state().settings.opt561 != 2) return;
    const auto& in = fcnline.dfinputs;
    // Keeps the text from LAP to the end. With 4 top bars, GB3 TOP, LAP 40" becomes 4 @ TOP LAP
    // 40"; without LAP nothing follows the layer word.
    const auto lapfrom = [](const std::string& c) {
        const std::size_t at = c.find("LAP");
        if (at == std::string::npos) return std::string();
        return app::replacetext(app::trimnulls(c.substr(at)), "W/STK", "");
    };
    for (int32_t i = 1; i <= app::ubound(lines); ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        platform::skipfailure([&] {
            const std::string c = app::uppercase(line.comment.text());
            if (c.find("TIES") != std::string::npos)
                line.comment = app::trimnulls(c.substr(c.find("TIES"))) + " OC";
            else if (c.find("TOP") != std::string::npos || c.find("T.B.") != std::string::npos)
                line.comment = wholetext(in[31]) + " @ TOP " + lapfrom(c);
            else if (c.find("BOT") != std::string::npos)
                line.comment = wholetext(in[32]) + " @ BOT " + lapfrom(c);
            else if (c.find("CTR") != std::string::npos)
                line.comment = wholetext(in[36]) + " @ CTR " + lapfrom(c);
        });
    }
}

}  // namespace functioncodes

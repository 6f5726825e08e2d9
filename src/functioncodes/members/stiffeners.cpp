// Stiffeners (STIF): up to four stiffeners of a wall, each with its
// vertical bars (edge bars apart when their size differs), ties in up to
// three zones and a line of tie caps.
#include "functioncodes/members/stiffeners.h"

#include <string>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/inputs/structuregrade.h"

namespace functioncodes {

namespace {

// The first slot of each zone: count, spacing, length follow.
constexpr int bottomslot = 37, middleslot = 41, topslot = 45;

// Not the exact opposite of allzero: a zone holding only negative numbers fails both tests.
bool hasvalues(const datafiles::Barline& line, int slot) {
    const auto& in = line.dfinputs;
    return in[slot] > 0 || in[slot + 1] > 0 || in[slot + 2] > 0;
}

bool allzero(const datafiles::Barline& line, int slot) {
    const auto& in = line.dfinputs;
    return in[slot] == 0 && in[slot + 1] == 0 && in[slot + 2] == 0;
}

// Clears the source as it goes, so a moved zone is not laid out twice.
void movezone(datafiles::Barline& line, int from, int to) {
    auto& in = line.dfinputs;
    for (int i = 0; i < 3; ++i) {
        in[to + i] = in[from + i];
        in[from + i] = 0;
    }
}

// The zone's count, or the count its length and spacing give.
int32_t zonecount(const datafiles::Barline& line, int slot) {
    const auto& in = line.dfinputs;
    // An entered count wins over the one that length and spacing would give. Without either, the
    // entered value comes back as it is, zero or negative, and callers test for more than 0.
    if (in[slot] > 0) return in[slot];
    if (in[slot + 2] > 0 && in[slot + 1] > 0) return barcount(in[slot + 2], in[slot + 1]);
    return in[slot];
}

}  // namespace

// Shared by the stiffeners and the grade beams, so a change here alters the caps of both.
std::string tiecaptype(int32_t choice) {
    switch (choice) {
    case 1: return "T5";
    case 2: return "T9";
    case 3: return "2";
    case 4: return "1";
    case 5: return "T17";
    default: return "";
    }
}

// When both numbers are valid the stirrup wins: 4 with 3 gives S3. An empty result leaves the
// choice between T1 and T2 to tielineappend.
std::string stiffenertietype(const datafiles::Barline& line) {
    const int32_t t = line.dfinputs[31], s = line.dfinputs[32];
    std::string type;
    if (t == 1 || t == 2 || t == 4 || t == 6 || t == 7 || t == 8 || t == 10) type = "T" + std::to_string(t);
    if (s >= 1 && s <= 9) type = "S" + std::to_string(s);
    return type;
}

std::string stiffenercaptype(const datafiles::Barline& line) { return tiecaptype(line.dfinputs[33]); }

// Lays the bottom zone upward from the foot, the top zone down from the height, and the middle
// zone in what is left, so the middle has to come last.
void stiffenergeometry(datafiles::Barline& line, int32_t& elevationcount, Zonecounts& zonecounts,
                       std::vector<double>& elevations, int32_t height) {
    auto& in = line.dfinputs;
    // Units per inch: quarter inches, or 25 millimetres. The clearance of two inches at foot and
    // top is therefore 8 or 50.
    const double upi = app::state().core.lengthimperial ? 4.0 : 25.0;
    const double H = height;
    elevationcount = 0;
    // Each stiffener counts its own zones: one without ties counts 0.
    zonecounts[1] = zonecounts[2] = zonecounts[3] = 0;
    if (elevations.empty()) elevations.resize(1);
    const auto add = [&](double elevation) {
        if (elevationcount >= maxgeneratedlines) return;
        ++elevationcount;
        elevations.resize(static_cast<std::size_t>(elevationcount) + 1);
        elevations[static_cast<std::size_t>(elevationcount)] = elevation;
    };

    // Applies only when the bottom zone is the sole one entered and has a count or a spacing but
    // not both.
    if (allzero(line, middleslot) && allzero(line, topslot) && in[bottomslot + 2] == 0 &&
        ((in[bottomslot] > 0 && in[bottomslot + 1] == 0) || (in[bottomslot] == 0 && in[bottomslot + 1] > 0)))
        in[bottomslot + 2] = height;
    // Top moves to middle before middle moves to bottom, so a zone entered only at the top goes
    // all the way down. In the other order it would stop in the middle.
    if (allzero(line, middleslot)) movezone(line, topslot, middleslot);
    if (allzero(line, bottomslot)) movezone(line, middleslot, bottomslot);

    double b = 0;
    int32_t q = zonecount(line, bottomslot);
    if (q > 0) {
        const double spacing = in[bottomslot + 1];
        for (int32_t i = 1; i <= q && elevationcount < maxgeneratedlines; ++i) add(2 * upi + (i - 1) * spacing);
        zonecounts[1] = q;
        // b is the height of the last bottom tie: five ties at 200 from 50 end at 850. It stays 0
        // without a bottom zone.
        b = 2 * upi + (q - 1) * spacing;
    }

    double topheight = 0;
    if (!allzero(line, topslot)) {
        q = zonecount(line, topslot);
        if (q > 0) {
            const double spacing = in[topslot + 1];
            // The last top tie ends one spacing below the height: with 3000 and five ties at 100,
            // they run from 2500 to 2900 and topheight is 500.
            const double t = H - q * spacing;
            // Top ties are listed before the middle ones, so the elevations are not in rising
            // order when all three zones are used.
            for (int32_t i = 1; i <= q && elevationcount < maxgeneratedlines; ++i) add(t + (i - 1) * spacing);
            zonecounts[3] = q;
            topheight = H - t;
        }
    }

    const double spacing = in[middleslot + 1];
    q = in[middleslot];
    double m = in[middleslot + 2];
    // A blank middle length takes the space left, less one spacing to the bottom ties and another
    // to the top zone if there is one. With 3000, b 850, topheight 500 and spacing 300 it is 1050.
    if (m == 0) m = topheight != 0 ? H - b - topheight - 2 * spacing : H - b - topheight - spacing;
    // At least two ties are laid when the count is derived; an entered count is taken as it is.
    if (q <= 0 && m > 0 && spacing > 0) q = std::max(barcount(app::clng(m), app::clng(spacing)), 2);
    if (q > 0) {
        for (int32_t i = 1; i <= q && elevationcount < maxgeneratedlines; ++i) add(b + spacing + (i - 1) * spacing);
        zonecounts[2] = q;
    }

    // Ties too near the top are lowered to the limit, not dropped, so the counts still match and
    // several may share one height.
    for (int32_t i = 1; i <= elevationcount; ++i) {
        double& elevation = elevations[static_cast<std::size_t>(i)];
        if (elevation > H - 2 * upi) elevation = H - 2 * upi;
    }
}

// Switches tielineappend to the second bend type for one line, then back, so the next zone's ties
// use their own type again. The caller sets quantity, type and text first.
void Fcnengine::stiffenertielines() {
    secondtypeflag = true;
    tielineappend();
    secondtypeflag = false;
}

void Fcnengine::expandstif() {
    auto& in = fcnline.dfinputs;
    // Two layers are assumed when fewer than one is entered.
    if (in[27] < 1) in[27] = 2;
    const int32_t layers = in[27];
    const bool zonewords = app::state().settings.opt549;
    const std::string stiffenerword = zonewords ? "Zone" : "Stiffener";
    const std::string stword = zonewords ? "Zone" : "St";

    for (int k = 1; k <= 4; ++k) {
        // Each stiffener has six inputs, starting at 1, 7, 13 and 19; the count per layer, the
        // width and the height are the first three.
        const int s = 6 * k - 5;
        const int32_t perlayer = in[s], height = in[s + 2];
        const std::string number = std::to_string(k);
        int32_t tietotal = 0;
        step([&] { runqty = mullong(perlayer, layers); });
        // Edge bars get their own line only if a layer has a bar between them and their size
        // differs. Five bars in each of two layers give 4 edge bars and 6 others.
        if (perlayer >= 3 && in[28] != 0 && in[28] != in[26]) {
            step([&] {
                // The size is set on the function line itself, so each group of bars or ties must
                // set its own before adding lines.
                fcnline.szgr = std::to_string(in[28]);
                runlength = height;
                runqty = mullong(layers, 2);
                runtext = stiffenerword + " " + number + " Vert Edge";
                addrunline();
            });
            step([&] { runqty = mullong(sublong(perlayer, 2), layers); });
        }
        step([&] {
            fcnline.szgr = std::to_string(in[26]);
            runlength = height;
            runtext = stiffenerword + " " + number + " Verts";
            addrunline();
        });
        // Without a height there is nothing to tie, so both ties and caps are skipped.
        if (height == 0) continue;

        int32_t elevationcount = 0;
        std::vector<double> elevations(1);
        step([&] { stiffenergeometry(fcnline, elevationcount, zonecounts, elevations, height); });
        tiebendtype = stiffenertietype(fcnline);
        tiesidew = in[s + 1];
        tiesidel = in[35];
        // Counted after stiffenergeometry has moved the zones, since the words below depend on
        // their final places.
        int zoneswithvalues = 0;
        for (const int slot : {bottomslot, middleslot, topslot})
            if (hasvalues(fcnline, slot)) ++zoneswithvalues;
        for (int z = 1; z <= 3; ++z) {
            const int slot = z == 1 ? bottomslot : z == 2 ? middleslot : topslot;
            step([&] {
                fcnline.szgr = std::to_string(in[29]);
                tiemark.clear();
                runqty = zonecounts[static_cast<std::size_t>(z)];
                const int32_t q = in[slot], d = in[slot + 2];
                int32_t spacing = in[slot + 1];
                // A missing spacing is derived for the description: five ties over 1000 give 250,
                // a single tie the whole length. The ties' positions are not affected.
                if (q > 0 && spacing == 0 && d > 0)
                    spacing = app::roundlength(q > 1 ? app::clng(static_cast<double>(d) / (q - 1)) : d);
                std::string word = stword + " " + number;
                if (zoneswithvalues > 1) {
                    if (z == 1) word += " Bot";
                    // With two zones the upper one sits in the middle slot after the move, so it
                    // is called Top there.
                    if (z == 2) word += zoneswithvalues == 3 ? " Mid" : " Top";
                    if (z == 3) word += " Top";
                }
                tiezoneword = word;
                tiespacingcode = spacing;
                describedtielines();
                tietotal = addlong(tietotal, runqty);
            });
        }
        // One cap for each tie of all three zones. The size is still the tie size set in the zone
        // loop.
        if (in[33] >= 1 && in[33] <= 5) {
            step([&] {
                runqty = tietotal;
                secondbendtype = stiffenercaptype(fcnline);
                runtext = stword + " " + number + " Tie caps";
                stiffenertielines();
            });
        }
    }
    // Done after the loop so that the lines of all four stiffeners are present.
    step([&] { applystructuregrade(app::numbertocode(in[30]), lines); });
}

}  // namespace functioncodes

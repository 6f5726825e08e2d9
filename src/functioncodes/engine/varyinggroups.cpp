/*
 * Turns two bar lines into a group of lines running from one to the other. varyexpand puts the
 * shorter line first, interpolates lengths and dimensions, merges lines of close length, marks the
 * survivors as a series and has their lengths worked out again. varyincrements runs at the start
 * and fills a shared table; applyincrements reads it at the end and replaces the even steps. The
 * table outlives the call, so `given` decides whether its values belong to the present group.
 */
#include "functioncodes/engine/varyinggroups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "bending/lengths/taglength.h"
#include "bending/marks/varygroups.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/groups/varymarks.h"

namespace functioncodes {

namespace {

using datafiles::Barline;
constexpr int16_t dimo = 9, dimh = 10, dimk = 11, dimr = 12;

// The negated test also catches NaN, which fails both comparisons. The cast cuts toward zero, so
// callers round or floor first.
int32_t tolong(double v) {
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(v);
}

void recompute(Barline& line) {
    int16_t failflag = 0;
    bending::computetagandcutlengths(line, failflag, 0, 0);
}

// Steps the intermediate lines' dimensions by the fixed increments, away
// from the shortest bar (line 1, or line count when longest first).
void applyincrements(std::vector<Barline>& lines, int16_t count, bool longestfirst) {
    const auto& table = varyincrementtable();
    const bool metric = app::state().core.lengthmetric;
    const int32_t u = count;
    Barline& base = lines[static_cast<std::size_t>(longestfirst ? u : 1)];
    for (int32_t i = 2; i <= u - 1; ++i) {
        Barline& line = lines[static_cast<std::size_t>(i)];
        if (!bending::linehasbend(line)) continue;
        for (std::size_t d = 1; d <= 12; ++d) {
            const int32_t increment = d < table.size() ? table[d] : 0;
            if (line.dim[d] <= 0 || increment <= 0) continue;
            // Done at i = 2 alone, so that the whole group steps from the same base. A base of 100
            // mm is 15.748 quarter inches; next is 16, and the loop stops at 102 mm (16.063).
            if (metric && i == 2) {
                // Up to the first millimetre at or above the next quarter inch.
                const double next = std::floor(base.dim[d] * 0.03937 * 4) + 1;
                while (base.dim[d] * 0.03937 * 4 < next) ++base.dim[d];
            }
            const int64_t steps = longestfirst ? u - i : i - 1;
            int64_t delta = steps * increment;
            // Three steps of 2 quarter inches make 6, and 6 * 25.4 / 4 + 1 = 39.1 gives 39 mm.
            if (metric) delta = static_cast<int64_t>(std::floor(static_cast<double>(delta) * 25.4 / 4 + 1));
            const int32_t firstdim = lines[1].dim[d], lastdim = lines[static_cast<std::size_t>(u)].dim[d];
            // A dimension that is smaller on the longest bar than on the shortest has to step
            // down.
            if ((longestfirst && firstdim < lastdim) || (!longestfirst && firstdim > lastdim)) delta = -delta;
            line.dim[d] = tolong(static_cast<double>(base.dim[d]) + static_cast<double>(delta));
        }
        recompute(line);
    }
}

}  // namespace

bool varyincrementsoption() { return app::state().settings.opt356; }

std::vector<int32_t>& varyincrementtable() {
    static std::vector<int32_t> table(13, 0);
    return table;
}

void varyincrements(const Barline& line, int16_t& given) {
    given = 0;
    if (!bending::linehasbend(line) || !varyincrementsoption()) return;
    auto& table = varyincrementtable();
    // Cleared before the dialog opens, so a blank or unusable answer leaves nothing from an
    // earlier group.
    table.assign(13, 0);
    const std::string br = "\r\n", br2 = br + br, br3 = br2 + br;
    const std::string prompt = "Enter Imperial increments,  examples follow:" + br2 +
                               "When you are specifying more than one, separate with comma(s)" + br2 +
                               "Allowable fractions are: 1/2 or 1/4 or 3/4" + br3 +
                               "the following makes B increment in 1/2 inch increments" + br2 + "B=1/2" + br3 +
                               "in the following: A increments 1.5 inches, B 1 inch, G 2 inches" + br2 +
                               "A= 1  1/2 , B=1 , G=2 " + br2 + br2;
    std::string answer = platform::inputbox(prompt, "Varying Bars Even Increments Feature", "");
    if (app::isblank(answer)) return;
    answer = app::uppercase(app::trimnulls(answer));
    if (answer.back() != ',') answer += ',';
    // Up to 12 entries are read. One without a letter slot or a value is passed over, and a later
    // entry for the same letter replaces the earlier one.
    for (int16_t k = 1; k <= 12; ++k) {
        const std::string field = app::trimnulls(app::replacetext(app::csvfield(answer, k), "'", ""));
        const std::size_t p = field.find('=');
        if (p == std::string::npos || p + 1 == field.size()) continue;
        const int16_t slot = bending::dimletterindex(field.substr(0, 1));
        if (slot < 1 || slot > 12) continue;
        std::string value = app::trimnulls(field.substr(p + 1));
        // The fraction is taken in quarters and its text removed, so val sees the whole inches
        // alone: "1  1/2" gives 1 * 4 + 2 = 6.
        const int32_t fraction = value.find("1/2") != std::string::npos   ? 2
                                 : value.find("1/4") != std::string::npos ? 1
                                 : value.find("3/4") != std::string::npos ? 3
                                                                          : 0;
        for (const char* f : {"1/2", "1/4", "3/4"}) value = app::replacetext(value, f, "");
        const double increment = app::roundhalfeven(app::val(value) * 4 + fraction);
        if (!(increment > 0 && increment <= 2147483647.0)) continue;
        table[static_cast<std::size_t>(slot)] = static_cast<int32_t>(increment);
        given = -1;
    }
}

// A false result makes varyexpand write 0 for dimension k on the lines between the two ends.
bool varytypecheck(int16_t evenlyh, int16_t k, const Barline& first, const Barline& second) {
    const std::string t = first.typ.text();
    if (k < 1 || k > 12) return true;
    if (!bending::bendtypeindex(t) || first.dim[k] == second.dim[k]) return true;
    // For these types every dimension steps, H and K included.
    for (const char* stepped : {"14", "19", "22", "22A", "23", "23A", "S12", "S16", "48"})
        if (app::sametext(t, stepped)) return true;
    if (t == "9") return k != dimo && k != dimh;
    // With evenlyh set, H steps and K is left open if the first line has an H; otherwise K steps
    // and H is left open if it has a K. When the first line has just one of the two, that one
    // steps.
    if (evenlyh) return !(k == dimk && first.dim[dimh] != 0);
    return !(k == dimh && first.dim[dimk] != 0);
}

// Offset 42 is character 43. The raw text must hold at least 42 characters, or substr throws.
std::string markprefixtext(const Barline& line) { return app::trimnulls(line.commentexpanded.raw().substr(42, 6)); }

void varyexpand(int16_t rounddims, int16_t longestfirst, int16_t evenlyh, int16_t& total, int16_t& variance,
                std::vector<Barline>& lines, int16_t& count, int16_t towardshorter) {
    const auto& s = app::state();
    const int32_t N = total;
    if (lines.size() < 3) lines.resize(3);
    if (static_cast<int32_t>(lines.size()) < N + 1) lines.resize(static_cast<std::size_t>(N) + 1);

    int16_t given = 0;
    varyincrements(lines[1], given);

    // A K that is the same on both lines is kept, so H has to be the open dimension and evenlyh
    // goes off. An equal H turns it on in the same way and, being tested last, wins when both are
    // equal.
    if (evenlyh && lines[1].dim[dimk] == lines[2].dim[dimk] && lines[1].dim[dimk] > 0) evenlyh = 0;
    if (!evenlyh && lines[1].dim[dimh] == lines[2].dim[dimh] && lines[1].dim[dimh] > 0) evenlyh = -1;

    // The lines in typed order: the swap and the stepping below overwrite elements 1 and 2, while
    // the shared fields, the comments and the empty result still need the originals.
    const Barline typedfirst = lines[1], typedsecond = lines[2];
    std::string m1 = lines[1].mark.text(), m2 = lines[2].mark.text();
    const bool secondblank = app::isblank(m2);

    bool swapped = false;
    if (lines[1].taglen > lines[2].taglen ||
        (lines[1].taglen == lines[2].taglen && lines[1].dim[dimr] > lines[2].dim[dimr])) {
        std::swap(lines[1], lines[2]);
        swapped = true;
        // Marks follow their lines in the swap. With no second mark, m1 stays the typed one, since
        // the swap would put the blank mark first.
        if (!secondblank) {
            m1 = lines[1].mark.text();
            m2 = lines[2].mark.text();
        }
    }

    // Tag lengths of 0 are filled in before the steps are taken, or the interpolation would run
    // from or to 0.
    for (std::size_t k : {1u, 2u}) {
        Barline& line = lines[k];
        if (line.taglen != 0) continue;
        bending::Dimvalues dims{};
        bending::dimstoarray(line, dims, true);
        line.taglen = bending::taglengthforbendtype(line.typ.raw(), dims, line.szgr.raw());
    }

    // The ends as they stand now decide which dimensions step evenly.
    const Barline low = lines[1], high = lines[2];
    // The number of steps, one less than the lines: tag lengths 100 and 130 over 4 lines step by
    // 10, giving 100, 110, 120 and 130 before any rounding.
    const double d = N - 1;
    const double cutstep = (static_cast<double>(high.cutlen) - low.cutlen) / d;
    const double tagstep = (static_cast<double>(high.taglen) - low.taglen) / d;
    std::array<double, 13> dimstep{};
    std::array<bool, 13> stepped{};
    for (int16_t k = 1; k <= 12; ++k) {
        dimstep[k] = (static_cast<double>(high.dim[k]) - low.dim[k]) / d;
        stepped[k] = dimstep[k] == 0 || varytypecheck(evenlyh, k, low, high);
    }

    const bool wholeinch = app::wholeinchoption();
    const bool wholeinchcut = secondwholeinchoption();
    count = 0;
    for (int32_t m = 0; m <= N - 1; ++m) {
        // Copied anew on each pass, so the lines after the first start from element 1 as the first
        // pass rounded it. The pass for m = 1 overwrites the other end, so the last line is
        // interpolated too.
        const Barline base = lines[1];
        Barline& line = lines[static_cast<std::size_t>(m) + 1];
        line.qty = base.qty;
        line.szgr = base.szgr;
        line.mark = base.mark;
        line.markexists = base.markexists;
        line.typ = base.typ;
        line.k9 = base.k9;
        if (m == 0) {
            line.taglen = base.taglen;
            line.cutlen = base.cutlen;
        } else {
            line.taglen = tolong(app::roundhalfeven(base.taglen + m * tagstep));
            line.cutlen = tolong(app::roundhalfeven(base.cutlen + m * cutstep));
            const bool bent = bending::linehasbend(base);
            for (int16_t k = 1; k <= 12; ++k) {
                // An open dimension is 0 on the lines between but kept on the last one, where the
                // steps arrive at the far end. A dimension going from 40 to 50 over 5 lines
                // becomes 40, 42, 45, 47, 50.
                const bool keep = bent && (stepped[k] || m == N - 1);
                line.dim[k] = keep ? tolong(std::floor(base.dim[k] + m * dimstep[k])) : 0;
            }
        }
        // After this, only a bent line can still have a cut length without a tag length.
        if (!bending::linehasbend(line) || (line.cutlen == 0 && line.taglen > 0)) line.cutlen = line.taglen;
        if (line.taglen == 0 && line.cutlen > 0) line.taglen = tolong(2.0 * line.cutlen);
        if (wholeinch) line.taglen = app::roundinch(line.taglen);
        if (wholeinchcut) line.cutlen = app::roundinch(line.cutlen);
        if (!given && s.settings.opt197) app::roundlinemetric(line);
        if (m + 1 > count) count = static_cast<int16_t>(m + 1);
    }

    int32_t n = count;
    const auto length = [&](int32_t i) {
        const int32_t t = lines[static_cast<std::size_t>(i)].taglen;
        return static_cast<int64_t>(wholeinch ? app::roundinch(t) : t);
    };
    // The emptied line keeps its place with quantity 0, so the indexes hold until the list is
    // compacted below.
    const auto merge = [&](int32_t q, int32_t j) {
        int32_t& into = lines[static_cast<std::size_t>(j)].qty;
        int32_t& from = lines[static_cast<std::size_t>(q)].qty;
        into = tolong(static_cast<double>(into) + from);
        from = 0;
    };
    const auto within = [&](int32_t a, int32_t b) { return variance > 0 && std::llabs(length(a) - length(b)) <= variance; };
    // Closeness is measured from the absorbing line, so a chain of small steps does not collapse
    // into one. Lengths 100, 104, 108, 112 with variance 4 leave 100, 108, 112 toward the shorter
    // and 100, 104, 112 toward the longer. Neither loop empties the first or the last line.
    if (towardshorter) {
        for (int32_t j = 1; j <= n - 2; ++j)
            if (lines[static_cast<std::size_t>(j)].qty > 0)
                for (int32_t q = j + 1; q <= n - 1; ++q)
                    if (within(j, q)) merge(q, j);
    } else {
        for (int32_t j = n; j >= 3; --j)
            if (lines[static_cast<std::size_t>(j)].qty > 0)
                for (int32_t q = j - 1; q >= 2; --q)
                    if (within(j, q)) merge(q, j);
    }
    // Applies whatever the variance is; a line n - 1 already emptied adds 0.
    if (n >= 2 && length(n - 1) == length(n) &&
        bending::samebenddims(lines[static_cast<std::size_t>(n) - 1], lines[static_cast<std::size_t>(n)]))
        merge(n - 1, n);

    std::vector<Barline> kept(1);
    for (int32_t i = 1; i <= n; ++i)
        if (lines[static_cast<std::size_t>(i)].qty > 0) kept.push_back(lines[static_cast<std::size_t>(i)]);
    if (kept.size() == 1) {
        // Nothing to deliver: the typed lines stay as they were.
        lines.assign(3, Barline{});
        lines[1] = typedfirst;
        lines[2] = typedsecond;
        count = 0;
        return;
    }
    lines = std::move(kept);
    n = static_cast<int32_t>(lines.size()) - 1;
    count = static_cast<int16_t>(n);

    // Drawn after the empty case has returned, so a group without lines takes no number.
    const int32_t group = bending::drawvarynumber();
    int16_t kept16 = count;
    for (int32_t j = 1; j <= n; ++j) {
        Barline& line = lines[static_cast<std::size_t>(j)];
        // The lines are still shortest first here, so the series starts at the shorter end. It
        // gets both the count left after merging and the total before it.
        line.mark = tools::varymarkseries(m1, m2, static_cast<int16_t>(j), kept16, total).substr(0, 8);
        line.varygroup = group;
        line.fab = typedfirst.fab;
        line.relcode = typedfirst.relcode;
        line.lab = typedfirst.lab;
        line.ep = typedfirst.ep;
        line.req = typedfirst.req;
        line.times = typedfirst.times;
        line.estmult = typedfirst.estmult;
        line.code = typedfirst.code;
        line.comment.clear();
    }
    // Each typed comment goes back to the end it came with. If a single line is left, the second
    // assignment decides.
    lines[1].comment = swapped ? typedsecond.comment : typedfirst.comment;
    lines[static_cast<std::size_t>(n)].comment = swapped ? typedfirst.comment : typedsecond.comment;

    for (int32_t j = 1; j <= n; ++j) {
        Barline& line = lines[static_cast<std::size_t>(j)];
        recompute(line);
        // The cut length an unbent line borrowed from its tag length during the stepping is
        // dropped again.
        if (!bending::linehasbend(line)) line.cutlen = 0;
    }

    if (longestfirst && n >= 2) {
        std::reverse(lines.begin() + 1, lines.end());
        if (secondblank)
            for (int32_t j = 1, k = n; j < k; ++j, --k)
                std::swap(lines[static_cast<std::size_t>(j)].mark, lines[static_cast<std::size_t>(k)].mark);
    }

    if (rounddims)
        for (int32_t j = 1; j <= n; ++j) {
            Barline& line = lines[static_cast<std::size_t>(j)];
            if (!bending::linehasbend(line)) continue;
            for (int16_t k = 1; k <= 12; ++k)
                if (line.dim[k] > 0) line.dim[k] = app::roundinch(line.dim[k]);
        }

    // Needs the final order and count, because the steps follow a line's place in the list; lines
    // merged away leave no gaps in them.
    if (bending::linehasbend(lines[1]) && given) applyincrements(lines, count, longestfirst != 0);

    for (int32_t j = 1; j <= n; ++j)
        lines[static_cast<std::size_t>(j)].callno = s.core.cadedition ? typedfirst.callno : 0;
}

}  // namespace functioncodes

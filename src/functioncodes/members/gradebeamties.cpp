// The tie layout of a grade beam's span: ties over the supports, an outer
// and a next group at each end of the span and the remaining ties between.
#include "functioncodes/members/gradebeamties.h"

#include "app/language/numbers.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/inputs/beaminputs.h"
#include "functioncodes/members/stiffeners.h"

namespace functioncodes {

// Works inward from both ends: a follows the last tie laid from the left, b the last from the
// right, and the remaining ties fill the gap between them. Inputs 42 to 45 change where the end
// groups start and which groups are listed.
void gradebeamgeometry(int16_t draw, int32_t& z, int32_t& n, datafiles::Barline& line, int32_t& positioncount,
                       Beamtiegroups& groups, std::vector<double>& positions) {
    positioncount = 0;
    if (positions.empty()) positions.resize(1);
    const auto add = [&](double position) {
        if (positioncount >= maxbeamtiepositions) return;
        ++positioncount;
        positions.resize(static_cast<std::size_t>(positioncount) + 1);
        positions[static_cast<std::size_t>(positioncount)] = position;
    };
    const Beamspan span = beamspanparametersget(z, n, line);
    const double L = span.outersupport, C = span.clearspan, R = span.centralsupport, e = span.endclearance;
    auto& in = line.dfinputs;
    const bool support = in[42] > 0 || in[43] > 0 || in[44] > 0 || in[45] > 0;
    // support was worked out before this write, so it stays false for the rest of the call: the 1
    // shows up in groups[1], but no tie over the support is listed.
    if (n > 1 && !support) in[42] = 1;
    groups[1] = in[42];
    groups[7] = in[43];
    if (support) {
        // Spreads the ties evenly with a gap at both ends: L 300, e 75 and two ties give gaps of
        // 75 and positions 150 and 225.
        for (int32_t i = 1; i <= in[42] && positioncount < maxbeamtiepositions; ++i)
            add((L - e) / (static_cast<double>(in[42]) + 1) * i + e);
        for (int32_t i = 1; i <= in[43] && positioncount < maxbeamtiepositions; ++i)
            add(R / (static_cast<double>(in[43]) + 1) * i + (L + C));
    }

    int32_t qol = span.outertieqty, qnl = span.nexttieqty, qor = span.outerrighttieqty, qnr = span.nextrighttieqty;
    double sol = span.outertiespacing, snl = span.nexttiespacing, sor = span.outerrighttiespacing,
           snr = span.nextrighttiespacing;
    const double srem = span.remainingtiespacing;
    // The groups keep the entered counts; endgroup below changes only the local copies used for
    // placing.
    groups[2] = qol;
    groups[3] = qnl;
    groups[5] = qnr;
    groups[6] = qor;
    // Without an outer group, its one tie at the end comes from the next
    // group, or from the remaining ties.
    int32_t extra = 0;
    // With no outer tie, a next group of 5 at 6 is placed as 1 outer and 4 next, both at 6. With
    // no next group either, the tie is counted in extra.
    const auto endgroup = [&](int32_t& outer, int32_t& next, double& outerspacing, double nextspacing) {
        if (outer != 0) return;
        outer = 1;
        if (next == 0)
            ++extra;
        else
            --next;
        if (outerspacing == 0) outerspacing = nextspacing;
        if (outerspacing == 0) outerspacing = srem;
    };
    endgroup(qol, qnl, sol, snl);
    endgroup(qor, qnr, sor, snr);
    const double s = qnl == 0 ? srem : sol;

    double p0 = 0;
    if (support)
        p0 = L + in[44];
    else
        p0 = span.hasendclearance ? 0.5 * sol + e : 0.5 * s;

    // An inner span without support ties lists no left groups, and a stays 0 for it.
    const bool leftlaid = n <= 1 || support || z <= 1 || z >= n;
    const auto full = [&] { return positioncount >= maxbeamtiepositions; };
    double a = 0;
    if (leftlaid && qol > 0) {
        for (int32_t i = 1; i <= qol && !full(); ++i) add(p0 + (i - 1) * sol);
        a = p0 + (qol - 1) * sol;
    }
    const double q0 = support ? L + C - in[45] : (L + C + R) - p0;
    // The last of several spans without support ties leaves its outer right ties off the list, yet
    // b still moves past them.
    const bool rightlisted = !(n >= 2 && !support && z == n);
    double b = q0;
    if (qor > 0) {
        for (int32_t i = 1; i <= qor && rightlisted && !full(); ++i) add(q0 - (i - 1) * sor);
        b = q0 - (qor - 1) * sor;
    }
    if (leftlaid && qnl > 0) {
        for (int32_t i = 1; i <= qnl && !full(); ++i) add(a + i * snl);
        // a and b move by the full counts even when the list is full, so the cap does not alter
        // the remaining count.
        a += qnl * snl;
    }
    if (qnr > 0) {
        for (int32_t i = 1; i <= qnr && !full(); ++i) add(b - i * snr);
        b -= qnr * snr;
    }

    const int32_t rem = app::clng(srem);
    int32_t m = 0;
    if (n <= 1 || z <= 1 || z > n || support) {
        // The two taken off are the ties already standing at a and b.
        m = barcount(app::clng(b - a), rem) - 2;
    } else if (z < n) {
        // a is 0 in this branch, so the first remaining tie, at a + srem, falls exactly on L.
        a = a + L - srem;
        m = barcount(app::clng(b - L - srem), rem);
    } else {
        m = barcount(app::clng(b - R - e), rem);
    }
    // End groups that meet or cross would give a negative count.
    if (m < 0) m = 0;
    for (int32_t i = 1; i <= m && !full(); ++i) add(a + i * srem);
    groups[4] = m + extra;

    // Right-hand groups at the same spacing as the remaining ties are reported with them: counts
    // 10, 3 and 2 become 15, 0 and 0. The left groups stay apart.
    if ((sor == srem || snr == srem) && (sor == srem || sor == 0) && (snr == srem || snr == 0)) {
        groups[4] = groups[4] + groups[5] + groups[6];
        groups[5] = groups[6] = 0;
    }
    // Only the values are mirrored; the order of the list stays as it was laid.
    if (draw != 0 && z == n && n > 1)
        for (int32_t i = 1; i <= positioncount; ++i) {
            double& p = positions[static_cast<std::size_t>(i)];
            p = (L + C + R) - p;
        }
}

std::string beamtietypeb(const datafiles::Barline& line) {
    const int32_t t = line.dfinputs[47], s = line.dfinputs[48];
    std::string type;
    if (t == 1 || t == 4 || t == 6 || t == 7 || t == 8 || t == 10) type = "T" + std::to_string(t);
    if (s >= 1 && s <= 9) type = "S" + std::to_string(s);
    return type;
}

std::string beamcaptypeb(const datafiles::Barline& line) { return tiecaptype(line.dfinputs[46]); }

}  // namespace functioncodes

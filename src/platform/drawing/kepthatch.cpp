// A hatch's line work from its groups: its boundary's loops, then its
// fill or the lines of its pattern.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/keptdrawingdetail.h"
#include "platform/drawing/ocs.h"

namespace platform::keptdetail {

// Turns a hatch's groups into closed loops of points, then into one fill or into the strokes of
// its pattern. A single cursor reads the groups in file order, so each part must be read where it
// stands: the solid flag, the count of paths, each path's edges, then the pattern's families. Arcs
// are cut for the zoom, and the loops may be read several times with coarser arcs until their
// points are few enough. A solid, a gradient or a call for the outline alone ends with the loops
// as one fill. Otherwise each pattern line is cut where it crosses the loops, and its dashes are
// clipped to the stretches inside.
void addhatch(std::span<const Group> g, double upp, Keptdrawing& out, Steady* steady, bool outline) {
    Groups r{g, ownstart(g, "AcDbHatch")};
    bool solid = false;
    std::vector<std::vector<Point3>> loops;
    // To the count of boundary paths.
    while (r.more() && !r.is(91)) {
        if (r.is(70)) solid = whole(r.peek()) & 1;
        ++r.at;
    }
    int paths = r.more() ? whole(g[r.at++]) : 0;
    // Boxing a hatch of a great many arcs at 64 points each took a
    // gigabyte: their hulls hold them in a few.
    const bool hull = outline && upp == 0 && g.size() > boxedgroups;
    // Zoomed in on a hatch of a great many loops, those out of view are cut
    // as finely as those in view: past a point for every two of its groups
    // its arcs are cut as at a zoom four times further out, and again.
    const std::size_t loopsat = r.at;
    // The floor of 24 * 4096 = 98304 points keeps a small hatch from being coarsened: only one of
    // more than 196608 groups is allowed more.
    const std::size_t most = std::max(g.size() / 2, std::size_t{spanpoints} * boxedspans);
    double cut = upp;
    Steady* arcsteady = steady;
    // Each round reads the paths again from loopsat with arcs four times coarser. The limit is not
    // tested in round 12, so that round runs to its end and the loop finishes.
    for (int round = 0;; ++round) {
        loops.clear();
        r.at = loopsat;
        std::size_t made = 0;
        bool over = false;
        for (int p = 0; p < paths && r.seek(92); ++p) {
            const int flags = whole(g[r.at++]);
            std::vector<Point3> loop;
            if (flags & 2) {
                bool bulges = false;
                while (r.more() && !r.is(93)) {
                    if (r.is(72)) bulges = whole(r.peek()) != 0;
                    ++r.at;
                }
                if (!r.more()) break;
                const int count = whole(g[r.at++]);
                std::vector<Vertex> vs;
                // The count is only an upper bound: reading also stops at the first group that is
                // not a 10, so a count too large cannot run into the next path.
                for (int k = 0; k < count && r.is(10); ++k) {
                    Vertex v;
                    v.x = r.take(10);
                    v.y = r.take(20);
                    if (bulges) v.bulge = r.take(42);
                    vs.push_back(v);
                }
                for (std::size_t k = 0; k < vs.size(); ++k) {
                    const Vertex& a = vs[k];
                    // The last vertex joins back to the first, and its bulge shapes that closing
                    // side.
                    const Vertex& b = vs[(k + 1) % vs.size()];
                    const Point3 pa{a.x, a.y, 0}, pb{b.x, b.y, 0};
                    // bulgearc divides by the chord and by the sine of half the sweep, so
                    // coincident vertices and straight sides must not reach it.
                    if (std::abs(a.bulge) > 1e-12 && dist(pa, pb) > 0) {
                        const BulgeArc arc = bulgearc(pa, pb, a.bulge);
                        if (hull) archull(loop, arc.centre, arc.radius, arc.start, arc.sweep);
                        else arcpoints(loop, arc.centre, arc.radius, arc.start, arc.sweep, cut, arcsteady);
                        // The arc's last point is the next vertex, which the next side adds
                        // itself. The closing point is put back after the last side.
                        loop.pop_back();
                    } else {
                        loop.push_back(pa);
                    }
                }
                if (!loop.empty()) loop.push_back(loop.front());
            } else {
                // A path with no count of edges is given up at the next path, the source count or
                // the pattern. The cursor stays on that group, so the next search for a 92 can
                // still find it.
                if (!r.seek(93, {92, 97, 75})) continue;
                const int edges = whole(g[r.at++]);
                for (int k = 0; k < edges && r.is(72); ++k) {
                    const int type = whole(g[r.at++]);
                    std::vector<Point3> piece;
                    if (type == 1) {
                        const double x0 = r.take(10), y0 = r.take(20), x1 = r.take(11), y1 = r.take(21);
                        piece = {{x0, y0, 0}, {x1, y1, 0}};
                    } else if (type == 2 || type == 3) {
                        // Braces evaluate their parts from left to right, so the 10 is taken
                        // before the 20. Arguments in plain parentheses have no such order, and
                        // the cursor depends on it.
                        const Point3 c{r.take(10), r.take(20), 0};
                        double radius = 0, ratio = 1, axis = 0;
                        if (type == 2) {
                            radius = r.take(40);
                        } else {
                            // An ellipse gives its major axis as a vector from the centre: its
                            // length is the radius, its direction the turn, and group 40 the ratio
                            // of minor to major.
                            const double mx = r.take(11), my = r.take(21);
                            radius = std::hypot(mx, my);
                            axis = std::atan2(my, mx);
                            ratio = r.take(40, 1);
                        }
                        double a0 = r.take(50), a1 = r.take(51, 360);
                        const bool ccw = r.take(73, 1) != 0;
                        // Brought into the range above 0 and up to 360: from 270 to 90 gives -180,
                        // then 180, and equal angles give a full turn.
                        double sweep = a1 - a0;
                        while (sweep <= 0) sweep += 360;
                        if (sweep > 360) sweep = 360;
                        // A clockwise edge's angles stand mirrored.
                        const double start = ccw ? a0 : 360 - a0;
                        // A clockwise edge from 30 to 90 starts at 360 - 30 = 330 and sweeps -60,
                        // so it ends at 270.
                        if (hull)
                            archull(piece, c, radius, start * pi / 180, (ccw ? sweep : -sweep) * pi / 180, ratio, axis);
                        else
                            arcpoints(piece, c, radius, start * pi / 180, (ccw ? sweep : -sweep) * pi / 180, cut,
                                      arcsteady, ratio, axis);
                    } else if (type == 4) {
                        const int degree = static_cast<int>(r.take(94, 3));
                        const bool rational = r.take(73) != 0;
                        // The value is not used, but the group must be passed or the counts after
                        // it would not be found.
                        r.take(74);
                        const int nknots = static_cast<int>(r.take(95)), ncp = static_cast<int>(r.take(96));
                        std::vector<double> knots, weights;
                        std::vector<Point3> cp, fit;
                        for (int i = 0; i < nknots && r.is(40); ++i) knots.push_back(r.take(40));
                        for (int i = 0; i < ncp && r.is(10); ++i) {
                            const double x = r.take(10), y = r.take(20);
                            cp.push_back({x, y, 0});
                            if (rational || r.is(42)) weights.push_back(r.take(42, 1));
                        }
                        // A 97 also counts a path's source objects. Should this be that one, no 11
                        // follows it and no fit points are read.
                        if (r.is(97)) {
                            const int nfit = static_cast<int>(r.take(97));
                            for (int i = 0; i < nfit && r.is(11); ++i) {
                                const double x = r.take(11), y = r.take(21);
                                fit.push_back({x, y, 0});
                            }
                            r.take(12), r.take(22), r.take(13), r.take(23);
                        }
                        const bool positive =
                            std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0; });
                        // A spline lies within the hull of its control points only while its
                        // weights are all positive. Otherwise its curve is worked out, without
                        // regard to the zoom, so steady need not be narrowed for it.
                        if (hull && cp.size() >= 2 && positive)
                            piece = std::move(cp);
                        else
                            piece = cp.size() >= 2 ? bspline(cp, knots, weights, degree)
                                                   : fitspline(fit, {}, {}, false, 0, nullptr, hull);
                    } else {
                        break;  // an edge of no known kind: the rest of the loop cannot be read
                    }
                    loop.insert(loop.end(), piece.begin(), piece.end());
                }
                // The crossing test below walks neighbouring points, so the closing side has to be
                // there as a repeated first point.
                if (loop.size() >= 2 && dist(loop.front(), loop.back()) > 0) loop.push_back(loop.front());
            }
            if (loop.size() >= 3) {
                made += loop.size();
                loops.push_back(std::move(loop));
            }
            // At zero units to the pixel a cut four times larger is still zero, so another round
            // would gain nothing.
            if (cut > 0 && made > most && round < 12) {
                over = true;
                break;
            }
        }
        if (!over) break;
        cut *= 4;
        arcsteady = nullptr;
        // The coarser cut was chosen for this zoom, so the items hold at this zoom alone. The
        // rounds after this one no longer narrow steady by their own cuts.
        if (steady) steady->only(upp);
    }
    if (loops.empty()) return;
    // The pattern's lines, each family from its base point by its offset.
    struct Family {
        double angle = 0;
        Point3 base, offset;
        std::vector<double> dashes;
    };
    std::vector<Family> families;
    if (!solid && r.seek(78, {450, 1001})) {
        const int lines = whole(g[r.at++]);
        for (int k = 0; k < lines && r.is(53); ++k) {
            Family& f = families.emplace_back();
            f.angle = r.take(53) * pi / 180;
            f.base = {r.take(43), r.take(44), 0};
            f.offset = {r.take(45), r.take(46), 0};
            const int dashes = static_cast<int>(r.take(79));
            for (int d = 0; d < dashes && r.is(49); ++d) f.dashes.push_back(r.take(49));
        }
    }
    // A gradient fills as a solid does.
    if (!solid) {
        // Searched from the first group with a cursor of its own, since the other may already have
        // passed the gradient's groups.
        Groups gr{g, 0};
        if (gr.seek(450) && whole(g[gr.at]) != 0) solid = true;
    }
    if (solid || outline || families.empty()) {
        if (solid || outline) {
            std::vector<Point3> area;
            for (auto& loop : loops) {
                // A point that is not a number parts one loop from the next within the one list.
                if (!area.empty()) area.push_back({nan, nan, 0});
                area.insert(area.end(), loop.begin(), loop.end());
            }
            out.fills.push_back(std::move(area));
        }
        return;  // a pattern of no lines shows nothing, as with its author
    }
    Box3 all = nobox();
    for (const auto& loop : loops)
        for (const Point3& p : loop) grow(all, p);
    // These totals run across all the families. Each line costs as many steps as the loops have
    // points: with 4000 points, 1000 lines use up the 4 million steps.
    std::size_t made = 0, steps = 0, edges = 0;
    for (const auto& loop : loops) edges += loop.size();
    bool dots = false;
    std::vector<double> cuts;
    for (const Family& f : families) {
        const Point3 dir{std::cos(f.angle), std::sin(f.angle), 0};
        const Point3 normal{-dir.y, dir.x, 0};
        // The lines stand apart by the offset across them.
        const double step = f.offset.x * normal.x + f.offset.y * normal.y;
        // Lines that do not move apart cannot be counted across the box, and step is divided by
        // below. Written as a negation, the test turns away a step that is not a number too.
        if (!(std::abs(step) > 1e-9)) continue;
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const Point3 c : {all.min, all.max, Point3{all.min.x, all.max.y, 0}, Point3{all.max.x, all.min.y, 0}}) {
            const double d = ((c.x - f.base.x) * normal.x + (c.y - f.base.y) * normal.y) / step;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        const double first = std::ceil(lo), last = std::floor(hi);
        if (last - first > 1e6) continue;
        double patternlength = 0;
        for (double d : f.dashes) patternlength += std::abs(d);
        for (double k = first; k <= last && made < mostdashes && steps < moststeps; ++k) {
            steps += edges;
            // The line through base + k offset: where it crosses the loops.
            const Point3 o{f.base.x + k * f.offset.x, f.base.y + k * f.offset.y, 0};
            cuts.clear();
            for (const auto& loop : loops)
                for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
                    const Point3 a = loop[i], b = loop[i + 1];
                    const double da = (a.x - o.x) * normal.x + (a.y - o.y) * normal.y;
                    const double db = (b.x - o.x) * normal.x + (b.y - o.y) * normal.y;
                    // A point exactly on the line counts with the negative side. A line through a
                    // corner is then cut once where the loop crosses and twice or not at all where
                    // it only touches, so each closed loop gives an even number of cuts. It also
                    // keeps da - db from being zero.
                    if ((da > 0) == (db > 0)) continue;
                    const double s = da / (da - db);
                    const Point3 p{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, 0};
                    cuts.push_back((p.x - o.x) * dir.x + (p.y - o.y) * dir.y);
                }
            std::sort(cuts.begin(), cuts.end());
            // Sorted cuts pair up as entry and exit over all the loops together, which leaves
            // islands open: an outer loop cut at 0 and 10 and an inner one at 3 and 7 give 0 to 3
            // and 7 to 10.
            for (std::size_t i = 0; i + 1 < cuts.size() && made < mostdashes; i += 2) {
                const double s0 = cuts[i], s1 = cuts[i + 1];
                auto point = [&](double s) { return Point3{o.x + dir.x * s, o.y + dir.y * s, 0}; };
                if (f.dashes.empty() || !(patternlength > 0)) {
                    out.paths.push_back({point(s0), point(s1)});
                    ++made;
                    continue;
                }
                // The dashes run from the line's own origin, o, where s is 0:
                // the offset's share along the line is already in o.
                double s = std::floor(s0 / patternlength) * patternlength;
                // Starts at the last whole repeat at or before s0, so dashes keep step across
                // islands. With dashes 3 and -2 between 7 and 14, s starts at 5: the first dash, 5
                // to 8, is clipped to 7 to 8, and the next runs from 10 to 13.
                for (std::size_t d = 0; s < s1 && made < mostdashes && ++steps < moststeps;
                     d = (d + 1) % f.dashes.size()) {
                    const double len = f.dashes[d];
                    const double e = s + std::abs(len);
                    // A negative length is a gap: nothing is drawn, and s moves on by its size.
                    if (len >= 0) {
                        const double a = std::max(s, s0), b = std::min(e, s1);
                        if (len == 0 && s >= s0 && s <= s1) {
                            // A dot: a short stroke a pixel long.
                            out.paths.push_back({point(s), point(s + std::max(upp, 1e-9))});
                            ++made;
                            dots = true;
                        } else if (b > a) {
                            out.paths.push_back({point(a), point(b)});
                            ++made;
                        }
                    }
                    s = e;
                    if (len == 0 && f.dashes.size() == 1) break;
                }
            }
        }
    }
    // A dot is a pixel long at this zoom alone.
    if (dots && steady && upp > 0) steady->only(upp);
}

}  // namespace platform::keptdetail

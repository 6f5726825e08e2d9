#include "cad/takeoff/rangopenings.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadnumbers.h"
#include "cad/picks/picksource.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;
namespace automation = platform::automation;

namespace {

constexpr double nudge = 0.1;  // drawing units a retried run moves by
constexpr int16_t attempts = 5;
constexpr double trialstep = 1;  // drawing units a single run is tried either side

// The crossings of the run from a to b with an opening, as x, y pairs; an
// empty answer when the drawing refuses the line (refused is then set).
std::vector<std::array<double, 2>> openingcrossings(const automation::Entity& opening, bool horizontal,
                                                    std::array<double, 2> a, std::array<double, 2> b,
                                                    bool& refused) {
    std::vector<std::array<double, 2>> found;
    refused = false;
    automation::Entity line;
    if (!skipfailure([&] { line = caddoc()->modelspace().AddLine({a[0], a[1], 0}, {b[0], b[1], 0}); }) || !line) {
        refused = true;
        return found;
    }
    skipfailure([&] { line.Update(); });
    std::vector<double> points;
    if (app::state().cad.intellicad) {
        // IntelliCAD's points come back a hair off the run: those within
        // nearlyequal are put on it, any others dropped.
        skipfailure([&] { points = opening.IntersectWith(line, 0); });
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
            double x = points[i], y = points[i + 1];
            double& across = horizontal ? y : x;
            const double run = horizontal ? a[1] : a[0];
            if (across != run && nearlyequal(across, run)) across = run;
            if (across == run) found.push_back({x, y});
        }
    } else {
        skipfailure([&] { points = line.IntersectWith(opening, 0); });
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) found.push_back({points[i], points[i + 1]});
    }
    if (!skipfailure([&] { line.Delete(); })) refused = true;
    return found;
}

// Opens a gap after row k (from 1) for the opening's points, flagged as
// opening edges, and puts the rows back in order along the run.
void cutrun(Crossingrows& rows, std::size_t k, const std::vector<std::array<double, 2>>& points, int column) {
    Crossingrows gap;
    for (const auto& p : points) gap.push_back({p[0], p[1], -1});
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(k), gap.begin(), gap.end());
    sortrowsbycolumn(column, rows);
}

// Tests the runs against one opening and cuts those it crosses; returns
// the opening crossings inserted.
int32_t cutatopening(const automation::Entity& opening, int16_t directionindex, int16_t& count, Crossingrows& rows) {
    const bool horizontal = directionindex == 1;
    const int column = horizontal ? 1 : 2;
    int32_t inserted = 0;
    for (;;) {
        bool cut = false;
        int16_t retries = 0;
        const int16_t runs = count;
        for (int16_t k = 1; k + 1 <= runs && !cut; k += 2) {
            auto& first = rows[static_cast<std::size_t>(k - 1)];
            auto& second = rows[static_cast<std::size_t>(k)];
            for (;;) {
                std::array<double, 2> a{first[0], first[1]}, b{second[0], second[1]};
                // The lower end moved in, so that a run starting on an
                // opening's far edge does not touch it.
                std::array<double, 2>& lower =
                    horizontal ? (a[0] <= b[0] ? a : b) : (a[1] <= b[1] ? a : b);
                lower[horizontal ? 0 : 1] += nudge;
                bool refused = false;
                const auto points = openingcrossings(opening, horizontal, a, b, refused);
                if (refused) break;
                const auto m = static_cast<int32_t>(points.size());
                if (m % 2 != 0) {
                    if (++retries < attempts) {
                        // Across the run: p + 0.1, p - 0.1, p + 0.2, p - 0.2.
                        const double step = nudge * retries * (retries % 2 == 0 ? -1 : 1);
                        const int across = a[0] != b[0] ? 1 : 0;
                        first[static_cast<std::size_t>(across)] += step;
                        second[static_cast<std::size_t>(across)] = first[static_cast<std::size_t>(across)];
                        continue;
                    }
                    retries = 0;
                    break;
                }
                retries = 0;
                if (m >= 2) {
                    inserted += m;
                    cutrun(rows, static_cast<std::size_t>(k), points, column);
                    count = static_cast<int16_t>(std::min<std::size_t>(rows.size(), INT16_MAX));
                    cut = true;
                }
                break;
            }
        }
        if (!cut || count > rangcrossingcap) return inserted;
    }
}

}  // namespace

std::string ignoredopeninghandle(int32_t value) {
    return platform::handletext(static_cast<std::uint64_t>(static_cast<uint32_t>(value)));
}

std::vector<automation::Entity> rangopeningcandidates(const automation::Entity& structure,
                                                      const std::vector<std::shared_ptr<Pickentity>>& list,
                                                      int32_t count, const datafiles::Barline& line) {
    std::vector<automation::Entity> out;
    if (count < 2) return out;
    std::vector<std::string> skipped;
    skipfailure([&] { skipped.push_back(structure.Handle()); });
    for (int k = 1; k <= 12; ++k)
        if (line.dim[static_cast<std::size_t>(k)] >= 1)
            skipped.push_back(ignoredopeninghandle(line.dim[static_cast<std::size_t>(k)]));
    for (int32_t i = 1; i <= count && static_cast<std::size_t>(i) < list.size(); ++i) {
        const auto& pick = list[static_cast<std::size_t>(i)];
        if (!pick || !pick->object) continue;
        std::string handle;
        skipfailure([&] { handle = pick->object.Handle(); });
        bool skip = false;
        for (const auto& h : skipped) skip = skip || h == handle;
        if (!skip) out.push_back(pick->object);
    }
    return out;
}

void rangopenings(const std::vector<automation::Entity>& openings, int16_t directionindex, int16_t& count,
                  Crossingrows& crossings) {
    if (openings.empty() || count < 2 || crossings.size() < 2) return;
    const bool horizontal = directionindex == 1;
    const std::array<double, 3> saved1 = crossings[0], saved2 = crossings[1];
    const int trials = count == 2 ? 3 : 1;
    int chosen = 0;
    std::array<int32_t, 4> insertedof{};
    for (int t = 1; t <= trials; ++t) {
        if (chosen != 0) t = chosen;
        int32_t inserted = 0;
        if (trials == 3) {
            // Only the run is moved: the outline is not scanned again there.
            std::array<double, 3> a = saved1, b = saved2;
            a[2] = b[2] = 0;
            const double shift = t == 2 ? -trialstep : t == 3 ? trialstep : 0;
            const int across = horizontal ? 1 : 0;
            a[static_cast<std::size_t>(across)] = saved1[static_cast<std::size_t>(across)] + shift;
            b[static_cast<std::size_t>(across)] = saved1[static_cast<std::size_t>(across)] + shift;
            if (t == 1) b[static_cast<std::size_t>(across)] = saved2[static_cast<std::size_t>(across)];
            crossings = {a, b};
            count = 2;
        }
        for (const auto& opening : openings) {
            inserted += cutatopening(opening, directionindex, count, crossings);
        }
        if (t == 1 && inserted == 0) return;
        if (chosen != 0) return;
        insertedof[static_cast<std::size_t>(t)] = inserted;
        if (t < 3) continue;
        chosen = 1;
        if (insertedof[2] < insertedof[1] && insertedof[2] < insertedof[3]) chosen = 2;
        if (insertedof[3] < insertedof[1] && insertedof[3] < insertedof[2]) return;
        t = 0;  // carried out again at the top
    }
}

}  // namespace cad

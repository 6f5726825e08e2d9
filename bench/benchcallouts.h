#pragma once
// The benchmarks' callout drawing: callouts in rows (64 across unless
// told), each a leader line, a bar with a hooked end (two straight legs
// and a half-circle bend) and its text, dense enough that at zoom extents
// the texts are painted over a pixel high, as strokes: too small to read.
#include <memory>
#include <string>

#include "platform/drawing/drawing.h"

namespace benchsupport {

constexpr double calloutspacingx = 160, calloutspacingy = 40;  // drawing units between callouts
constexpr int calloutcolumns = 64;

inline std::unique_ptr<platform::Document> calloutdrawing(int entities, int across = calloutcolumns) {
    auto doc = std::make_unique<platform::Document>();
    for (int n = 0; n * 3 < entities; ++n) {
        const double x = (n % across) * calloutspacingx, y = (n / across) * calloutspacingy;
        doc->AddLine({x, y, 0}, {x + 40, y + 20, 0});
        doc->AddLightWeightPolyline({{x + 50, y + 5}, {x + 130, y + 5, 0, 1}, {x + 130, y + 15}, {x + 110, y + 15}});
        doc->AddText(std::to_string(n % 40 + 1) + " #5 x 20'-" + std::to_string(n % 12), {x + 45, y + 25, 0}, 12);
    }
    return doc;
}

}  // namespace benchsupport

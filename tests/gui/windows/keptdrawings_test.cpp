// What the engine keeps of another program's drawing is shown as its author
// saw it: the window's picture at extents against ezdxf's drawing add-on
// (matplotlib backend) in the same frame, for drawings of each kind
// (dimensions, hatches, splines, solids, multileaders, rays, a wrapped
// multi-line text, mirrored texts) and a few of the part library's. Of the
// reference's line work, the share the window also draws within two pixels
// is at least 0.9 in each; of its texts, compared by their boxes (fonts
// differ), as many. What is drawn of a kept entity picks it. Wide
// polylines, fitted and aligned texts, ellipses of a ratio just over 1 and
// the attributes of mirrored inserts agree closer, both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "gui/drawingviewqt.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using nlohmann::json;
using platform::Point3;

namespace {

const std::string script = std::string(ZORVA_SOURCE_DIR) + "/tests/gui/windows/keptdrawings.py";
const std::string library = "/usr/share/librecad";

// Drawings of the part library holding kept kinds: hatches, splines.
const char* const corpus[][2] = {
    {"gost_concrete", "patterns/gost_concrete.dxf"},
    {"fv10", "library/elektro/fuse/fv10.dxf"},
    {"aw21", "library/plan/air_water/aw21.dxf"},
    {"kin39", "library/kinetics/kin39.dxf"},
};

struct Result {
    double share = 0, textshare = 0;
    double back = 0, boxfit = 0;  // the window's line work the reference holds; its text boxes' overlap
    int lines = 0, texts = 0;
    std::vector<std::string> unpicked;  // kept entities their own line work does not pick
};

class KeptDrawings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // KEPTDRAWINGS_DIR keeps the drawings, pictures and listing there.
        root = std::make_unique<testsupport::TempRoot>();
        const char* kept = std::getenv("KEPTDRAWINGS_DIR");
        const std::string folder = kept && *kept ? std::string(kept) : root->host("");
        std::istringstream names(testsupport::commandoutput("/usr/bin/python3 '" + script + "' write '" + folder + "'"));
        std::vector<std::pair<std::string, std::string>> drawings;
        for (std::string name; std::getline(names, name);)
            if (!name.empty()) drawings.push_back({name, folder + "/" + name + ".dxf"});
        for (const auto& [name, file] : corpus) drawings.push_back({name, library + "/" + file});
        // KEPTDRAWINGS_MORE names further drawings (paths apart by spaces)
        // whose figures are told, not tested.
        if (const char* more = std::getenv("KEPTDRAWINGS_MORE")) {
            std::istringstream paths(more);
            for (std::string path; paths >> path;) drawings.push_back({path, path});
        }
        json listing = json::array();
        for (const auto& [name, path] : drawings) {
            std::unique_ptr<platform::Document> doc;
            try {
                doc = platform::Document::open(path);
            } catch (const std::exception& e) {
                failures[name] = e.what();
                continue;
            }
            gui::DrawingViewQt view;
            view.resize(640, 480);
            view.setdocument(doc.get(), name);
            view.platform::DrawingView::show();
            QApplication::processEvents();
            view.ZoomExtents();
            const QImage picture = view.grabdrawing();
            const std::string png = folder + "/" + std::to_string(listing.size()) + ".png";
            picture.save(QString::fromStdString(png));
            json texts = json::array();
            for (const platform::DisplayItem* item : view.shownitems()) {
                if (item->kind != platform::DisplayItem::Kind::Text) continue;
                double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
                for (const Point3& p : item->points) {
                    const Point3 q = view.topixel(p);
                    x0 = std::min(x0, q.x);
                    y0 = std::min(y0, q.y);
                    x1 = std::max(x1, q.x);
                    y1 = std::max(y1, q.y);
                }
                texts.push_back({x0, y0, x1, y1});
            }
            // Each kept entity drawn is picked at some point of its line
            // work (where others lie over it, a later one is picked).
            Result& r = results[name];
            std::map<const platform::Entity*, bool> picked;
            for (const platform::DisplayItem* item : view.shownitems()) {
                const platform::Entity* e = item->entity;
                if (!e || e->kind != platform::EntityKind::Unknown || item->kind == platform::DisplayItem::Kind::Text)
                    continue;
                bool& got = picked[e];
                const auto& pts = item->points;
                for (std::size_t i = 0; !got && i + 1 < pts.size(); i += 1 + pts.size() / 16) {
                    // Half way along the part of a segment in sight.
                    const Point3 a = pts[i], b = pts[i + 1];
                    if (std::isnan(a.x) || std::isnan(b.x)) continue;
                    const Point3 pa = view.topixel(a), pb = view.topixel(b);
                    double t0 = 0, t1 = 1;
                    const double d[2] = {pb.x - pa.x, pb.y - pa.y}, from[2] = {pa.x, pa.y};
                    const double size[2] = {double(view.viewwidth()), double(view.viewheight())};
                    for (int k = 0; k < 2; ++k) {
                        if (d[k] == 0) {
                            if (from[k] < 0 || from[k] > size[k]) t1 = -1;
                            continue;
                        }
                        const double u0 = (0 - from[k]) / d[k], u1 = (size[k] - from[k]) / d[k];
                        t0 = std::max(t0, std::min(u0, u1));
                        t1 = std::min(t1, std::max(u0, u1));
                    }
                    if (t0 > t1) continue;
                    const double t = (t0 + t1) / 2;
                    got = view.hittest({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0}) == e;
                }
            }
            for (const auto& [entity, got] : picked)
                if (!got) r.unpicked.push_back(entity->EntityType() + " " + entity->handle());
            listing.push_back({{"name", name},
                               {"dxf", path},
                               {"png", png},
                               {"centre", {view.centre().x, view.centre().y}},
                               {"upp", view.unitsperpixel()},
                               {"width", picture.width()},
                               {"height", picture.height()},
                               {"texts", texts}});
        }
        const std::string list = folder + "/listing.json";
        std::ofstream(list) << listing.dump();
        const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "' compare '" + list + "'");
        json all;
        try {
            all = json::parse(text);
        } catch (const std::exception&) {
            failures["compare"] = text.substr(0, 2000);
            return;
        }
        for (auto& [name, r] : all.items()) {
            Result& mine = results[name];
            mine.share = r["share"];
            mine.back = r["back"];
            mine.boxfit = r["boxfit"];
            mine.textshare = r["textshare"];
            mine.lines = r["lines"];
            mine.texts = r["texts"];
            std::cout << "[ figures  ] " << name << ": line work " << mine.share << " of " << mine.lines
                      << " pixels (" << mine.back << " the other way), texts " << mine.textshare << " of "
                      << mine.texts << " (boxes overlapping " << mine.boxfit << " at least)\n";
        }
    }
    static void TearDownTestSuite() { root.reset(); }

    // The drawing's picture holds the reference's line work and texts.
    static void shows(const std::string& name, int atleastlines = 1, int atleasttexts = 0) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(failures.contains("compare")) << failures["compare"];
        ASSERT_FALSE(failures.contains(name)) << failures[name];
        ASSERT_TRUE(results.contains(name));
        const Result& r = results[name];
        EXPECT_GE(r.lines, atleastlines);
        EXPECT_GE(r.texts, atleasttexts);
        EXPECT_GE(r.share, 0.9) << "of " << r.lines << " pixels of line work";
        EXPECT_GE(r.textshare, 0.9) << "of " << r.texts << " texts";
        EXPECT_TRUE(r.unpicked.empty()) << r.unpicked.front();
    }

    // The same, closer: the two pictures agree on the share of each
    // other's line work, and each text's box lies on the reference's.
    static void agrees(const std::string& name, double atleast, int atleastlines, int atleasttexts = 0) {
        shows(name, atleastlines, atleasttexts);
        const Result& r = results[name];
        SCOPED_TRACE(name);
        EXPECT_GE(r.share, atleast) << "of the reference's " << r.lines << " pixels of line work";
        EXPECT_GE(r.back, atleast) << "of the window's line work";
        if (atleasttexts > 0) {
            EXPECT_GE(r.boxfit, 0.6) << "the least overlap of a text's box";
        }
    }

    static std::unique_ptr<testsupport::TempRoot> root;
    static std::map<std::string, Result> results;
    static std::map<std::string, std::string> failures;
};

std::unique_ptr<testsupport::TempRoot> KeptDrawings::root;
std::map<std::string, Result> KeptDrawings::results;
std::map<std::string, std::string> KeptDrawings::failures;

}  // namespace

TEST_F(KeptDrawings, DimensionsOfEachKindFromTheirBlocks) { shows("dimensions", 500, 7); }

TEST_F(KeptDrawings, HatchesFilledSolidAndByTheirPatterns) { shows("hatches", 2000); }

TEST_F(KeptDrawings, SplinesByFitAndByControlPoints) { shows("splines", 300); }

TEST_F(KeptDrawings, SolidsAndTracesFilled) { shows("solids", 2000); }

TEST_F(KeptDrawings, MultileadersWithTheirLinesArrowsAndText) { shows("multileaders", 300, 2); }

TEST_F(KeptDrawings, RaysAndConstructionLinesToTheWindowsEdge) { shows("rays", 1000); }

TEST_F(KeptDrawings, MultiLineTextWrappedToItsWidth) { shows("mtextwidth", 100, 4); }

TEST_F(KeptDrawings, TextsBackwardsAndUpsideDown) { shows("textmirror", 100, 8); }

TEST_F(KeptDrawings, PolylinesWithAWidthFilledTaperingAndRound) { agrees("widepolylines", 0.95, 3000); }

TEST_F(KeptDrawings, TextsFittedAndAlignedBetweenTheirPoints) { agrees("fittedtexts", 0.95, 100, 4); }

TEST_F(KeptDrawings, EllipsesWhoseRatioIsJustOverOne) { agrees("ellipseslots", 0.95, 300); }

TEST_F(KeptDrawings, AttributesOfMirroredInsertsWhereTheirBoxesAre) { agrees("mirroredattributes", 0.95, 200, 2); }

TEST_F(KeptDrawings, MultipleInsertsByTheirRowsAndColumns) { agrees("multipleinserts", 0.95, 1000); }

TEST_F(KeptDrawings, AttributeDefinitionsByTheirDefaultValues) { shows("attributedefinitions", 100, 3); }

TEST_F(KeptDrawings, PolygonMeshesByTheirGrids) { agrees("polygonmeshes", 0.95, 300); }

TEST_F(KeptDrawings, PartLibraryDrawings) {
    for (const auto& [name, file] : corpus) shows(name);
}

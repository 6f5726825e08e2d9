// drawbar3d (declared in bardrawing.h): a drawn bar path turned into a
// solid bar. A circle of the bar's radius at the base point is swept along
// a copy of the path (a flat tie is first rebuilt as a 3D polyline whose
// last leg is lifted clear of its first, so the tie does not run through
// itself). The sweep is refused while the circle's plane runs along the
// path's first segment, so five circle normals are tried in turn.
//
// What the routine makes for itself (the circle, its regions, the copied or
// rebuilt path) is gone again however it ends; the caller's entity goes
// only when the solid is made.
#include <array>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/bars/bardrawing.h"
#include "cad/entities/circles.h"
#include "cad/entities/cadpoints.h"
#include "cad/entities/polylinevertices.h"
#include "cad/entities/transforms.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using Point = platform::automation::Point;

// Ties drawn flat: their last leg overlaps their first and is lifted.
bool tietype(const std::string& type) {
    static const char* ties[] = {"T2",  "T4",  "T6",  "T7A", "T10", "T12", "T18", "T26", "T28", "T30", "T31",
                                 "T33", "T34", "T35", "T36", "T38", "T39", "T40", "T41", "T43", "T45", "T53",
                                 "T55", "T64", "T87", "T88", "T89", "T91", "T92", "S28", "S29"};
    for (const char* t : ties)
        if (type == t) return true;
    return false;
}

// Errors the AutoCAD sweep reports for an object it cannot work on at all:
// no other normal would help.
constexpr int errnomethod = 438;
constexpr int errsweepmodeler = static_cast<int>(0x8020007D);

void deleteentity(Entity& entity) {
    if (entity) platform::skipfailure([&] { entity.Delete(); });
    entity = Entity{};
}

}  // namespace

bool drawbar3d(Entity& path, const datafiles::Barline& line, double x, double y, double angle) {
    const auto& st = app::state();
    const bool intellicad = st.cad.intellicad;
    Document* document = opendrawing();
    if (!document || !path) return false;
    auto ms = document->modelspace();

    bool drawn = false;
    // A step the drawing refuses is shown and the bar left flat.
    const auto step = [&](auto&& statement) {
        try {
            statement();
            return true;
        } catch (const std::exception& e) {
            platform::msgbox(e.what());
            drawn = false;
            return false;
        }
    };

    Entity circle, work, solid;
    std::vector<Entity> regions;
    const auto cleanup = [&] {
        deleteentity(circle);
        for (Entity& r : regions) deleteentity(r);
        regions.clear();
        // The copy or rebuilt path is ours: it never outlives the call.
        deleteentity(work);
    };

    bool is3d = false;
    double r = 0;
    std::string type;
    const bool ready = step([&] {
        is3d = is3dpolyline(path.EntityType());
        r = functioncodes::lengthtocadunits(app::barsizenumber(line.szgr.raw()), st.core.lengthimperial,
                                            st.core.sizeimperial) /
            2;
        type = app::uppercase(app::trimnulls(line.typ.raw()));
        if (intellicad) cadaddcircleplain(0, 0, r, circle);
        else cadaddcircleplain(x, y, r, circle);
        if (!circle) throw platform::Error(5, "The bar's profile circle could not be drawn");
    });
    if (!ready) {
        cleanup();
        return false;
    }

    const bool tie = !is3d && tietype(type);
    const bool rebuilt = step([&] {
        if (is3d || tie) {
            int32_t n = 0;
            std::vector<double> coordinates;
            if (is3d) {
                coordinates = path.Coordinates();
                n = static_cast<int32_t>(coordinates.size() / 3);
            }
            if (n < 1) n = polyvertexcount(path);
            std::vector<double> xyz;
            for (int32_t i = 1; i <= n; ++i) {
                double vx = 0, vy = 0, vz = 0;
                if (is3d && intellicad) {
                    const Point p = path.Coordinate(i);
                    vx = p.x, vy = p.y, vz = p.z;
                } else {
                    vx = polyvertexx(path, i);
                    vy = polyvertexy(path, i);
                    vz = tie ? (i >= n - 1 ? 2.1 * r : 0) : polyvertexz(path, i);
                }
                xyz.insert(xyz.end(), {vx, vy, vz});
            }
            work = ms.Add3DPoly(xyz);
        } else {
            work = path.Copy();
        }
    });
    if (!rebuilt || !work) {
        cleanup();
        return false;
    }

    static constexpr std::array<Point, 5> normals = {
        Point{1, 1, 0}, Point{0, 1, 0}, Point{1, 1, 1}, Point{1, 2, 0}, Point{2, 1, 0}};
    drawn = true;
    if (angle != 0 && !step([&] { cadrotateentity(x, y, -angle, work.Handle()); })) {
        cleanup();
        return false;
    }
    for (int attempt = 1;; ++attempt) {
        if (attempt >= 6) {
            app::soundalert();
            app::waitseconds(0.25f);
            platform::msgbox("Draw bars 3D: error in setnormal region, mx>=6");
            drawn = false;
            break;
        }
        Point normal = normals[static_cast<std::size_t>(attempt - 1)];
        if (attempt == 1 && tie && type == "T6") normal = {1, 1, 1};
        for (Entity& old : regions) deleteentity(old);
        regions.clear();
        const bool made = step([&] {
            circle.setNormal(normal);
            if (intellicad) circle.Move(circle.Center(), cadpoint(x, y, 0));
            regions = ms.AddRegion({circle});
        });
        if (!made || regions.empty()) {
            drawn = false;
            break;
        }
        try {
            solid = ms.AddExtrudedSolidAlongPath(regions.front(), work);
            drawn = true;
            break;
        } catch (const platform::Error& e) {
            drawn = false;
            if (!intellicad && (e.number() == errnomethod || e.number() == errsweepmodeler)) {
                platform::msgbox(e.what());
                break;
            }
        } catch (const std::exception&) {
            drawn = false;
        }
    }

    if (drawn && solid) {
        deleteentity(work);
        Entity caller = path;
        deleteentity(caller);
        platform::skipfailure([&] { solid.Update(); });
        path = solid;
        if (angle != 0) step([&] { cadrotateentity(x, y, angle, solid.Handle()); });
        drawn = true;
    } else {
        drawn = false;
    }
    cleanup();
    return drawn;
}

}  // namespace cad

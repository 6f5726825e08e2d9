#include "cad/picks/picklengths.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"

namespace cad {

namespace {

// The vertex, by the CAD program's count, from 0 for the vertices list.
const std::pair<double, double>* vertexat(const std::shared_ptr<Pickentity>& entity, int vertex) {
    if (!entity) return nullptr;
    const int fromzero = vertex - vertexindexbase(1);
    if (fromzero < 0 || static_cast<std::size_t>(fromzero) >= entity->vertices.size()) return nullptr;
    return &entity->vertices[static_cast<std::size_t>(fromzero)];
}

}  // namespace

double pickedlength(const std::shared_ptr<Pickentity>& entity) { return entity ? entity->length : 0.0; }

int32_t lengthtounits(double distance) {
    if (app::state().core.lengthmetric) return app::clng(distance);
    if (app::wholeinchoption()) return 4 * app::clng(distance);
    return app::clng(distance * 4);
}

int32_t lengthtounitsround(double distance) {
    if (app::state().core.lengthmetric) return app::rounddowntofive(app::clng(app::fix(distance + 0.01)));
    if (app::wholeinchoption()) return 4 * app::clng(app::fix(distance + 0.01));
    return app::clng(app::fix(distance * 4));
}

int vertexindexbase(int vertex) { return app::state().cad.intellicad ? vertex : vertex - 1; }

double lwpolyx(const std::shared_ptr<Pickentity>& entity, int vertex) {
    const auto* v = vertexat(entity, vertex);
    return v ? v->first : 0.0;
}

double lwpolyy(const std::shared_ptr<Pickentity>& entity, int vertex) {
    const auto* v = vertexat(entity, vertex);
    return v ? v->second : 0.0;
}

void qtycalcpickarea(int32_t& length, int32_t& width, bool& ok) {
    length = 0;
    width = 0;
    ok = false;
}

}  // namespace cad

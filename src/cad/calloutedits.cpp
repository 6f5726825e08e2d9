#include "cad/calloutedits.h"

namespace cad {

void zoomcallout(int32_t /*callno*/, double /*zoom*/) {}

void deletecalloutsfromdrawingorredoforlines(const std::vector<datafiles::Barline>& /*list*/, int32_t /*first*/,
                                             int32_t /*last*/) {}

}  // namespace cad

#include "functioncodes/structurelines.h"

namespace functioncodes {

void panelbreakpositions(datafiles::Barline& /*stif*/, const datafiles::Barline& /*panl*/, int32_t /*stiffenerwidth*/) {}

}  // namespace functioncodes

#include "functioncodes/macroexpansion.h"

#include "app/waits.h"

namespace functioncodes {

void macroexpand(datafiles::Barline&, std::vector<datafiles::Barline>&, int16_t&) { app::soundalert(); }

}  // namespace functioncodes

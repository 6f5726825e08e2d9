#include "cad/cadprefs.h"

#include "datafiles/settings.h"

namespace cad {

std::string cadprefsfile() { return datafiles::parmsdrive() + "\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"; }

}  // namespace cad

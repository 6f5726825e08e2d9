#include "cad/pleasewait.h"

#include "app/waits.h"

namespace cad {

void showpleasewait() { app::showdisplaybox("Please Wait . . .", 0.3f); }

}  // namespace cad

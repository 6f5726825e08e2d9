/*
 * Both calls go straight to the application's timed display box, keeping no state.
 */
#include "cad/connection/pleasewait.h"

#include "app/startup/waits.h"

namespace cad {

void showpleasewait() { app::showdisplaybox("Please Wait . . .", 0.3f); }

void showalldone() { app::showdisplaybox("All Done", 0.3f); }

}  // namespace cad

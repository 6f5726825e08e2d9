#pragma once
// The timed status boxes that tell the user a drawing operation is under
// way and when it is done.

namespace cad {

// Shows "Please Wait . . ." or "All Done" in the timed display box for 0.3
// seconds.
void showpleasewait();
void showalldone();

}  // namespace cad

#pragma once
// The timed status box that tells the user a drawing operation is under way.

namespace cad {

// Shows "Please Wait . . ." in the timed display box for 0.3 seconds.
void showpleasewait();

}  // namespace cad

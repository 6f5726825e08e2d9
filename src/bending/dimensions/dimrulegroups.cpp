// The groups of the dimension chain that hold no rule yet: every type
// passes them unchanged. A group that gets rules is defined in the file of
// its rules instead.
#include "bending/dimensions/dimrules.h"

namespace bending {


}  // namespace bending

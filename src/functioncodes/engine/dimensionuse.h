#pragma once
// Which bend dimensions a bend type uses, by slot (1-12 in the order
// A B C D E F G J O H K R): the entry of dimensions and the hook fill-in
// skip the slots a type does not use.
#include <cstdint>
#include <string>

namespace functioncodes {

// True when slot is 1-12 and its letter is among the type's letters.
bool bendtypeusesdim(const std::string& code, int32_t slot);
// The first slot after `slot`, up to 12, that the type uses; 0 when none.
// A negative slot is first set to 0 in the caller's variable.
int16_t nextuseddim(const std::string& code, int16_t& slot);

}  // namespace functioncodes

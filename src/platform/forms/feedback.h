#pragma once
// How many times the user has been told or asked something: message and
// input boxes through the shorthands of ui.h, and the program's sounds and
// beeps. Work that is remembered and replayed keeps only what it did
// without a word to the user, so replaying it never drops one.
#include <cstdint>

namespace platform {

uint64_t userfeedbackcount();
void noteuserfeedback();

}  // namespace platform

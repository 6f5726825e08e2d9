#pragma once
// The upper halves of the processor's vector registers. Qt's own drawing
// routines (made for AVX and chosen at run time) leave them in use after
// they return: a fill, a line, the start of the application. Until they
// are cleared, every plain (SSE) floating-point instruction of the
// program's own code pays for that state; on some processors a loop of
// sqrt and cos runs ten times slower. Clearing costs one instruction.

#include <optional>

namespace gui {

// Clears the upper halves (vzeroupper); nothing on a processor without AVX.
void clearvectorstate();

// Whether the upper halves are in use now, as the processor tells it
// (XGETBV with ECX=1, bit 2); none where it cannot tell.
std::optional<bool> vectorstatedirty();

}  // namespace gui

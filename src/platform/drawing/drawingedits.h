#pragma once
// Whether a document holds drawing work not yet in its file: entities
// added, erased, moved or changed since it was read or last saved. The
// count lives beside the document, not in it, and a change undone by hand
// still counts.
#include "platform/drawing/drawing.h"

namespace platform {

void noteedit(const Document& doc);
void notesaved(const Document& doc);
bool hasunsavededits(const Document& doc);

}  // namespace platform

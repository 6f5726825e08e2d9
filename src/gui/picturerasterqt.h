#pragma once
// The picture rasterizer of the picture boxes (platform/forms/controls.h):
// a picture file's contents painted, as the boxes and the printouts paint
// them, into an image whose pixels the program reads point by point.
namespace gui {

// Installs it for the rest of the run.
void installpictureraster();

}  // namespace gui

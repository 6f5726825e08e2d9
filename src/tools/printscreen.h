#pragma once
// Printing an image of the program's active window on one page.
namespace tools {

// Copies the active window's image to the clipboard, lets pending events
// run, then prints the image on one page of the print surface, as large as
// the page takes it without distorting it, and shows the preview screen
// when previewing is on. Without an image the user is told and nothing is
// printed.
void printscreen();

}  // namespace tools

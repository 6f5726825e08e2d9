#pragma once
// Printing an image of the program's active window on one landscape page.
namespace tools {

// Copies the active window's image to the clipboard, lets pending events
// run 100 times, then prints it through printformimage.
void printscreen();

// Prints the clipboard's image, one copy, on one landscape page: 10 by 7.5
// inches, half an inch from the page's left and top edges; previewed when
// previewing is on, else printed at once. Without an image on the
// clipboard the user is told and nothing is printed.
void printformimage();

}  // namespace tools

#pragma once
// Starting and ending a print document on the print surface.
namespace printing {

// Letter paper for the document about to start (the caller starts it).
void printstartdoc();
// Ends the document when one is open; nothing otherwise.
void printenddoc();

}  // namespace printing

#include "printing/printdocument.h"

#include "platform/printer.h"
#include "printing/fvsp.h"
#include "printing/printprimitives.h"

namespace printing {

void printstartdoc() { setletterpaper(); }

void printenddoc() {
    platform::Printer& surface = printsurface();
    if (surface.documentopen()) surface.EndDoc();
}

}  // namespace printing

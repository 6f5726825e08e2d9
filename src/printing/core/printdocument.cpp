#include "printing/core/printdocument.h"

#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

void printstartdoc() { setletterpaper(); }

void printenddoc() {
    platform::Printer& surface = printsurface();
    if (surface.documentopen()) surface.EndDoc();
}

}  // namespace printing

// The least forms of the printouts the bar list printout hands its lines
// to. They note each call in app::state().printing.barlistcalls.
#include <string>
#include <vector>

#include "app/lengths.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/printer.h"
#include "printing/barlistpage.h"
#include "printing/fvsp.h"
#include "printing/printbarlist.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

void note(const std::string& call) { page().barlistcalls.push_back(call); }

}  // namespace

// The page's header and, in a bar section, its column headings.
void Barlistprintout::startpage(bool headings) {
    note("header page" + app::strnumber(page().pagenumber + 1));
    pageheader();
    if (headings) portraitbarheadings();
}

}  // namespace printing

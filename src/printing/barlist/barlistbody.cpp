// The start of a bar list page: its header and, in a bar section, the
// column headings; each start is noted in app::state().printing.barlistcalls.
#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"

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

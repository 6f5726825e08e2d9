/*
 * Settles the callout text height and width factor, held as text in items 1 and 2 of calloutitems.
 * The height comes first and goes to the drawing's text style, then the width factor follows. A
 * value already held is offered as the default answer, so each run starts from the last one, while
 * a run from the preferences overwrites both items and asks nothing.
 */
#include "cad/callouts/text/callouttext.h"

#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/preferences/cadsettings.h"
#include "cad/entities/cadtexts.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

const std::string crlf = "\r\n";
constexpr float shippedheight = 12, metricshippedheight = 300;

// A preference number as its setting's text: " 12", " 1.5", "-2".
std::string settingtext(float value) { return app::strnumber(app::val(app::singletext(value))); }

// The list grows on demand, so an index past its end yields a blank item. Growth can move the
// elements, so call this again for each use and keep no reference across calls.
std::string& item(int n) {
    auto& items = app::state().cad.calloutitems;
    if (items.size() < static_cast<std::size_t>(n) + 1) items.resize(static_cast<std::size_t>(n) + 1);
    return items[static_cast<std::size_t>(n)];
}

}  // namespace

void cadtextsizeask(bool usepreferences, bool cancelallowed, bool& cancelled) {
    auto& s = app::state();
    auto& c = cadsettings();
    if (s.core.readonlysession) usepreferences = true;

    // A height held above 0 survives when questions are asked; only a blank or unusable one is
    // replaced by the preference.
    if (usepreferences || app::isblank(item(1)) || app::val(item(1)) <= 0) {
        item(1) = settingtext(s.cad.cadopt029);
        // The shipped height is 12 inches: a metric job's drawing is in
        // millimetres, so its question offers the same letters in them.
        if (!usepreferences && s.core.lengthmetric && s.cad.cadopt029 == shippedheight)
            item(1) = settingtext(metricshippedheight);
    }
    if (!usepreferences) {
        const std::string example = s.core.lengthimperial ? "Example, for 4 inches tall letters, enter: 4"
                                                          : "Example, for 100 mm tall letters, enter: 100";
        for (;;) {
            const std::string answer = platform::inputbox("Enter the Text Height: " + crlf + crlf + example,
                                                          "Drawing Settings - Text Height", item(1));
            // Tested before the answer is stored. Returning here skips the text style and the
            // width factor, so both stay as they were.
            if (cancelallowed && app::val(item(1)) > 0 && app::isblank(answer)) {
                cancelled = true;
                return;
            }
            // The inch mark is dropped, so 4" is held as 4. A blank answer keeps the height held,
            // which the next test then accepts if it is above 0.
            if (!app::isblank(answer)) item(1) = app::replacetext(answer, "\"", "");
            if (app::val(item(1)) > 0) break;
            // Given up, the preference's height.
            if (!platform::askagain()) {
                item(1) = settingtext(s.cad.cadopt029);
                break;
            }
            platform::skipfailure([] { app::soundalert(); });
        }
    }
    platform::skipfailure([] { applytextstyle(); });

    if (usepreferences || app::isblank(item(2))) item(2) = settingtext(c.cadopt039);
    if (usepreferences) return;
    const std::string prompt = crlf + crlf + "The Text Width Scale Factor determines the" + crlf + crlf +
                               "relative width of your characters;" + crlf + crlf +
                               "suggested range is from .5 (narrower) to 1.5 (wider)." + crlf + crlf + crlf +
                               "Enter the Text Width Scale Factor: ";
    // The loop writes cadopt039 before it tests the range, so giving up needs the earlier value to
    // put back.
    const float widthbefore = c.cadopt039;
    for (;;) {
        const std::string answer =
            app::trimnulls(platform::inputbox(prompt, "Drawing Settings - Text Width Scale Factor", item(2)));
        // An answer out of range stays in the item too and is offered again in the next question.
        if (!app::isblank(answer)) item(2) = answer;
        c.cadopt039 = static_cast<float>(app::val(item(2)));
        // Both ends are allowed: 0.2 and 4 pass, 0.1 and 5 are asked again.
        if (c.cadopt039 >= 0.2f && c.cadopt039 <= 4.0f) return;
        // Given up, the factor stays as it was.
        if (!platform::askagain()) {
            c.cadopt039 = widthbefore;
            item(2) = settingtext(widthbefore);
            return;
        }
        platform::skipfailure([] { app::soundalert(); });
    }
}

}  // namespace cad

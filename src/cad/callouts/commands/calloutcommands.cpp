/*
 * Moves or turns the drawn entities of one callout and asks the user for a colour number. A move
 * first collects the entity handles from the extras table, then shifts each entity, and only when
 * at least one shift succeeded updates the call number's drawn-item record, takes the outline
 * along and regenerates the drawing. Failures on single entities are skipped, so one that has gone
 * does not stop the rest.
 */
#include "cad/callouts/commands/calloutcommands.h"

#include <algorithm>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/connection/cadcommands.h"
#include "cad/entities/cadpoints.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

using platform::skipfailure;
using platform::automation::Point;

namespace {

double boxwidth(const Entity& entity) {
    Point lower, upper;
    entity.GetBoundingBox(lower, upper);
    return upper.x - lower.x;
}

}  // namespace

void movecallouttext(int32_t callno, double dx, double dy, bool textonly, bool nopause, double angle,
                     bool allbuttext, bool rangeline, bool rightalign, double& width) {
    if (callno < 1) return;
    std::vector<std::string> handles;
    const auto& extras = app::state().cad.extras;
    for (std::size_t i = 1; i < extras.size(); ++i) {
        const Extrasrecord r = unpackextras(extras[i]);
        if (r.extraline != callno || (textonly && r.extratext == 0) || (allbuttext && r.extratext != 0)) continue;
        const std::string handle = app::trimnulls(r.handle);
        if (app::isblank(handle)) continue;
        // Several extras records can name the same entity; without this check it would be shifted
        // once per record.
        if (std::none_of(handles.begin(), handles.end(), [&](const std::string& h) { return app::sametext(h, handle); }))
            handles.push_back(handle);
    }
    bool moved = false;
    const auto move = [&](Entity& entity, double shift) {
        // Only a Move that went through sets the flag, so the record is not changed for entities
        // that stayed where they were.
        if (skipfailure([&] { entity.Move(cadpoint(0, 0), cadpoint(dx + shift, dy)); })) moved = true;
    };
    for (const std::string& handle : handles) {
        Entity entity;
        skipfailure([&] { entityfromhandle(handle, entity); });
        if (!entity) continue;
        if (angle != 0) {
            // Here dx and dy are the centre of the turn, not a distance. The flag stays unset, so
            // a turn leaves the function before the record, the regeneration and the wait.
            skipfailure([&] { entity.Rotate(cadpoint(dx, dy), angle * 3.14159 / 180); });
            continue;
        }
        double shift = 0;
        if (rightalign)
            skipfailure([&] {
                double w = boxwidth(entity);
                // With a width of 10, a text 7 wide gets an extra shift of 3. One wider than 11 is
                // trimmed and measured again; if the trimming fails, the first measurement stands.
                if (w > width + 1) {
                    skipfailure([&] {
                        entity.setTextString(app::trimnulls(entity.TextString()));
                        w = boxwidth(entity);
                    });
                }
                shift = width - w;
            });
        // When the width could not be measured the shift is still 0 and the entity moves by plain
        // dx and dy.
        move(entity, shift);
    }
    if (!moved) return;
    Drawnitemrecord record = drawnitem(callno);
    bool changed = false;
    if (record.drawnformat >= 1) {
        record.calloutdrawn = -1;
        record.handle2.clear();
        record.drawnx += dx, record.drawny += dy;
        changed = true;
    }
    // Values 3 and 4 are an x and y pair that is kept apart from the placement above, so it is
    // moved under its own condition.
    if (record.drawnstate[3] != 0) {
        record.drawnvalues[3] += dx, record.drawnvalues[4] += dy;
        changed = true;
    }
    if (changed) setdrawnitem(callno, record);
    // The outline goes along, unless it was among the entities just moved.
    const std::string outline = app::trimnulls(record.handle1);
    // The outline may already be in the extras table under the same handle; moving it here as well
    // would shift it twice.
    if (rangeline && !app::isblank(outline) &&
        std::none_of(handles.begin(), handles.end(), [&](const std::string& h) { return app::sametext(h, outline); })) {
        Entity entity;
        skipfailure([&] { entityfromhandle(outline, entity); });
        if (entity) move(entity, 0);
    }
    cadregen();
    if (!nopause) app::waitseconds(1.5f);
}

void zcolorask(int32_t& colour, const std::string& prompt, const std::string& title) {
    const std::string crlf = "\r\n", two = crlf + crlf, three = two + crlf;
    const std::string question = prompt + three + "1=Red" + two + "2=Yellow" + two + "3=Green" + two + "4=Cyan" +
                                 two + "5=Blue" + two + "6=Magenta" + two +
                                 "7=White/Black (depending on background)" + two +
                                 "Leave box empty if you don't want to color objects" + three +
                                 "Please Enter your choice below (1-7, or empty):" + two;
    for (;;) {
        std::string answer = platform::inputbox(question, title, "");
        answer = app::uppercase(app::replacetext(app::replacetext(answer, std::string(1, '\0'), ""), " ", ""));
        // Rounding comes before the range test: 7.4 is taken as 7, while 7.5 becomes 8 and is
        // asked again. Text without a leading number reads as 0, which ends the loop as no colour.
        const double value = app::roundhalfeven(app::val(answer));
        if (value >= 0 && value <= 7) {
            colour = static_cast<int32_t>(value);
            return;
        }
        app::soundalert();
    }
}

}  // namespace cad

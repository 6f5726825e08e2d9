/*
 * Adds texts to the drawing, measures them and maintains the text style they use. A text has its
 * backquotes turned into commas, is added, given width factor and style, moved into place under
 * IntelliCAD, and finally coloured and layered as a callout. Texts for a bar line are also linked
 * to it, and the first one is noted in the drawn-items table. Most drawing calls are wrapped so
 * that one refused property does not stop the next, but setting or reading the active style's
 * height throws when no drawing is open.
 */
#include "cad/entities/cadtexts.h"

#include <optional>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/callouts/text/calloutlinetext.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadpoints.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;
using platform::automation::Point;

bool intellicad() { return app::state().cad.intellicad; }

// Adds the text where the program in use adds it: AutoCAD at (x, y),
// IntelliCAD at the origin (the caller moves it). Throws what the drawing
// throws.
Entity addtextentity(Document& document, const std::string& text, double x, double y, double height) {
    const Point at = intellicad() ? cadpoint(0, 0) : cadpoint(x, y);
    return document.modelspace().AddText(text, at, height);
}

std::string trimmedhandle(const Entity& entity) {
    std::string handle;
    // A handle that cannot be read comes back as an empty string.
    skipfailure([&] { handle = entity.Handle(); });
    return app::trimnulls(handle);
}

}  // namespace

std::string linelinktext(int32_t line) { return app::strnumber(line); }

void cadaddtextforline(double x0, double y0, double x, double y, const std::string& text, double height,
                       int32_t line, std::string& handle, int16_t linkflag, double rotation) {
    if (app::isblank(text)) return;
    Document* document = opendrawing();
    if (!document) return;
    const std::string drawn = ticktocomma(text);
    const Cadsettings& c = cadsettings();
    Entity entity;
    skipfailure([&] { entity = addtextentity(*document, drawn, x, y, height); });
    if (!entity) return;
    skipfailure([&] { entity.setScaleFactor(c.cadopt039); });
    skipfailure([&] { entity.setStyleName(c.cadtextstyle); });
    linkentitytoline(entity, linelinktext(line), linkflag);
    // The move must come before the rotation, which turns the text about (x, y), and before its
    // position is recorded below.
    if (intellicad()) skipfailure([&] { entity.Move(cadpoint(0, 0), cadpoint(x, y)); });
    if (rotation > 0) skipfailure([&] { entity.Rotate(cadpoint(x, y), rotation); });

    // The first text of a line is the one the callout tools look for.
    const auto& table = app::state().cad.drawnitems;
    if (line >= 1 && static_cast<std::size_t>(line) < table.size()) {
        Drawnitemrecord record = drawnitem(line);
        // Only a record without a text handle is filled, so later texts of the same line do not
        // displace the first.
        if (app::isblank(record.handle2)) {
            // Reading and storing share one guarded step: if the position or handle cannot be
            // read, the table keeps its old record rather than a half-filled one.
            skipfailure([&] {
                const Point at = intellicad() ? entity.TextAlignmentPoint() : entity.InsertionPoint();
                record.handle2 = entity.Handle();
                // The offset runs from the text to the reference point: reference (10, 5) and text
                // at (12, 4) store -2 and 1.
                record.textx = x0 - at.x;
                record.texty = y0 - at.y;
                setdrawnitem(line, record);
            });
        }
    }
    skipfailure([&] { entity.Update(); });
    handle = trimmedhandle(entity);
    setentitycolor(entity, kindcallout);
}

void cadaddtextat(double x0, double y0, double x, double y, const std::string& text, double height, int32_t line,
                  std::string& handle) {
    cadaddtextforline(x0, y0, x, y, text, height, line, handle, 1, 0.0);
}

void cadaddtext(double x, double y, const std::string& text, double height, Entity& entity) {
    if (app::isblank(text)) return;
    Document* document = opendrawing();
    if (!document) return;
    const std::string drawn = ticktocomma(text);
    const Cadsettings& c = cadsettings();
    Entity added;
    // The entity is assigned before the width factor is set, so a text that refuses only the
    // factor is reported but still styled, placed and returned.
    try {
        added = addtextentity(*document, drawn, x, y, height);
        added.setScaleFactor(c.cadopt039);
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly, "");
        platform::msgbox("error adding text.", platform::vbOKOnly, "");
    }
    if (!added) return;
    skipfailure([&] { added.setStyleName(c.cadtextstyle); });
    if (intellicad()) {
        // Hidden while it travels from the origin.
        skipfailure([&] { added.setVisible(false); });
        skipfailure([&] { added.Move(cadpoint(0, 0), cadpoint(x, y)); });
    }
    // Needed on the IntelliCAD path to undo the hiding above, even when the move failed.
    skipfailure([&] { added.setVisible(true); });
    skipfailure([&] { added.Update(); });
    entity = added;
    setentitycolor(added, kindcallout);
}

void textextents(const std::string& text, double height, double& width, double& textheight) {
    Entity entity;
    // This is a real text in the drawing, so a refusal brings up the same messages as an ordinary
    // one, and a blank text leaves the entity empty.
    cadaddtext(0, 0, text, height, entity);
    if (intellicad()) skipfailure([&] { entity.Move(cadpoint(0, 0), cadpoint(0, 0)); });
    Point lower{}, upper{};
    const bool measured = entity && skipfailure([&] { entity.GetBoundingBox(lower, upper); });
    // Deleted whether or not it could be measured, so the trial text does not stay in the drawing.
    if (entity) skipfailure([&] { entity.Delete(); });
    // Under AutoCAD the code goes on with both corners still at zero, which makes both outputs 0.
    if (!measured && intellicad()) return;
    width = upper.x - lower.x;
    textheight = upper.y - lower.y;
}

void ensuretextstyle() {
    const Cadsettings& c = cadsettings();
    if (app::isblank(c.cadtextstyle)) return;
    Document* document = opendrawing();
    if (!document) return;
    auto& styles = document->textstyles();
    // The collection's first index depends on the CAD program, so the loop counts from 0 and adds
    // the base.
    const int base = platform::automation::indexbase(document->program());
    std::optional<platform::automation::TextStyle> style;
    int count = 0;
    skipfailure([&] { count = styles.Count(); });
    // Each style is read in its own guarded step, so one that cannot be read does not end the
    // search.
    for (int i = 0; i < count && !style; ++i)
        skipfailure([&] {
            auto item = styles.Item(i + base);
            if (app::sametext(item.Name(), c.cadtextstyle)) style = item;
        });
    if (!style) skipfailure([&] { style = styles.Add(c.cadtextstyle); });
    if (!style) return;
    double height = 0;
    // Read while the old style is still active; after the switch at the end this would return the
    // new style's own height.
    skipfailure([&] { height = document->ActiveTextStyle().Height(); });
    skipfailure([&] { style->setFontFile(c.cadfontfile); });
    skipfailure([&] { style->setHeight(height); });
    skipfailure([&] { style->setLastHeight(height); });
    if (intellicad()) skipfailure([&] { style->setName(c.cadtextstyle); });
    skipfailure([&] { style->setObliqueAngle(0); });
    skipfailure([&] { style->setTextGenerationFlag(0); });
    skipfailure([&] { style->setWidth(1.0); });
    skipfailure([&] { document->setActiveTextStyle(*style); });
}

void applytextstyle() {
    const auto& items = app::state().cad.calloutitems;
    // A list without item 1 gives height 0, which leaves the style without a fixed height.
    const double height = items.size() > 1 ? app::val(items[1]) : 0.0;
    Document* document = opendrawing();
    if (!document) throw platform::Error(platform::errInvalidCall, "No drawing is open");
    document->ActiveTextStyle().setHeight(height);
}

void applytextstyleonly() {
    skipfailure([] { applytextstyle(); });
}

double activetextheight() {
    Document* document = opendrawing();
    if (!document) throw platform::Error(platform::errInvalidCall, "No drawing is open");
    const auto style = document->ActiveTextStyle();
    const double height = style.Height();
    // A style height of 0 means the height is not fixed, so the last used one stands in.
    return height != 0 ? height : style.LastHeight();
}

}  // namespace cad

/*
 * Gives drawing entities their colour and layer by element kind, and ties them to bar lines
 * through extended data stored on the entity. Setting the colour also sets the layer. Linking goes
 * through the general extended-data writer, which appends an entry to those already present and
 * then notes the link in the drawing-extras table in app state. The reader picks the link and
 * handle texts out of the same entries, so the wording written here must match what it looks for.
 */
#include "cad/entities/entityproperties.h"

#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// Returns 0 for a kind without a colour, which the caller takes as leaving the entity's colour
// alone.
int32_t colourofkind(int32_t kind) {
    const Cadsettings& c = cadsettings();
    if (kind == kindoutline) return c.cadopt079;
    if (kind == kindrebar) return c.cadopt081;
    if (kind != kindcallout) return 0;
    int32_t colour = c.cadopt080;
    const std::string coating = app::uppercase(app::trimnulls(app::state().cad.calloutcoating));
    if (coating.empty() || coating == "B") return colour;
    // A coating colour of 0 or below falls back to the plain callout colour: coating "e" with
    // cadopt089 at 0 and cadopt080 at 2 gives 2.
    const int32_t coated = coating == "E" ? c.cadopt089 : c.cadopt090;
    return coated > 0 ? coated : colour;
}

std::string layerofkind(int32_t kind) {
    const Cadsettings& c = cadsettings();
    switch (kind) {
    case kindoutline: return app::trimnulls(c.cadopt123);
    case kindcallout: return app::trimnulls(c.cadopt124);
    case kindrebar: return app::trimnulls(c.cadopt125);
    default: return "";
    }
}

// Records the linked entity in the drawing-extras table: a record is
// appended unless the last one is still blank.
void recordlink(const Entity& entity, double linenumber, int16_t linkflag) {
    auto& extras = app::state().cad.extras;
    if (extras.empty()) extras.emplace_back();  // element 0 unused
    // The handle is the record's first 8 bytes.
    Extrasrecord record;
    // The size is tested first because with one element the last record is the unused element 0. A
    // blank last record is unpacked rather than replaced, so its other fields are kept.
    if (extras.size() < 2 || !app::isblank(std::string_view(extras.back()).substr(0, 8)))
        extras.emplace_back();
    else
        record = unpackextras(extras.back());
    // Handle and line number are guarded separately, so failing to read one does not lose the
    // other.
    skipfailure([&] { record.handle = entity.Handle(); });
    skipfailure([&] { record.extraline = app::clng(linenumber); });
    record.extratext = linkflag;
    extras.back() = packextras(record);
}

}  // namespace

void setentitycolor(Entity entity, int32_t kind) {
    if (!entity) return;
    const int32_t colour = colourofkind(kind);
    if (colour > 0) {
        skipfailure([&] { entity.setcolor(colour); });
        skipfailure([&] { entity.Update(); });
    }
    // Done even when the kind has no colour, so callers need not set the layer themselves.
    setentitylayer(entity, kind);
}

void setentitylayer(Entity entity, int32_t kind) {
    if (!entity || kind == 0) return;
    const std::string name = layerofkind(kind);
    if (name.empty()) return;
    Document* document = opendocument();
    if (!document) return;
    // Looking up an unknown layer fails, and that failure is the test for adding it. The user is
    // told only when adding fails too, and the entity then keeps its layer.
    if (!skipfailure([&] { document->layers().Item(name); }) &&
        !skipfailure([&] { document->layers().Add(name); })) {
        const std::string text = std::string("Unable to add ") +
                                 (app::state().cad.intellicad ? "IntelliCAD" : "AutoCAD") + " drawing layer " + name;
        platform::msgbox(text, platform::vbExclamation, text);
        return;
    }
    skipfailure([&] { entity.setLayer(name); });
}

void linkentitytoline(Entity entity, const std::string& linetext, int16_t linkflag) {
    writexdata(entity, linetext, linkflag, true, false, "");
}

void writexdata(Entity entity, const std::string& linetext, int16_t linkflag, bool linkmode, bool removemode,
                const std::string& libraryname) {
    if (!entity) return;
    const double linenumber = linkmode ? app::val(linetext) : 0.0;
    if (linkmode && linenumber == 0) return;
    std::vector<int> codes;
    std::vector<std::string> values;
    // A failed read may leave the lists partly filled; clearing both keeps them equal in length
    // for the loop and the appends below.
    if (!skipfailure([&] { entity.GetXData(xdataappname, codes, values); })) codes.clear(), values.clear();
    if (removemode) {
        if (codes.empty()) return;
        std::vector<int> keptcodes;
        std::vector<std::string> keptvalues;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Drops the entries written by the non-link mode below and keeps the line links.
            if (values[i].find("HANDLE =") != std::string::npos) continue;
            keptcodes.push_back(codes[i]);
            keptvalues.push_back(values[i]);
        }
        // Written back only when something was dropped, so an entity without such entries is not
        // touched.
        if (keptcodes.size() < codes.size()) skipfailure([&] { entity.SetXData(keptcodes, keptvalues); });
        return;
    }
    // Extended data must open with the application name under code 1001; the texts follow it under
    // code 1000.
    if (codes.empty()) {
        codes = {1001};
        values = {xdataappname};
    }
    std::string entry = linetext;
    if (!linkmode) {
        std::string handle;
        skipfailure([&] { handle = entity.Handle(); });
        entry = "HANDLE = " + handle + " - LIB = " + libraryname;
    }
    // Appended to the entries just read, so writing the lists back keeps the earlier ones.
    codes.push_back(1000);
    values.push_back(entry);
    skipfailure([&] { entity.SetXData(codes, values); });
    if (linkmode) recordlink(entity, linenumber, linkflag);
}

void readxdata(const Entity& entity, std::string& linktext, std::string& handletext) {
    linktext.clear();
    handletext.clear();
    if (!entity) return;
    std::vector<int> codes;
    std::vector<std::string> values;
    if (!skipfailure([&] { entity.GetXData(xdataappname, codes, values); })) return;
    // Later entries overwrite earlier ones, so an entity linked twice returns its newest link, as
    // the writer appends at the end.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != 1000) continue;
        if (values[i].find("HANDLE") != std::string::npos) handletext = values[i];
        else linktext = values[i];
    }
}

void entityfromhandle(const std::string& handle, Entity& entity) {
    if (app::isblank(handle)) return;
    Document* document = opendocument();
    if (!document) return;
    // When the handle is not found, the caller's entity stays as it was.
    skipfailure([&] { entity = document->HandleToObject(app::trimnulls(handle)); });
}

// Turns a vertex number counted from 1 into the program's own index: vertex 1 is 0 under AutoCAD
// and 1 under IntelliCAD.
int32_t vertexindexbase(int32_t vertex) { return app::state().cad.intellicad ? vertex : vertex - 1; }

double zerostub(int32_t& /*count*/, double /*a*/, double /*b*/) { return 0.0; }

}  // namespace cad

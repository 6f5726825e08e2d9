/*
 * Reads, writes, tests and names the F field of a bar line, switching to the numeric REL value
 * when relfieldinuse says so. That test runs anew on each call, so a change of the option takes
 * effect at once, and the field not in use keeps its contents.
 */
#include "tools/fields/ffields.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/barlinesupport.h"

namespace tools {

bool relfieldinuse() {
    const auto& s = app::state();
    return s.core.cadedition && s.cad.relfieldoption;
}

std::string getffield(const datafiles::Barline& line) {
    if (relfieldinuse()) return line.relcode == 0 ? std::string() : app::numbertocode(line.relcode);
    return line.fab.raw();
}

void setffield(datafiles::Barline& line, const std::string& text) {
    if (relfieldinuse()) {
        line.relcode = functioncodes::textcodestonumber(text);
        return;
    }
    line.fab = text;
}

bool isrelfieldtext(const std::string& text) {
    // Upper-casing comes before the range test because it brings the letters to 65 to 90; a "d" as
    // typed is 100, which needs a third digit.
    const std::string t = app::uppercase(app::trimnulls(text));
    if (t.size() > 4) return false;
    for (unsigned char c : t)
        if (c < 32 || c > 99) return false;
    return true;
}

bool isffieldempty(const datafiles::Barline& line) {
    if (relfieldinuse()) return line.relcode == 0;
    return line.fab.isblank();
}

std::string ffieldcolcaption(const std::string& caption) {
    if (!relfieldinuse()) return caption;
    return app::replacetext(app::replacetext(caption, "F Col", "REL Col"), "F col", "REL Col");
}

std::string ffieldcaption(const std::string& caption) {
    if (!relfieldinuse()) return caption;
    return app::replacetext(app::replacetext(caption, "F Field", "REL Field"), "F field", "REL Field");
}

}  // namespace tools

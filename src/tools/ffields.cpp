#include "tools/ffields.h"

#include "app/state/state.h"
#include "app/language/text.h"

namespace tools {

namespace {

// Four two-digit character codes fill a 32-bit value; a character whose
// code has more than two digits cannot be packed and ends the text.
int32_t packcodes(const std::string& text) {
    int32_t number = 0;
    int count = 0;
    for (unsigned char c : text) {
        if (count == 4 || c < 1 || c > 99) break;
        number = number * 100 + c;
        ++count;
    }
    return number;
}

}  // namespace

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
        line.relcode = packcodes(app::uppercase(app::trimnulls(text)));
        return;
    }
    line.fab = text;
}

bool isffieldempty(const datafiles::Barline& line) {
    if (relfieldinuse()) return line.relcode == 0;
    return line.fab.isblank();
}

std::string ffieldcaption(const std::string& caption) {
    if (!relfieldinuse()) return caption;
    return app::replacetext(app::replacetext(caption, "F Field", "REL Field"), "F field", "REL Field");
}

}  // namespace tools

#include "tools/ffields.h"

#include "app/state.h"
#include "app/text.h"
#include "functioncodes/textcodes.h"

namespace tools {

namespace {

bool reloption() {
    const auto& s = app::state();
    return s.core.cadedition && s.cad.relfieldoption;
}

}  // namespace

std::string getffield(const datafiles::Barline& line) {
    if (reloption()) return line.relcode == 0 ? std::string() : app::numbertocode(line.relcode);
    return line.fab.raw();
}

void setffield(datafiles::Barline& line, const std::string& text) {
    if (reloption()) {
        line.relcode = functioncodes::textcodestonumber(app::uppercase(app::trimnulls(text)));
        return;
    }
    line.fab = text;
}

bool isffieldempty(const datafiles::Barline& line) {
    if (reloption()) return line.relcode == 0;
    return line.fab.isblank();
}

}  // namespace tools

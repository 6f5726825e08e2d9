/*
 * Tests a bar line's code in upper case, so "none" also means plain.
 */
#include "functioncodes/functionlines.h"

#include "app/text.h"

namespace functioncodes {

bool isfunctionline(const datafiles::Barline& line) {
    const std::string code = app::uppercase(line.code.text());
    return !code.empty() && code != "NONE";
}

}  // namespace functioncodes

/*
 * Case and outer blanks are dropped for the comparison alone, so an unrecognised answer keeps its
 * own.
 */
#include "functioncodes/engine/yesnotext.h"

#include "app/language/text.h"

namespace functioncodes {

std::string yesnotext(const std::string& value) {
    const std::string answer = app::uppercase(app::trimnulls(value));
    if (answer == "Y" || answer == "YES") return "Y";
    if (answer == "N" || answer == "NO") return "N";
    return value;
}

}  // namespace functioncodes

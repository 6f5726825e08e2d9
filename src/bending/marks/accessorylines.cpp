#include "bending/marks/accessorylines.h"

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/text.h"
#include "functioncodes/engine/functionlines.h"

namespace bending {

bool isaccsizeline(const datafiles::Barline& line) {
    // The size is the cheaper test, and most lines fail it at the first
    // character that is not padding.
    const std::string_view field = line.szgr.view();
    const std::size_t first = field.find_first_not_of(std::string_view("\0 ", 2));
    if (first == std::string_view::npos || (field[first] != 'A' && field[first] != 'a')) return false;
    // Trimmed twice, as comparing the field's text trims it.
    const std::string_view size = app::trimmedview(app::trimmedview(field));
    return app::samecaseless(size, "ACC") && !functioncodes::isfunctionline(line);
}

bool isaccessorymaterial(const datafiles::Barline& line) {
    return isaccsizeline(line) || isaccessorysize(line.szgr.text());
}

bool isaccessorymaterial(const datafiles::Barline& line, bool accessorysize) {
    return isaccsizeline(line) || accessorysize;
}

bool isaccessorysize(const std::string& size) {
    const int32_t index = app::findsize(size);
    if (index != 0) return app::materialtype(index) == 3;
    return app::findmateriallistname(size) != 0;
}

}  // namespace bending

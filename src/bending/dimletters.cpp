/*
 * Tests whether a text is a full order of the dimension letters, and tells which dimensions of a
 * few bend types are not plain lengths.
 */
#include "bending/dimletters.h"

#include "app/text.h"

namespace bending {

namespace {
constexpr const char* dimensionletters = "ABCDEFGJOHKR";
}

bool isvaliddimorder(const std::string& text) {
    const std::string order = app::uppercase(app::trimnulls(text));
    if (order.size() != 12) return false;
    // Twelve characters holding all twelve letters hold each exactly once.
    for (const char* p = dimensionletters; *p; ++p) {
        if (order.find(*p) == std::string::npos) return false;
    }
    return true;
}

bool isspecialtype(const std::string& bendtype, int dimension) {
    const std::string type = app::trimnulls(bendtype);
    // Numbers follow the letter order, so 8 is J and 4 is D; the type is compared without
    // upper-casing.
    if (type == "9FX") return dimension == 8;
    if (type == "T99" || type == "SP" || type == "SPS") return dimension == 4;
    if (type == "SPR")
        return dimension == 1 || dimension == 2 || dimension == 4 || dimension == 6 || dimension == 8;
    return false;
}

}  // namespace bending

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

}  // namespace bending

#include "tools/markfields.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"

namespace tools {

namespace {

std::string withoutdigits(const std::string& mark) {
    std::size_t end = mark.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(mark[end - 1]))) --end;
    return mark.substr(0, end);
}

}  // namespace

void copymarkfields(const std::vector<datafiles::Barline>& barlist, std::vector<datafiles::Barline>& generated) {
    auto marks = [&](auto&& each) {
        for (std::size_t j = 1; j < barlist.size(); ++j) each(barlist[j].mark.text(), false, j);
        for (std::size_t j = 1; j < generated.size(); ++j) each(generated[j].mark.text(), true, j);
    };
    for (std::size_t i = 1; i < generated.size(); ++i) {
        const std::string mark = generated[i].mark.text();
        if (mark.empty()) continue;
        bool taken = false;
        marks([&](const std::string& other, bool isgenerated, std::size_t j) {
            if (!(isgenerated && j == i) && app::sametext(other, mark)) taken = true;
        });
        if (!taken) continue;
        const std::string base = withoutdigits(mark);
        double highest = 0;
        marks([&](const std::string& other, bool, std::size_t) {
            if (other.size() <= base.size() || !app::sametext(other.substr(0, base.size()), base)) return;
            const std::string ending = other.substr(base.size());
            if (withoutdigits(ending).empty()) highest = std::max(highest, app::val(ending));
        });
        generated[i].mark = base + app::numbertext(highest + 1);
    }
}

}  // namespace tools

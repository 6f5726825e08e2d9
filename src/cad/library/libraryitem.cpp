#include "cad/library/libraryitem.h"

#include <cctype>

#include "app/language/text.h"
#include "cad/callouts/text/labelnumbers.h"
#include "platform/files/error.h"

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

std::string libraryitemfile(const std::string& dxfpath, const std::string& ext) {
    const std::string upper = app::uppercase(dxfpath);
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".DXF") == 0)
        return dxfpath.substr(0, dxfpath.size() - 4) + ext;
    return dxfpath + ext;
}

std::optional<uint32_t> handlenumber(const std::string& text) {
    const std::string t = app::trimnulls(text);
    if (t.empty() || t.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : t) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                       : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

std::string handletext(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

std::string Handlepairs::map(const std::string& handle) const {
    const std::optional<uint32_t> wanted = handlenumber(handle);
    if (!wanted) return handle;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] == *wanted) return handletext(now[i]);
    return handle;
}

bool readlibrarymark(const std::string& mark, std::string& oldhandle, std::string& title) {
    // "HANDLE = <handle> - LIB = <title>": the handle ends where " - LIB ="
    // begins, the title follows it.
    static const std::string head = "HANDLE = ";
    static const std::string tail = "LIB =";
    const std::size_t k = mark.find(tail);
    if (mark.compare(0, head.size(), head) != 0 || k == std::string::npos || k < head.size() + 2) return false;
    oldhandle = app::trimnulls(mark.substr(head.size(), k - head.size() - 2));
    title = app::trimnulls(mark.substr(k + tail.size()));
    return true;
}

automation::SelectionSet libraryselectionset(automation::Document& document, const std::string& name) {
    try {
        return document.selectionsets().Add(name);
    } catch (const platform::Error&) {
        automation::SelectionSet set = document.selectionsets().Item(name);
        set.Clear();
        return set;
    }
}

std::vector<Entity> linkedentities(automation::Document& document, const std::string& setname) {
    automation::SelectionSet set = libraryselectionset(document, setname);
    set.Select(automation::selectallmode(document.program()), {}, {}, {1001}, {xdataappname});
    return set.entities();
}

void removelibrarymarks(const std::vector<Entity>& entities) {
    for (const Entity& entity : entities) {
        std::string mark;
        if (Coval(entity, mark) > 0) skipfailure([&] { writexdata(entity, "", 0, false, true, ""); });
    }
}

}  // namespace cad

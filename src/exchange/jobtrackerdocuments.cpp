/*
 * Builds the JSON bodies that carry a document and its tags to the tracker. One line of a
 * tag-number list becomes one object, the objects form an array, and a load list's body takes that
 * array beside the document's text. Lists count from index 1, so index 0 is a filler and a vector
 * of fewer than two entries holds no line. Bodies are put together in UTF-8 and turned into
 * Windows-1252 only once dumped, because the JSON library works in UTF-8. Base64 stands apart:
 * loadlistjson takes its document data as given and encodes nothing.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "exchange/jobtracker.h"
#include "platform/files/error.h"
#include "platform/files/textcodec.h"
#include "platform/files/filesystem.h"

namespace exchange {

namespace {

// The order is that of the fields in a list line: field n goes under tagkeys[n - 1], so field 1 is
// TAGNO and field 23 is LABOR. Moving a key here moves the value it receives.
constexpr const char* tagkeys[23] = {"TAGNO", "QTY",  "SIZE", "LENGTH", "MARK", "TYPE", "LBS",  "GRADE",
                                     "DIMA",  "DIMB", "DIMC", "DIMD",   "DIME", "DIMF", "DIMG", "DIMJ",
                                     "DIMO",  "DIMH", "DIMK", "DIMR",   "EP",   "LTHVY", "LABOR"};

using Json = nlohmann::ordered_json;

Json tagobject(const std::string& line) {
    Json tag = Json::object();
    for (int n = 1; n <= 23; ++n) tag[tagkeys[n - 1]] = jtmjsontext(app::csvfield(line, static_cast<int16_t>(n)));
    return tag;
}

// The tags of the lines from 1; null when there are none to send.
Json tagsarray(const std::vector<std::string>& lines) {
    if (app::state().core.cadedition || !app::state().settings.jtmusing || lines.size() < 2) return nullptr;
    Json tags = Json::array();
    for (std::size_t i = 1; i < lines.size(); ++i) tags.push_back(tagobject(lines[i]));
    return tags;
}

// The lines of a text file, CR LF or LF ended.
std::vector<std::string> textlines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A closing line break adds no empty line, but a blank line in between is kept:
    // "A\r\n\r\nB\r\n" gives "A", "" and "B".
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

}  // namespace

std::string jtmtagnumbersfolder() {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\PDFLOADLISTS\\TAGNUMBERSLISTPERRELEASE\\";
}

std::string bytestobase64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an input of fewer than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the unsigned casts a byte above 0x7F could be sign-extended and overwrite its
        // neighbours' bits. "Man" gives "TWFu".
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ=="
        // and "Ma" becomes "TWE=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string tagjson(const std::string& line) {
    if (!app::state().settings.jtmusing) return std::string();
    return platform::cp1252fromutf8(tagobject(line).dump());
}

std::string tagsjson(const std::vector<std::string>& lines, const std::string& /*release*/,
                     const std::string& /*job*/) {
    const Json tags = tagsarray(lines);
    // A null array would dump as the text "null", so it is caught first.
    return tags.is_null() ? std::string() : platform::cp1252fromutf8(tags.dump());
}

std::string loadlistjson(const std::string& release, const std::string& job, const std::string& path,
                         const std::string& documentdata) {
    Json body = {{"jobNo", jtmjsontext(job)}, {"releaseNo", jtmjsontext(release)}};
    if (app::uppercase(app::trimnulls(path)).find("LOADLISTS/") != std::string::npos) {
        const std::string folder = jtmtagnumbersfolder();
        const std::string file = folder + app::replacetext(app::uppercase(release), ".DAT", "") + ".txt";
        platform::skipfailure([&] {
            if (!app::folderexists(folder.substr(0, folder.size() - 1))) app::makefolder(folder.substr(0, folder.size() - 1));
        });
        bool exists = false;
        // A check that fails leaves exists false, so the list then counts as missing.
        platform::skipfailure([&] { exists = app::fileexists(file); });
        if (!exists) return std::string();
        // From index 1; a list that cannot be read counts as empty.
        std::vector<std::string> lines{std::string()};
        platform::skipfailure([&] {
            for (auto& l : textlines(platform::readwholefile(file))) lines.push_back(l);
        });
        // Guarantees that lines[1] can be read below when the list is empty or unreadable.
        if (lines.size() < 2) lines.push_back(std::string());
        if (!app::isblank(lines[1])) {
            Json tags = tagsarray(lines);
            if (!tags.is_null()) body["loadlines"] = std::move(tags);
        }
    }
    body["documentData"] = jtmjsontext(documentdata);
    return platform::cp1252fromutf8(body.dump());
}

}  // namespace exchange

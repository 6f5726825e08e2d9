#include "exchange/jobtrackerreplies.h"

#include <nlohmann/json.hpp>

#include "app/language/text.h"
#include "platform/files/textcodec.h"

namespace exchange {

namespace {

using nlohmann::json;

// The reply as JSON. A service that echoes our own Windows-1252 bytes back
// sends text that is not UTF-8: it is read as Windows-1252 then.
std::optional<json> parsed(const std::string& reply) {
    const std::string text = platform::isvalidutf8(reply) ? reply : platform::utf8from1252(reply);
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// A text member of an object, in Windows-1252.
std::optional<std::string> textmember(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return platform::cp1252fromutf8(it->get_ref<const std::string&>());
}

}  // namespace

std::optional<std::string> jtmreplytoken(const std::string& reply) {
    const auto value = parsed(reply);
    if (!value || !value->is_object()) return std::nullopt;
    const auto it = value->find("token");
    if (it == value->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    // The token goes into a header as it came.
    return it->get<std::string>();
}

namespace {

// A number of the record as the service keeps it: the body's text of it.
bool samenumber(const json& object, const char* key, const std::string& asked, bool given) {
    const auto text = textmember(object, key);
    if (!text) return false;
    return !given || app::sametext(app::trimnulls(*text), app::trimnulls(app::sqltext(asked)));
}

}  // namespace

std::optional<bool> jtmreplyholds(const std::string& reply, const Jtmasked& asked) {
    if (app::isblank(reply)) return false;
    const auto value = parsed(reply);
    if (!value) return std::nullopt;
    if (value->is_null()) return false;
    if (!value->is_object()) return std::nullopt;
    bool form = false;
    switch (asked.kind) {
        case Jtmasked::Kind::job:
            form = samenumber(*value, "jobNo", asked.job, true);
            break;
        case Jtmasked::Kind::release:
            form = samenumber(*value, "jobNo", asked.job, true) &&
                   samenumber(*value, "releaseNo", asked.release, true);
            break;
        case Jtmasked::Kind::document:
            form = samenumber(*value, "jobNo", asked.job, !app::isblank(asked.job)) &&
                   samenumber(*value, "releaseNo", asked.release, !app::isblank(asked.release));
            break;
    }
    if (!form) return std::nullopt;
    return true;
}

std::optional<std::vector<Jtmdeliverydate>> jtmreplydeliverydates(const std::string& reply) {
    const auto value = parsed(reply);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<Jtmdeliverydate> entries;
    entries.reserve(value->size());
    for (const json& item : *value) {
        if (!item.is_object()) return std::nullopt;
        auto job = textmember(item, "jobNo");
        auto release = textmember(item, "releaseNo");
        if (!job || !release) return std::nullopt;
        // No date (null, say) is an entry that changes nothing.
        entries.push_back({std::move(*job), std::move(*release), textmember(item, "deliveryDate").value_or("")});
    }
    return entries;
}

}  // namespace exchange

/*
 * Turns an event name or a sound file into one libcanberra playback. A request for an event enters
 * through eventsound, which hands it to an installed player or else to playeventsound; that and
 * playeventsoundfile both end in play. play reads the desktop's settings afresh at each call,
 * while the libraries and the sound context are made once and kept for the rest of the run, a
 * failure included. Without the libraries play returns false and the settings keep their defaults.
 */
#include "platform/forms/eventsound.h"

#include <canberra.h>
#include <gio/gio.h>

#include <optional>
#include <string>

#include "platform/services/lazylibrary.h"

namespace platform {

namespace {

// The list serves twice, to declare the function pointers in Canberra and to load them by name, so
// a function called through the api has to be added here first.
#define CANBERRA_FUNCTIONS(X)                                                                                \
    X(ca_context_create) X(ca_context_change_props) X(ca_context_cancel) X(ca_context_play_full)             \
    X(ca_proplist_create) X(ca_proplist_sets) X(ca_proplist_destroy)
#define GSETTINGS_FUNCTIONS(X)                                                                               \
    X(g_settings_schema_source_get_default) X(g_settings_schema_source_lookup) X(g_settings_schema_has_key)  \
    X(g_settings_new_full) X(g_settings_get_boolean) X(g_settings_get_string) X(g_settings_schema_unref)     \
    X(g_free) X(g_object_unref)

struct Canberra {
    CANBERRA_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};
struct Gsettings {
    GSETTINGS_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};

// libcanberra and GIO (with GLib's own), opened at the first sound; null
// when either cannot be, and the program then stays silent.
struct Soundlibraries : Canberra, Gsettings {};

// ALSA writes each failure to open a device on standard error: a machine
// without a sound card would show a dozen lines at every sound. The
// program's sounds are optional, so those lines are not the user's.
void ignorealsaerror(const char*, int, const char*, int, const char*, ...) {}

// Runs once, from soundlibraries, before the sound context exists, so the handler is in place when
// libcanberra first opens a device. When libasound cannot be opened nothing is changed.
void quietalsa() {
    using Errorhandler = void (*)(const char*, int, const char*, int, const char*, ...);
    struct Alsa {
        int (*snd_lib_error_set_handler)(Errorhandler) = nullptr;
        std::string problem;
    };
    const Alsa alsa = platform::lazyload<Alsa>(
        "libasound.so.2", [](Alsa& a, Lazybinder& bind) { bind(a.snd_lib_error_set_handler, "snd_lib_error_set_handler"); });
    if (alsa.problem.empty()) alsa.snd_lib_error_set_handler(ignorealsaerror);
}

const Soundlibraries* soundlibraries() {
    static const std::optional<Soundlibraries> api = []() -> std::optional<Soundlibraries> {
        Soundlibraries a{{ZORVA_LAZY_LOAD(Canberra, "libcanberra.so.0", CANBERRA_FUNCTIONS)},
                         {ZORVA_LAZY_LOAD(Gsettings, "libgio-2.0.so.0", GSETTINGS_FUNCTIONS)}};
        // Both bases have a member called problem, so each is named through its base. One library
        // that fails is enough to give up both, and the empty optional stays, so later sounds do
        // not try again.
        if (!a.Canberra::problem.empty() || !a.Gsettings::problem.empty()) return std::nullopt;
        quietalsa();
        return a;
    }();
    return api ? &*api : nullptr;
}

// The one context of the program, made at the first sound; null when
// libcanberra cannot make one.
ca_context* soundcontext() {
    static ca_context* context = [] {
        const Soundlibraries* api = soundlibraries();
        if (!api) return static_cast<ca_context*>(nullptr);
        ca_context* c = nullptr;
        if (api->ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        // The name and value pairs are read up to the closing nullptr, which must stay last.
        api->ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "DorozAZU", CA_PROP_APPLICATION_ID,
                                     "org.dorozazu.DorozAZU", CA_PROP_APPLICATION_ICON_NAME, "dorozazu", nullptr);
        return c;
    }();
    return context;
}

// A static inside the function exists from its first use, so a player can be installed even while
// other files' statics are still being set up.
std::function<void(const std::string&)>& installedplayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

// The program's sounds share one id, so a new one replaces the last.
constexpr uint32_t programsound = 1;

bool play(const char* property, const std::string& value) {
    const Eventsoundsettings settings = eventsoundsettings();
    // Asked before soundcontext, so no context is made for a desktop whose event sounds are off.
    if (!settings.enabled) return false;
    ca_context* context = soundcontext();
    if (!context) return false;
    const Soundlibraries* api = soundlibraries();
    ca_proplist* properties = nullptr;
    if (api->ca_proplist_create(&properties) != CA_SUCCESS) return false;
    api->ca_proplist_sets(properties, property, value.c_str());
    api->ca_proplist_sets(properties, CA_PROP_CANBERRA_XDG_THEME_NAME, settings.theme.c_str());
    api->ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "DorozAZU");
    // Sounds may share an id and overlap, so without this the old one would go on beside the new
    // one.
    api->ca_context_cancel(context, programsound);
    // There is no callback: CA_SUCCESS says the sound was accepted, not that it has been heard to
    // its end.
    const int result = api->ca_context_play_full(context, programsound, properties, nullptr, nullptr);
    api->ca_proplist_destroy(properties);
    return result == CA_SUCCESS;
}

}  // namespace

Eventsoundsettings eventsoundsettings() {
    Eventsoundsettings settings;
    const Soundlibraries* api = soundlibraries();
    if (!api) return settings;
    GSettingsSchemaSource* source = api->g_settings_schema_source_get_default();
    if (!source) return settings;
    // GLib ends the program when settings are made for a schema that is not installed or a key is
    // read that the schema lacks, hence this lookup and the key checks before the reads.
    GSettingsSchema* schema = api->g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE);
    if (!schema) return settings;
    if (api->g_settings_schema_has_key(schema, "event-sounds") &&
        api->g_settings_schema_has_key(schema, "theme-name")) {
        GSettings* sound = api->g_settings_new_full(schema, nullptr, nullptr);
        settings.enabled = api->g_settings_get_boolean(sound, "event-sounds");
        gchar* theme = api->g_settings_get_string(sound, "theme-name");
        // An empty theme name leaves the default theme in place.
        if (theme && *theme) settings.theme = theme;
        api->g_free(theme);
        api->g_object_unref(sound);
    }
    // The lookup gave a reference that must be released, whether or not the keys were there; the
    // default source is only borrowed and is left alone.
    api->g_settings_schema_unref(schema);
    return settings;
}

bool playeventsound(const std::string& eventid) { return play(CA_PROP_EVENT_ID, eventid); }

bool playeventsoundfile(const std::string& hostpath) { return play(CA_PROP_MEDIA_FILENAME, hostpath); }

void eventsound(const std::string& eventid) {
    if (installedplayer()) installedplayer()(eventid);
    else playeventsound(eventid);
}

// Passing an empty function takes the player out again, and eventsound goes back to
// playeventsound.
void seteventsoundplayer(std::function<void(const std::string& eventid)> player) {
    installedplayer() = std::move(player);
}

}  // namespace platform

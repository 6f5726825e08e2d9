#include "platform/forms/eventsound.h"

#include <canberra.h>
#include <gio/gio.h>

namespace platform {

namespace {

// The one context of the program, made at the first sound; null when
// libcanberra cannot make one.
ca_context* soundcontext() {
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "DorozAZU", CA_PROP_APPLICATION_ID,
                                "org.dorozazu.DorozAZU", CA_PROP_APPLICATION_ICON_NAME, "dorozazu", nullptr);
        return c;
    }();
    return context;
}

std::function<void(const std::string&)>& installedplayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

// The program's sounds share one id, so a new one replaces the last.
constexpr uint32_t programsound = 1;

bool play(const char* property, const std::string& value) {
    const Eventsoundsettings settings = eventsoundsettings();
    if (!settings.enabled) return false;
    ca_context* context = soundcontext();
    if (!context) return false;
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS) return false;
    ca_proplist_sets(properties, property, value.c_str());
    ca_proplist_sets(properties, CA_PROP_CANBERRA_XDG_THEME_NAME, settings.theme.c_str());
    ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "DorozAZU");
    ca_context_cancel(context, programsound);
    const int result = ca_context_play_full(context, programsound, properties, nullptr, nullptr);
    ca_proplist_destroy(properties);
    return result == CA_SUCCESS;
}

}  // namespace

Eventsoundsettings eventsoundsettings() {
    Eventsoundsettings settings;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return settings;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE);
    if (!schema) return settings;
    if (g_settings_schema_has_key(schema, "event-sounds") && g_settings_schema_has_key(schema, "theme-name")) {
        GSettings* sound = g_settings_new_full(schema, nullptr, nullptr);
        settings.enabled = g_settings_get_boolean(sound, "event-sounds");
        gchar* theme = g_settings_get_string(sound, "theme-name");
        if (theme && *theme) settings.theme = theme;
        g_free(theme);
        g_object_unref(sound);
    }
    g_settings_schema_unref(schema);
    return settings;
}

bool playeventsound(const std::string& eventid) { return play(CA_PROP_EVENT_ID, eventid); }

bool playeventsoundfile(const std::string& hostpath) { return play(CA_PROP_MEDIA_FILENAME, hostpath); }

void eventsound(const std::string& eventid) {
    if (installedplayer()) installedplayer()(eventid);
    else playeventsound(eventid);
}

void seteventsoundplayer(std::function<void(const std::string& eventid)> player) {
    installedplayer() = std::move(player);
}

}  // namespace platform

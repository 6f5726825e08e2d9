/*
 * Sends commands, prompts, regenerations and two system variables to the open drawing. Each call
 * looks the drawing up afresh through opendocument, does nothing when there is none, and passes
 * over a failure, so callers get no sign of whether it worked.
 */
#include "cad/connection/cadcommands.h"

#include "app/language/numbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

// The open drawing, or null.
Document* opendocument() {
    // The pointer is borrowed from caddoc, so use it at once and do not keep it.
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

void systemvariable(const char* name, int16_t& value, bool set) {
    Document* document = opendocument();
    if (!document) return;
    platform::skipfailure([&] {
        // The variable is read and converted before value is assigned, so a failure in either
        // leaves value alone.
        if (set) document->SetVariable(name, value);
        else value = app::cint(document->GetVariable(name));
    });
}

}  // namespace

void sendcadcommand(const std::string& text) {
    if (Document* document = opendocument()) platform::skipfailure([&] { document->SendCommand(text); });
}

void cadregen() {
    if (cadsettings().cadopt085) return;
    if (Document* document = opendocument()) platform::skipfailure([&] { document->Regen(0); });
}

void cadprompt(const std::string& text) {
    if (Document* document = opendocument()) platform::skipfailure([&] { document->utility().Prompt(text); });
}

void blipmode(int16_t& value, bool set) { systemvariable("BLIPMODE", value, set); }

void orthomode(int16_t& value, bool set) { systemvariable("ORTHOMODE", value, set); }

}  // namespace cad

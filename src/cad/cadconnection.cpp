#include "cad/cadconnection.h"

#include "app/state.h"
#include "platform/error.h"

namespace cad {

std::shared_ptr<Document> Application::Open(const std::string& name) {
    if (quit_) throw platform::Error(platform::errInvalidCall, "The CAD program has ended");
    return std::make_shared<Document>(name);
}

void Application::Quit() {
    if (quit_) throw platform::Error(platform::errInvalidCall, "The CAD program has ended");
    quit_ = true;
}

std::shared_ptr<Application>& cadapp() {
    auto& cad = app::state().cad;
    return cad.intellicad ? cad.icadapp : cad.acadapp;
}

std::shared_ptr<Document>& caddoc() {
    auto& cad = app::state().cad;
    return cad.intellicad ? cad.icaddoc : cad.acaddoc;
}

bool Cadconnect() {
    cadapp() = std::make_shared<Application>();
    return true;
}

void cadconnectifneeded() {
    auto& application = cadapp();
    if (application && !application->quit()) return;
    if (!Cadconnect()) app::state().cad.cadconnectfailed = true;
}

void setDDtoactivedocument(const std::string& relno) {
    cadconnectifneeded();
    auto& application = cadapp();
    if (!application) return;
    caddoc() = application->Open(relno);
    app::state().cad.cadquitonclose = true;
}

void ddsaveandmaybeclose(bool tfclose, bool /*tfdwxsaveconsider*/) {
    auto& document = caddoc();
    if (!document) return;
    document->Save();
    if (tfclose) {
        document->Close();
        document.reset();
    }
}

}  // namespace cad

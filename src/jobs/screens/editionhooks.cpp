/*
 * Answers an unsupported command with a sound followed by an information box, ignoring its number;
 * the hooks have empty bodies, so callers may call them unconditionally and keep their arguments
 * unchanged.
 */
#include "jobs/screens/editionhooks.h"

#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace jobs {

void commandnotavailable(int16_t /*command*/) {
    app::soundalert();
    platform::msgbox("This command is not available in DorozAZU mode", platform::vbOKOnly + platform::vbInformation,
                     "Command not available in DorozAZU");
}

void editionhook3() {}
void editionhook5() {}
void editionhook6() {}
void editionhook7(std::string& /*text*/, double& /*number*/, std::vector<int16_t>& /*integers*/,
                  std::vector<std::string>& /*texts*/) {}

}  // namespace jobs

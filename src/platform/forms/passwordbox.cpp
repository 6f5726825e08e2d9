/*
 * Keeps a single asker for the whole program, empty until one is installed, and sends requests to
 * inputbox while it is empty.
 */
#include "platform/forms/passwordbox.h"

#include "platform/forms/ui.h"

namespace platform {

namespace {
Passwordasker& asker() {
    static Passwordasker a;
    return a;
}
}  // namespace

std::string passwordbox(const std::string& prompt, const std::string& title) {
    if (asker()) return asker()(prompt, title);
    return inputbox(prompt, title);
}

void setpasswordasker(Passwordasker a) { asker() = std::move(a); }

}  // namespace platform

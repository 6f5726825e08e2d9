/*
 * Opens a shared library when the first function is asked of it and looks functions up by name.
 * The opening is tried once: after a failure its reason stays for later lookups.
 */
#include "platform/services/lazylibrary.h"

namespace platform {

void* Lazylibrary::symbol(const char* name) {
    std::call_once(opened_, [this] {
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            problem_ = std::string(soname_) + " could not be loaded" + (why ? std::string(": ") + why : "");
        }
    });
    if (!handle_) return nullptr;
    void* found = ::dlsym(handle_, name);
    if (!found) problem_ = std::string(soname_) + " has no " + name;
    return found;
}

}  // namespace platform

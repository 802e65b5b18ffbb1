/*
 * Loads a shared library, runs its start routine, and finds its exports by name and its resources
 * by type and id. A Module holds a library only after that routine has answered nonzero, and gives
 * it up through unload.
 */
#include "platform/runtime/module.h"

#include <dlfcn.h>
#include <link.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace pelorin {

std::span<const uint8_t> DosGetResource(HMODULE module, uint32_t type, uint32_t id) {
    auto* const listResources = reinterpret_cast<ResourceRoutine*>(dlsym(module, "moduleResources"));
    if (!listResources) return {};
    size_t count = 0;
    const Resource* const table = listResources(&count);
    for (const Resource& resource : std::span(table, count)) {
        if (resource.type == type && resource.id == id) return resource.bytes;
    }
    return {};
}

std::filesystem::path DosQueryModuleName(HMODULE module) {
    link_map* entry = nullptr;
    return dlinfo(module, RTLD_DI_LINKMAP, &entry) == 0 ? entry->l_name : "";
}

Module::Module(const std::filesystem::path& file)
    : handle_(dlopen(std::filesystem::absolute(file).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(std::string("cannot load ") + dlerror());
    initTerm_ = reinterpret_cast<InitTermRoutine*>(dlsym(handle_, "_DLL_InitTerm"));
    if (initTerm_ && initTerm_(handle_, MODULE_LOAD) != 0) return;
    // A constructor that throws gets no destructor call, so the library is closed here. One that
    // lacks the start routine ends here too.
    dlclose(handle_);
    throw std::runtime_error("cannot start " + file.string());
}

bool Module::unload() {
    // Emptying the handle first makes a later call, such as the destructor's, do nothing.
    HMODULE handle = std::exchange(handle_, nullptr);
    return !handle || (initTerm_(handle, MODULE_UNLOAD) != 0 && dlclose(handle) == 0);
}

void* Module::symbol(const char* name) const {
    void* const address = dlsym(handle_, name);
    if (!address) throw std::runtime_error(DosQueryModuleName(handle_).string() + " does not export " + name);
    return address;
}

}  // namespace pelorin

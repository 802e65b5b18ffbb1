/*
 * Starts a plug-in library through its NP_ entry points and stops it again; the plug-in's function
 * table is filled before NP_Initialize runs.
 */
#include "browser/plugin.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pelorin {

Plugin::Plugin(const std::filesystem::path& library, NPNetscapeFuncs& browserFunctions)
    : module_(library), shutDown_(module_.function<NPShutdown>("NP_Shutdown")) {
    const auto types = DosGetResource(module_.handle(), NP_INFO_RESOURCE, NP_INFO_MIME_TYPES);
    mimeType_.assign(types.begin(), std::find(types.begin(), types.end(), '|'));

    functions_.size = sizeof functions_;
    if (module_.function<NPGetEntryPoints>("NP_GetEntryPoints")(&functions_) != NPERR_NO_ERROR ||
        module_.function<NPInitialize>("NP_Initialize")(&browserFunctions) != NPERR_NO_ERROR) {
        throw std::runtime_error(library.string() + " does not work with this browser");
    }
}

bool Plugin::unload() {
    // The pointer is cleared before the call, so the destructor after an explicit unload() does
    // not shut down twice.
    if (shutDown_) std::exchange(shutDown_, nullptr)();
    return module_.unload();
}

}  // namespace pelorin

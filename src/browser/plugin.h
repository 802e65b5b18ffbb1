#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/module.h"
#include "platform/window/plugin_interface.h"

namespace pelorin {

// A plug-in library, loaded and initialised.
class Plugin {
public:
    // The browser's table must last as long as the process. Throws std::runtime_error when the library does not start.
    Plugin(const std::filesystem::path& library, NPNetscapeFuncs& browserFunctions);
    ~Plugin() { unload(); }

    // As Module::unload.
    bool unload();

    const NPPluginFuncs* operator->() const { return &functions_; }
    // The first of the types that it handles.
    const std::string& mimeType() const { return mimeType_; }

private:
    Module module_;
    NPShutdown* shutDown_;
    NPPluginFuncs functions_{};
    std::string mimeType_;
};

}  // namespace pelorin

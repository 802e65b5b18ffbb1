// Loadable modules: shared libraries with an initialisation routine and resources.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#define PELORIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace pelorin {

using HMODULE = void*;

inline constexpr unsigned long MODULE_LOAD = 0, MODULE_UNLOAD = 1;

// Exported as _DLL_InitTerm. Answers 0 when the module cannot start, or cannot be unloaded because it still runs.
using InitTermRoutine = unsigned long(HMODULE module, unsigned long flag);

struct Resource {
    uint32_t type, id;
    std::span<const uint8_t> bytes;
};

// Exported as moduleResources. The table and its bytes last while the module is loaded.
using ResourceRoutine = const Resource*(size_t* count);

// Empty when the module has no such resource.
std::span<const uint8_t> DosGetResource(HMODULE module, uint32_t type, uint32_t id);

// The absolute path of the module's file.
std::filesystem::path DosQueryModuleName(HMODULE module);

// A loaded and initialised module.
class Module {
public:
    // Throws std::runtime_error when the file cannot be loaded or does not start.
    explicit Module(const std::filesystem::path& file);
    ~Module() { unload(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // False when the module still runs. It then stays in memory, and the process must end without running destructors.
    bool unload();

    HMODULE handle() const { return handle_; }

    // Throws std::runtime_error when the module does not export it.
    template <class Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    HMODULE handle_ = nullptr;
    InitTermRoutine* initTerm_ = nullptr;
};

}  // namespace pelorin

/*
 * Writes the node library from the module's resources to its memory file, at most once until
 * removal makes it due again, and can move the process into the module's folder. Both go by the
 * module handle, which has to be set first.
 */
#include "host/plugin_module.h"

#include <utility>

#include "platform/runtime/files.h"
#include "resources/resource_table.h"
#include "vrml2/vrscene.h"

namespace pelorin {

HMODULE moduleHandle = nullptr;

namespace {

bool extractLibraryPending = true;

}  // namespace

void extractNodeLibraryOnce() {
    if (!std::exchange(extractLibraryPending, false)) return;
    const auto library = DosGetResource(moduleHandle, NODE_LIBRARY_RESOURCE_TYPE, NODE_LIBRARY_RESOURCE_ID);
    if (!library.empty()) writeWholeFile(NODE_LIBRARY_FILE, MEMORY_FILE_MODE, library);
}

void removeNodeLibrary() {
    // A name that systemPath leaves unchanged is not taken for a memory file, and that file stays.
    const bool isInMemory = systemPath(NODE_LIBRARY_FILE) != NODE_LIBRARY_FILE;
    if (isInMemory) removeFile(NODE_LIBRARY_FILE);
    extractLibraryPending = true;
}

// There are no drives here, so the folder says it all.
void enterModuleFolder() {
    std::error_code ignored;
    std::filesystem::current_path(DosQueryModuleName(moduleHandle).parent_path(), ignored);
}

}  // namespace pelorin

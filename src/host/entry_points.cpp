// The functions that the plug-in exports.
#include <new>

#include "host/browser_calls.h"
#include "host/gl_canvas.h"
#include "host/gl_context.h"
#include "host/plugin_callbacks.h"
#include "host/plugin_module.h"
#include "platform/runtime/temp_files.h"
#include "render/processes.h"
#include "vrml2/field_types.h"
#include "vrml2/vrnode.h"
#include "vrml2/vrscene.h"

namespace pelorin {
namespace {

bool startUp() try {
    resolveTempFolderParent();  // before a world makes the plug-in's folder the current one
    initPluginGlobals();
    initGLLock();
    setStrandedThreadAction(GLCanvas::strandCallingThread);
    initLiveNodes();
    initProcesses();
    initFieldTypes();
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

// The frames go first: their threads and models use all the rest.
bool shutDown() {
    if (!termPluginGlobals()) return false;
    termProtoLibrary();
    removeNodeLibrary();
    termFieldTypes();
    termProcesses();
    termLiveNodes();
    setStrandedThreadAction(nullptr);
    termGLLock();
    return true;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name is the module loader's
PELORIN_EXPORT unsigned long _DLL_InitTerm(HMODULE module, unsigned long flag) {
    moduleHandle = module;
    if (flag == MODULE_LOAD) return startUp();
    if (flag == MODULE_UNLOAD) return shutDown();
    return 1;
}

PELORIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* table) {
    if (!table || table->size < sizeof(NPPluginFuncs)) return NPERR_INVALID_FUNCTION_TABLE;
    fillPluginFunctions(*table);
    return NPERR_NO_ERROR;
}

PELORIN_EXPORT NPError NP_Initialize(NPNetscapeFuncs* table) {
    if (!table) return NPERR_INVALID_FUNCTION_TABLE;
    if (majorVersion(table->version) > NP_VERSION_MAJOR) return NPERR_INCOMPATIBLE_VERSION;
    if (table->size < sizeof(NPNetscapeFuncs)) return NPERR_INVALID_FUNCTION_TABLE;
    hostFunctions = table;
    NPP_Initialize();
    return NPERR_NO_ERROR;
}

PELORIN_EXPORT NPError NP_Shutdown() {
    NPP_Shutdown();
    hostFunctions = nullptr;
    return NPERR_NO_ERROR;
}

}  // namespace pelorin

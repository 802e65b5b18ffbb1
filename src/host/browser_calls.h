// The plug-in's calls into the browser. While there is no browser they do nothing, and fail where they can.
#pragma once

#include <atomic>

#include "platform/window/plugin_interface.h"

namespace pelorin {

// The browser's table, from NP_Initialize to NP_Shutdown.
extern std::atomic<const NPNetscapeFuncs*> hostFunctions;

// The instance for which the calling thread draws, and so asks for URLs: whichever its canvas belongs to at the moment.
NPP currentInstance();
void takeCurrentInstanceFrom(const std::atomic<NPP>& instanceOfCanvas);

NPError NPN_GetURL(NPP instance, const char* url, const char* target);
NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData);
NPError NPN_PostURL(NPP instance, const char* url, const char* target, uint32_t length, const char* buffer,
                    bool isFile);
NPError NPN_RequestRead(NPStream* stream, NPByteRange* ranges);
NPError NPN_NewStream(NPP instance, const char* type, const char* target, NPStream** stream);
int32_t NPN_Write(NPP instance, NPStream* stream, int32_t length, void* buffer);
NPError NPN_DestroyStream(NPP instance, NPStream* stream, NPReason reason);
void NPN_Status(NPP instance, const char* message);
const char* NPN_UserAgent(NPP instance);
void* NPN_MemAlloc(uint32_t size);
void NPN_MemFree(void* memory);
void NPN_ReloadPlugins(bool reloadPages);

struct NPVersions {
    int pluginMajor, pluginMinor, browserMajor, browserMinor;
};
NPVersions NPN_Version();

}  // namespace pelorin

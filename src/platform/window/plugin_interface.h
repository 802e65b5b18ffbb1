// What a browser and a plug-in know of each other: three exported functions, two tables and some resources.
#pragma once

#include <cstdint>

#include "platform/window/graphics.h"

namespace pelorin {

enum NPError : int16_t {
    NPERR_NO_ERROR = 0,
    NPERR_GENERIC_ERROR = 1,
    NPERR_INVALID_INSTANCE = 2,
    NPERR_INVALID_FUNCTION_TABLE = 3,
    NPERR_OUT_OF_MEMORY = 5,
    NPERR_INCOMPATIBLE_VERSION = 8,
};

enum NPReason : int16_t { NPRES_DONE, NPRES_NETWORK_ERROR, NPRES_USER_BREAK };
enum NPMode : uint16_t { NP_EMBED = 1, NP_FULL = 2 };
enum NPStreamType : uint16_t { NP_NORMAL = 1, NP_ASFILE = 3 };

// A table's version has the major number in its high byte.
inline constexpr int NP_VERSION_MAJOR = 0, NP_VERSION_MINOR = 9;
inline constexpr uint16_t NP_VERSION = NP_VERSION_MAJOR << 8 | NP_VERSION_MINOR;

constexpr int majorVersion(uint16_t version) {
    return version >> 8;
}

constexpr int minorVersion(uint16_t version) {
    return version & UINT8_MAX;
}

// One document that the plug-in shows. The browser owns it.
struct NPInstance {
    void* pdata = nullptr;  // the plug-in's
};
using NPP = NPInstance*;

struct NPSavedData {
    int32_t length;
    const char* bytes;
};

struct NPWindow {
    HWND window;
    IRectangle rect;
};

struct NPStream {
    const char* url;
};

struct NPByteRange {
    int32_t offset;
    uint32_t length;
    NPByteRange* next;
};

struct NPPrint {
    NPMode mode;
    bool pluginPrinted;          // NP_FULL: the plug-in's answer
    NPWindow window;             // NP_EMBED: its place on the page
    PresentationSpace* printer;  // NP_EMBED
};

// The browser sets the size and the plug-in fills in the rest. These are called on the browser's thread.
struct NPPluginFuncs {
    uint16_t size;
    uint16_t version;
    NPError (*newInstance)(const char* type, NPP, NPMode, int16_t argc, char** argn, char** argv, NPSavedData*);
    NPError (*destroy)(NPP, NPSavedData** save);
    NPError (*setWindow)(NPP, NPWindow*);
    NPError (*newStream)(NPP, const char* type, NPStream*, bool seekable, NPStreamType*);
    NPError (*destroyStream)(NPP, NPStream*, NPReason);
    void (*streamAsFile)(NPP, NPStream*, const char* fileName);
    int32_t (*writeReady)(NPP, NPStream*);
    int32_t (*write)(NPP, NPStream*, int32_t offset, int32_t length, void* buffer);
    void (*print)(NPP, NPPrint*);
    int16_t (*handleEvent)(NPP, void* event);
    void (*urlNotify)(NPP, const char* url, NPReason, void* notifyData);
    void* reserved;
};

// The browser's functions. Only getURLNotify may be called from another thread than the browser's.
struct NPNetscapeFuncs {
    uint16_t size;
    uint16_t version;
    NPError (*getURL)(NPP, const char* url, const char* target);
    NPError (*postURL)(NPP, const char* url, const char* target, uint32_t length, const char* buffer, bool isFile);
    NPError (*requestRead)(NPStream*, NPByteRange*);
    NPError (*newStream)(NPP, const char* type, const char* target, NPStream**);
    int32_t (*write)(NPP, NPStream*, int32_t length, void* buffer);
    NPError (*destroyStream)(NPP, NPStream*, NPReason);
    void (*status)(NPP, const char* message);
    const char* (*userAgent)(NPP);
    void* (*memAlloc)(uint32_t size);
    void (*memFree)(void* memory);
    void* reserved1;
    void (*reloadPlugins)(bool reloadPages);
    void* reserved2[2];
    NPError (*getURLNotify)(NPP, const char* url, const char* target, void* notifyData);
    void* reserved3;
};

// Exported as NP_GetEntryPoints, NP_Initialize and NP_Shutdown.
using NPGetEntryPoints = NPError(NPPluginFuncs*);
using NPInitialize = NPError(NPNetscapeFuncs*);
using NPShutdown = NPError();

// The resources that describe a plug-in. All but the version are texts; lists are separated by "|".
inline constexpr uint32_t NP_INFO_RESOURCE = 9;
enum NPInfo : uint32_t {
    NP_INFO_VERSION = 1,  // four 16-bit numbers
    NP_INFO_MIME_TYPES,
    NP_INFO_TYPE_DESCRIPTIONS,
    NP_INFO_FILE_EXTENSIONS,
    NP_INFO_FILE_NAME,
    NP_INFO_DESCRIPTION,
};

}  // namespace pelorin

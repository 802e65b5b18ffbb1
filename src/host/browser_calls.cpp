/*
 * Passes the plug-in's NPN_ calls on to the table in hostFunctions by way of callBrowser, which
 * copes with a missing table or entry. Separately, a thread can record where its canvas keeps its
 * instance, and currentInstance reads it from there.
 */
#include "host/browser_calls.h"

#include <type_traits>

namespace pelorin {

std::atomic<const NPNetscapeFuncs*> hostFunctions = nullptr;

namespace {

// Points at the canvas's variable instead of holding a copy, so a later change of instance is
// seen. That variable must outlive the thread's use of it.
thread_local const std::atomic<NPP>* instanceOfThread = nullptr;

// Parameters are deduced from the table entry alone; type_identity_t keeps the arguments out of
// the deduction, so they convert as in a plain call.
template <class Result, class... Parameters>
Result callBrowser(Result (*NPNetscapeFuncs::*entry)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    // Read once, so that the test and the call use the same table even if another thread changes
    // hostFunctions in between.
    const NPNetscapeFuncs* table = hostFunctions;
    if (table && table->*entry) return (table->*entry)(arguments...);
    if constexpr (std::is_same_v<Result, NPError>) {
        return NPERR_INVALID_FUNCTION_TABLE;
    } else {
        // Zero, null or nothing: NPN_Write returns 0, and NPN_MemAlloc and NPN_UserAgent return
        // null, which their callers have to expect.
        return Result();
    }
}

}  // namespace

NPP currentInstance() {
    return instanceOfThread ? instanceOfThread->load() : nullptr;
}

void takeCurrentInstanceFrom(const std::atomic<NPP>& instanceOfCanvas) {
    instanceOfThread = &instanceOfCanvas;
}

NPError NPN_GetURL(NPP instance, const char* url, const char* target) {
    return callBrowser(&NPNetscapeFuncs::getURL, instance, url, target);
}

NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData) {
    return callBrowser(&NPNetscapeFuncs::getURLNotify, instance, url, target, notifyData);
}

NPError NPN_PostURL(NPP instance, const char* url, const char* target, uint32_t length, const char* buffer,
                    bool isFile) {
    return callBrowser(&NPNetscapeFuncs::postURL, instance, url, target, length, buffer, isFile);
}

NPError NPN_RequestRead(NPStream* stream, NPByteRange* ranges) {
    return callBrowser(&NPNetscapeFuncs::requestRead, stream, ranges);
}

NPError NPN_NewStream(NPP instance, const char* type, const char* target, NPStream** stream) {
    return callBrowser(&NPNetscapeFuncs::newStream, instance, type, target, stream);
}

int32_t NPN_Write(NPP instance, NPStream* stream, int32_t length, void* buffer) {
    return callBrowser(&NPNetscapeFuncs::write, instance, stream, length, buffer);
}

NPError NPN_DestroyStream(NPP instance, NPStream* stream, NPReason reason) {
    return callBrowser(&NPNetscapeFuncs::destroyStream, instance, stream, reason);
}

void NPN_Status(NPP instance, const char* message) {
    callBrowser(&NPNetscapeFuncs::status, instance, message);
}

const char* NPN_UserAgent(NPP instance) {
    return callBrowser(&NPNetscapeFuncs::userAgent, instance);
}

void* NPN_MemAlloc(uint32_t size) {
    return callBrowser(&NPNetscapeFuncs::memAlloc, size);
}

void NPN_MemFree(void* memory) {
    callBrowser(&NPNetscapeFuncs::memFree, memory);
}

void NPN_ReloadPlugins(bool reloadPages) {
    callBrowser(&NPNetscapeFuncs::reloadPlugins, reloadPages);
}

NPVersions NPN_Version() {
    const NPNetscapeFuncs* table = hostFunctions;
    // The version is a number in the table and not a function, so it does not go through
    // callBrowser; no table counts as 0.
    const uint16_t version = table ? table->version : 0;
    return {NP_VERSION_MAJOR, NP_VERSION_MINOR, majorVersion(version), minorVersion(version)};
}

}  // namespace pelorin

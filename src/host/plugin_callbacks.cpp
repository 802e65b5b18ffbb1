/*
 * Answers the browser's calls by passing them to the PluginInstance kept in the instance's pdata,
 * and to the request table and frame pool that all instances share. initPluginGlobals must come
 * before the first instance, whose constructor is given the pool. A stream arrives as a finished
 * file, which either completes a waiting URL request or becomes the instance's world.
 */
#include "host/plugin_callbacks.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/browser_calls.h"
#include "host/plugin_instance.h"
#include "host/plugin_module.h"
#include "host/url_request_table.h"
#include "vrml2/url_requests.h"

namespace pelorin {
namespace {

constexpr int32_t WRITE_READY_SIZE = (1 << 28) - 1;

std::unique_ptr<URLRequestTable> urlRequests;
std::unique_ptr<ViewerFramePool> viewerFramePool;
int instanceCount = 0;

PluginInstance* recordOf(NPP instance) {
    return static_cast<PluginInstance*>(instance->pdata);
}

void reportSavedData(const NPSavedData& saved) {
    // A null pointer or a negative length counts as no bytes. The text printed ends at the first
    // zero byte, or at the end of the data if there is none.
    const std::string_view bytes(saved.bytes, saved.bytes ? std::max(saved.length, 0) : 0);
    std::cout << "saved data found\n  " << saved.length << "\n  " << bytes.substr(0, bytes.find('\0')) << std::endl;
}

NPError NPP_New(const char* /*type*/, NPP instance, NPMode /*mode*/, int16_t /*argc*/, char** /*argn*/, char** /*argv*/,
                NPSavedData* saved) {
    if (!instance) return NPERR_INVALID_INSTANCE;
    // The memory is the browser's, so the record is constructed in place. NPP_Destroy has to match
    // this with destroy_at and NPN_MemFree, not delete.
    instance->pdata = NPN_MemAlloc(sizeof(PluginInstance));
    if (!instance->pdata) return NPERR_OUT_OF_MEMORY;
    std::construct_at(recordOf(instance), instance, *viewerFramePool);
    ++instanceCount;
    if (saved) reportSavedData(*saved);
    return NPERR_NO_ERROR;
}

NPError NPP_Destroy(NPP instance, NPSavedData** /*save*/) {
    if (!instance) return NPERR_INVALID_INSTANCE;
    PluginInstance* record = recordOf(instance);
    // Null when NPP_New ran out of memory, or after an earlier destroy, which clears pdata.
    if (!record) return NPERR_NO_ERROR;

    // Asked while the record still exists. An instance without a frame causes no purge unless it
    // is the last one.
    const bool hadFrame = record->hasFrame();
    std::destroy_at(record);
    NPN_MemFree(std::exchange(instance->pdata, nullptr));
    // Only now, when its canvas can enter no more requests.
    urlRequests->forgetAsker(instance);
    const bool wasLast = --instanceCount == 0;
    if (wasLast || hadFrame) urlRequests->purgeURLRequests(wasLast);
    return NPERR_NO_ERROR;
}

NPError NPP_SetWindow(NPP instance, NPWindow* window) {
    if (!instance) return NPERR_INVALID_INSTANCE;
    // A missing window structure counts as NO_WINDOW, which detaches the instance from its window.
    if (PluginInstance* record = recordOf(instance)) record->setWindow(window ? window->window : NO_WINDOW);
    return NPERR_NO_ERROR;
}

// NP_ASFILE asks the browser for the whole stream as a file, which then reaches NPP_StreamAsFile.
NPError NPP_NewStream(NPP instance, const char* /*type*/, NPStream* /*stream*/, bool /*seekable*/,
                      NPStreamType* streamType) {
    if (!instance) return NPERR_INVALID_INSTANCE;
    *streamType = NP_ASFILE;
    return NPERR_NO_ERROR;
}

NPError NPP_DestroyStream(NPP instance, NPStream* /*stream*/, NPReason /*reason*/) {
    return instance ? NPERR_NO_ERROR : NPERR_INVALID_INSTANCE;
}

// A stream that no request is waiting for is the instance's world.
void NPP_StreamAsFile(NPP instance, NPStream* stream, const char* fileName) {
    // The table is asked before fileName is tested, so a waiting request is told even when there
    // is no file. Only a world needs the name.
    if (!instance || urlRequests->completeURLRequest(instance, stream->url, fileName) || !fileName) return;
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::absolute(fileName, ignored);  // before the folder changes
    enterModuleFolder();
    if (PluginInstance* record = recordOf(instance)) record->showWorld(stream->url, file.c_str());
}

int32_t NPP_WriteReady(NPP /*instance*/, NPStream* /*stream*/) {
    return WRITE_READY_SIZE;
}

// The bytes come again, as a file.
int32_t NPP_Write(NPP /*instance*/, NPStream* /*stream*/, int32_t /*offset*/, int32_t length, void* /*buffer*/) {
    return length;
}

void NPP_URLNotify(NPP /*instance*/, const char* url, NPReason reason, void* /*notifyData*/) {
    // Success needs nothing here, since NPP_StreamAsFile completes the request.
    if (reason != NPRES_DONE) urlRequests->failURLRequest(url);
}

// In any colour but that of the paper.
void drawPrintBox(PresentationSpace& printer, ISize size) {
    GpiMove(printer, {0, 0});
    // The remainder goes up to COLOUR_TABLE_SIZE - 2, and adding 1 leaves out index 0: a table of
    // 16 would give 1 to 15.
    GpiSetColor(printer, std::rand() % (COLOUR_TABLE_SIZE - 1) + 1);
    GpiBox(printer, {size.width, size.height});
}

void NPP_Print(NPP instance, NPPrint* info) {
    if (!instance || !info) return;
    if (info->mode == NP_FULL) {
        // Tells the browser to print the page itself; it then calls again in embedded mode for the
        // plug-in's part.
        info->pluginPrinted = false;
        return;
    }
    PresentationSpace& printer = *info->printer;
    ModelTransform transform = GpiQueryModelTransformMatrix(printer);
    // Moves the origin to the instance's corner, so that drawPrintBox can start from 0, 0.
    GpiTranslate(transform, info->window.rect.origin);
    GpiSetModelTransformMatrix(printer, transform);
    drawPrintBox(printer, info->window.rect.size);
}

}  // namespace

void initPluginGlobals() {
    urlRequests = std::make_unique<URLRequestTable>();
    viewerFramePool = std::make_unique<ViewerFramePool>();
    setURLRequester([](const IString& url) { return urlRequests->requestURL(url); });
}

// The frames go before the table, because their canvases can still enter requests. The requester
// is taken away before the table it uses is deleted.
bool termPluginGlobals() {
    if (!viewerFramePool->stopAll()) return false;
    viewerFramePool.reset();
    setURLRequester(nullptr);
    urlRequests.reset();
    return true;
}

void fillPluginFunctions(NPPluginFuncs& table) {
    table.version = NP_VERSION;
    table.newInstance = NPP_New;
    table.destroy = NPP_Destroy;
    table.setWindow = NPP_SetWindow;
    table.newStream = NPP_NewStream;
    table.destroyStream = NPP_DestroyStream;
    table.streamAsFile = NPP_StreamAsFile;
    table.writeReady = NPP_WriteReady;
    table.write = NPP_Write;
    table.print = NPP_Print;
    table.handleEvent = nullptr;
    table.urlNotify = NPP_URLNotify;
}

void NPP_Shutdown() {
    urlRequests->purgeURLRequests(false);
}

}  // namespace pelorin

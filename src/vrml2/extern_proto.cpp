/*
 * Fills in a prototype whose declaration lies in another file. It polls the list of addresses
 * until a file arrives or the wait limit is reached, blocking the caller meanwhile, and then reads
 * the first PROTO in that file into the given type.
 */
#include "vrml2/extern_proto.h"

#include <iostream>

#include "platform/runtime/clock.h"
#include "platform/runtime/scoped.h"
#include "vrml2/limits.h"
#include "vrml2/url_requests.h"
#include "vrml2/vrinput.h"
#include "vrml2/vrnode.h"
#include "vrml2/world_state.h"

namespace pelorin {
namespace {

constexpr uint32_t DOWNLOAD_PAUSE_MS = 250;

// The EXTERNPROTO files that are open within one another.
LinkedSequence<IString> filesBeingRead;

// Empty when the file can't be had.
IString waitForFile(const VRMFString& urls, WorldState& state) {
    IString file, url;
    for (int waits = 1; resolveURLList(urls, state, file, url); ++waits) {
        // After EXTERNPROTO_WAIT_LIMIT pauses there is one last look before giving up.
        if (waits > EXTERNPROTO_WAIT_LIMIT) {
            std::cerr << "unable to get external prototype " << std::endl;
            return {};
        }
        pauseForDownload();
    }
    return file == URL_ERROR ? IString() : file;
}

void readFirstProto(const IString& file, VRProto& type) {
    filesBeingRead.push_back(file);
    // Takes the file off the list on the early return as well.
    const ScopeExit done([] { filesBeingRead.pop_back(); });

    VRInput input(file);
    if (!input.checkHeader()) return;
    while (input.hasToken() && input.token() != "PROTO") input.next();
    // Steps past the word PROTO. The name after it is read but not used.
    input.next();
    if (IString name; input.readName(name)) type.read(input, true);
}

}  // namespace

bool resolveURLList(const VRMFString& urls, WorldState& state, IString& file, IString& url) {
    if (urls.count() == 0) return false;
    const FetchResult result = fetchFirstUsable(urls, state, [&](const IString& delivered, const IString& from) {
        file = delivered;
        url = from;
        return true;
    });
    // Without a usable file, `file` carries a marker instead. An empty list returns earlier and
    // leaves both strings untouched.
    if (result != FetchResult::FOUND) file = result == FetchResult::PENDING ? URL_WAIT : URL_ERROR;
    return result == FetchResult::PENDING;
}

void pauseForDownload() {
    sleepMilliseconds(DOWNLOAD_PAUSE_MS);
}

void fetchExternProto(VRProto& type, const VRMFString& urls) {
    WorldState* state = type.scope->getWorldState();
    // take() comes last, so a type without an active world never reaches it.
    if (!state || !state->active || !externProtoFiles.take()) return;

    const IString file = waitForFile(urls, *state);
    // If A needs B and B needs A, A is still on the list when it comes up again, and the nesting
    // stops there.
    const bool declaresItself = std::count(filesBeingRead.begin(), filesBeingRead.end(), file) > 0;
    if (!file.empty() && !declaresItself) readFirstProto(file, type);
}

}  // namespace pelorin

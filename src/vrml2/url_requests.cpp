#include "vrml2/url_requests.h"

#include "vrml2/world_state.h"

namespace pelorin {
namespace {

URLRequester hostRequester = nullptr;

IString joinURL(const IString& base, const IString& relative) {
    return base + '/' + relative;
}

IString withoutQuotes(const IString& text) {
    const size_t first = text.find_first_not_of('"');
    return first == IString::npos ? IString() : text.substr(first, text.find_last_not_of('"') + 1 - first);
}

// Made once, so that the URL of an inline world does not change it.
const IString& baseURLOf(WorldState& state) {
    if (state.baseUrl.empty()) {
        const IString url = withForwardSlashes(state.worldUrl);
        if (const size_t slash = url.rfind('/'); slash != IString::npos) state.baseUrl = url.substr(0, slash);
    }
    return state.baseUrl;
}

FetchResult judge(const IString& answer, const IString& url, const FileAcceptor& accept) {
    if (answer == URL_WAIT) return FetchResult::PENDING;
    return answer != URL_ERROR && accept(answer, url) ? FetchResult::FOUND : FetchResult::FAILED;
}

}  // namespace

void setURLRequester(URLRequester requester) {
    hostRequester = requester;
}

IString requestURL(const IString& url) {
    return hostRequester ? hostRequester(url) : URL_ERROR;
}

IString requestRelativeURL(const IString& base, const IString& relative) {
    return requestURL(joinURL(base, relative));
}

FetchResult fetchFirstUsable(const VRMFString& urls, WorldState& state, const FileAcceptor& accept) {
    const IString base = baseURLOf(state);
    for (const IString& quoted : urls.values()) {
        const IString url = withoutQuotes(quoted);
        FetchResult result = judge(requestRelativeURL(base, url), joinURL(base, url), accept);
        if (result == FetchResult::FAILED) result = judge(requestURL(url), url, accept);
        if (result != FetchResult::FAILED) return result;
    }
    return FetchResult::FAILED;
}

}  // namespace pelorin

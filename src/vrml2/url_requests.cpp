#include "vrml2/url_requests.h"

#include <vector>

#include "vrml2/vrscene.h"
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

// All before the last "/", with "\\" read as "/"; empty for a URL without one.
IString folderOf(const IString& url) {
    const IString forward = withForwardSlashes(url);
    const size_t slash = forward.rfind('/');
    return slash == IString::npos ? IString() : forward.substr(0, slash);
}

// Made once, so that the URL of an inline world does not change it.
const IString& baseURLOf(WorldState& state) {
    if (state.baseUrl.empty()) state.baseUrl = folderOf(state.worldUrl);
    return state.baseUrl;
}

// The folder of the inline world whose file the node was written in; empty for the world's own file.
IString inlineFolderOf(const VRNode* node) {
    for (; node; node = node->scope) {
        if (const auto* inlined = dynamic_cast<const VRInlineWorld*>(node)) return folderOf(inlined->url);
    }
    return {};
}

// The folders that a relative URL of the list is tried in, in order: that of the file which gives the list, when it is
// an inline world's, then the world's.
std::vector<IString> basesOf(const VRMFString& urls, WorldState& state) {
    std::vector<IString> bases{baseURLOf(state)};
    const IString own = inlineFolderOf(urls.owner);
    if (!own.empty() && own != bases.front()) bases.insert(bases.begin(), own);
    return bases;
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
    const std::vector<IString> bases = basesOf(urls, state);
    for (const IString& quoted : urls.values()) {
        const IString url = withoutQuotes(quoted);
        FetchResult result = FetchResult::FAILED;
        for (size_t i = 0; i < bases.size() && result == FetchResult::FAILED; ++i) {
            result = judge(requestRelativeURL(bases[i], url), joinURL(bases[i], url), accept);
        }
        if (result == FetchResult::FAILED) result = judge(requestURL(url), url, accept);
        if (result != FetchResult::FAILED) return result;
    }
    return FetchResult::FAILED;
}

}  // namespace pelorin

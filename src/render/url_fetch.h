#pragma once

#include <unordered_map>

#include "render/frame.h"
#include "vrml2/url_requests.h"

namespace pelorin {

// How far a node has come in getting the resource that its URL list names. The world's caches own the resources.
template <class Resource>
class URLFetch {
public:
    // A node of a PROTO body has a list for each instance, and keeps a fetch for each list.
    void bind(const VRMFString& urls) {
        urls_ = &urls;
        current_ = &byList_[&urls];
        if (current_->listRevision != urls.revision()) *current_ = {urls.revision()};
    }

    // False once every URL has failed; they are not tried again.
    bool active() const { return current_->active; }
    Resource* found() const { return current_->found; }

    // Asks for the URLs once more. `load` takes a local file and its URL, and gives the resource or null.
    template <class Load>
    void advance(Load load) {
        Progress& progress = *current_;
        if (!progress.active || progress.found || urls_->count() == 0) return;
        const FetchResult result = fetchFirstUsable(*urls_, *currentWorldState, [&](const auto& file, const auto& url) {
            progress.found = load(file, url);
            return progress.found != nullptr;
        });
        progress.active = result != FetchResult::FAILED;
    }

private:
    struct Progress {
        uint64_t listRevision = 0;
        Resource* found = nullptr;
        bool active = true;
    };

    const VRMFString* urls_ = nullptr;
    Progress* current_ = nullptr;
    std::unordered_map<const VRMFString*, Progress> byList_;
};

}  // namespace pelorin

/*
 * Lets rendering threads poll for files that only the browser can fetch. The first requestURL for
 * a URL enters a pending request and asks the browser; later calls answer from the table until the
 * browser's thread completes or fails it. A finished request owns its local copy, so erasing the
 * entry also deletes the file. The lock guards the table, but is not held while the browser is
 * asked.
 */
#include "host/url_request_table.h"

#include <iostream>

#include "host/browser_calls.h"
#include "vrml2/url_requests.h"

namespace pelorin {

IString URLRequestTable::requestURL(const IString& url) {
    // The entry is found again only by the same spelling, so the URL is looked up, entered and
    // asked for in this form.
    const IString key = withForwardSlashes(url);
    // Without the lock: the browser may deliver on its own thread before it returns.
    if (NPP instance = addURLRequest(key); instance && NPN_GetURLNotify(instance, key.c_str(), nullptr, nullptr)) {
        std::cout << "NPN_GetURL ERROR" << std::endl;
        failURLRequest(key);
    }

    const IResourceLock lock(urlRequestsLock_);
    const URLRequest* request = findURLRequest(key);
    // With no instance at hand nothing was entered, so the caller waits and its next call tries
    // again.
    if (!request || request->pending) return URL_WAIT;
    return request->failed ? URL_ERROR : request->file.name();
}

// A request that no browser was asked for would never be answered, and every later world would wait for it. So none is
// entered without an instance.
NPP URLRequestTable::addURLRequest(const IString& url) {
    const IResourceLock lock(urlRequestsLock_);
    NPP instance = currentInstance();
    if (!instance || findURLRequest(url)) return nullptr;
    requests_[url].askedFor = instance;
    return instance;
}

URLRequest* URLRequestTable::findURLRequest(const IString& url) {
    const auto found = requests_.find(url);
    if (found == requests_.end()) return nullptr;
    found->second.age = URL_REQUEST_AGE;
    return &found->second;
}

bool URLRequestTable::completeURLRequest(NPP instance, const IString& url, const char* fileName) {
    const IResourceLock lock(urlRequestsLock_);
    URLRequest* request = findURLRequest(url);
    // A second delivery, or one for another instance, leaves the request as it is.
    if (!request || !request->pending || request->askedFor != instance) return false;
    if (fileName) request->file = makeTempCopy(fileName);
    // A null file name leaves the copy empty, so it fails just as a copy that could not be made.
    request->failed = request->file.name().empty();
    request->pending = false;
    return true;
}

void URLRequestTable::failURLRequest(const IString& url) {
    const IResourceLock lock(urlRequestsLock_);
    URLRequest* request = findURLRequest(url);
    if (!request || !request->pending) return;
    // The entry stays, so later calls get the error without asking the browser again.
    request->failed = true;
    request->pending = false;
}

void URLRequestTable::removeURLRequest(const IString& url) {
    const IResourceLock lock(urlRequestsLock_);
    requests_.erase(url);
}

void URLRequestTable::forgetAsker(NPP instance) {
    const IResourceLock lock(urlRequestsLock_);
    std::erase_if(requests_,
                  [instance](const auto& entry) { return entry.second.pending && entry.second.askedFor == instance; });
}

void URLRequestTable::purgeURLRequests(bool all) {
    const IResourceLock lock(urlRequestsLock_);
    for (auto& [url, request] : requests_) {
        // From an age of 3, three passes lead to 0 and the fourth to -1, which removes the
        // request. Pending ones do not age, since their answer is still to come.
        if (!request.pending) --request.age;
    }
    std::erase_if(requests_, [all](const auto& entry) { return all || entry.second.age < 0; });
}

}  // namespace pelorin

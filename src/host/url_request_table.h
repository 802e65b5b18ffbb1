#pragma once

#include "host/temp_copy.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/resource_lock.h"
#include "platform/window/plugin_interface.h"

namespace pelorin {

// The number of ageing passes that a finished request survives after it was last looked up.
inline constexpr int URL_REQUEST_AGE = 3;

struct URLRequest {
    NPP askedFor = nullptr;  // the instance on which the browser will answer; only ever compared
    TempCopy file;
    bool pending = true, failed = false;
    int age = URL_REQUEST_AGE;
};

// The files that worlds have asked the browser for. All instances share one table.
class URLRequestTable {
public:
    // On a rendering thread. Answers "WAIT", "ERROR" or the name of a local copy.
    IString requestURL(const IString& url);

    // The rest is for the browser's thread, with URLs exactly as the browser gives them.

    // False when no request waits for this stream. A null file name fails the request.
    bool completeURLRequest(NPP instance, const IString& url, const char* fileName);
    void failURLRequest(const IString& url);
    void removeURLRequest(const IString& url);
    // The browser answers no instance that has gone. What was asked for it and is still awaited is dropped, so that
    // the next world that wants the file asks again.
    void forgetAsker(NPP instance);
    // One ageing pass, or the end of all requests. A request's copy goes with it.
    void purgeURLRequests(bool all);

private:
    // Renews the request's age. The result is good while the lock is held.
    URLRequest* findURLRequest(const IString& url);
    // The instance for which the browser has to be asked; null when it need not or cannot be.
    NPP addURLRequest(const IString& url);

    IPrivateResource urlRequestsLock_;
    KeySortedSet<URLRequest> requests_;
};

}  // namespace pelorin

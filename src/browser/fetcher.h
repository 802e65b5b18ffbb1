#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>

#include "platform/runtime/temp_files.h"

namespace pelorin {

inline constexpr int64_t MAX_FETCH_SIZE = int64_t{1} << 30;
inline constexpr long MAX_SILENT_SECONDS = 30;  // while connecting, or between bytes
inline constexpr long MAX_REDIRECTS = 10;
inline constexpr size_t MAX_OPEN_TRANSFERS = 8;  // the others wait their turn

struct FetchLimits {
    int64_t size = MAX_FETCH_SIZE;
    long silentSeconds = MAX_SILENT_SECONDS;
};

// What came of a fetch. A downloaded file is removed with the last copy of this.
struct Fetched {
    bool succeeded() const { return !file.empty(); }

    std::string file;      // has the extension of the URL's path
    std::string finalURL;  // after redirects
    std::string error;
    std::shared_ptr<const TempFile> download;
};

// Turns file, http and https URLs into local files, without ever blocking. For one thread, except for `wake`.
class Fetcher {
public:
    using Completion = std::function<void(const Fetched&)>;

    // Throws std::runtime_error when the network library does not start.
    explicit Fetcher(const FetchLimits& limits = {});
    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // The URL is absolute. The completion is called exactly once, from `work` or `cancel`.
    void fetch(const void* owner, const std::string& url, bool allowLocalFiles, Completion completion);
    // Fails the owner's unfinished fetches.
    void cancel(const void* owner);

    // Moves the transfers on, and calls the completions that are due.
    void work();
    // Until there may be work, one of the descriptors is readable, `wake` is called or the time is over.
    void wait(std::span<const int> descriptors, int milliseconds);
    void wake();

private:
    struct Transfer;

    Fetched fetchLocalFile(const std::string& url) const;
    void startWaitingTransfers();
    void start(Transfer& transfer);
    void collectResults();
    void completeWhere(const std::function<bool(const Transfer&)>& condition);

    FetchLimits limits_;
    void* multi_;  // the library's set of open transfers
    std::list<Transfer> transfers_;
};

}  // namespace pelorin

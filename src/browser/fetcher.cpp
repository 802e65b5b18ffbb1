/*
 * Fetches URLs into local files on one thread, with libcurl's multi interface for the network
 * side. Each fetch becomes a Transfer in a list: a local file or an unusable URL gets its result
 * on the spot, while a web URL waits for work to start it. Each call of work lets the open
 * transfers progress, collects those that ended, fills the freed places and then calls the
 * completions whose results are set. Between calls, wait sleeps until something happens or wake
 * ends it.
 */
#include "browser/fetcher.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "browser/url.h"

namespace pelorin {
namespace {

constexpr const char* WEB_PROTOCOLS = "http,https";
constexpr const char* TOO_LARGE = "the file is too large";
constexpr const char* NO_TEMP_FILE = "cannot write a temporary file";

Fetched failure(std::string error) {
    return {{}, {}, std::move(error), nullptr};
}

// Ties the file on disk to the object's life, so that a failed or cancelled transfer leaves none
// behind.
struct Download : TempFile {
    explicit Download(const std::string& url) : TempFile(createTempFile("download", extensionOf(url))) {}
    ~Download() { removeFile(name); }
};

}  // namespace

// Must stay at one address once started, since libcurl is given a pointer to it for the write
// callback. The list guarantees that, even when an element is spliced into another list.
struct Fetcher::Transfer {
    Transfer(Fetcher& itsFetcher, const void* itsOwner, std::string itsURL, Completion itsCompletion)
        : fetcher(itsFetcher), owner(itsOwner), url(std::move(itsURL)), completion(std::move(itsCompletion)) {}
    ~Transfer() { close(); }

    void close() {
        // The handle has to leave the multi set before it is cleaned up. A second call finds it
        // null and does nothing.
        if (easy) curl_multi_remove_handle(fetcher.multi_, easy.get());
        easy.reset();
    }

    // A server need not say how much it will send, nor tell the truth.
    static size_t write(char* bytes, size_t /*one*/, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Counted before the check: with a limit of 10, chunks of 6 and 5 make 11, so the second
        // is not written and the 0 returned makes libcurl abort. Exactly 10 bytes pass.
        transfer.received += static_cast<int64_t>(count);
        return transfer.isTooLarge() ? 0 : std::fwrite(bytes, 1, count, transfer.download->stream.get());
    }

    bool isTooLarge() const { return received > fetcher.limits_.size; }

    Fetched outcome(CURLcode code) {
        long status = 0;
        const char* finalURL = nullptr;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &finalURL);
        const bool isGoodStatus = status / 100 == 2;

        // Size is judged first, because a transfer stopped by the write callback comes back as a
        // mere write error.
        if (isTooLarge() || code == CURLE_FILESIZE_EXCEEDED) return failure(TOO_LARGE);
        // An HTTP error goes on to the next check, so that a 404 is reported by its number rather
        // than in the library's words.
        if (code != CURLE_OK && code != CURLE_HTTP_RETURNED_ERROR) return failure(curl_easy_strerror(code));
        if (!isGoodStatus) return failure("the server answers " + std::to_string(status));
        // Closing flushes the buffered bytes, so a full disk may show only here.
        if (!closeFile(std::move(download->stream))) return failure(NO_TEMP_FILE);
        return {download->name, finalURL ? finalURL : url, {}, download};
    }

    Fetcher& fetcher;
    const void* owner;
    std::string url;
    Completion completion;

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{nullptr, curl_easy_cleanup};  // while it is open
    std::shared_ptr<Download> download;
    int64_t received = 0;
    std::optional<Fetched> result;
};

Fetcher::Fetcher(const FetchLimits& limits)
    : limits_(limits), multi_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? curl_multi_init() : nullptr) {
    if (!multi_) throw std::runtime_error("cannot start the network library");
}

Fetcher::~Fetcher() {
    // Each transfer removes its handle from multi_, which therefore has to exist until they are
    // gone.
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void Fetcher::fetch(const void* owner, const std::string& url, bool allowLocalFiles, Completion completion) {
    Transfer& transfer = transfers_.emplace_back(*this, owner, url, std::move(completion));
    const std::string scheme = schemeOf(url);
    if (scheme == "file") {
        transfer.result = allowLocalFiles ? fetchLocalFile(url) : failure("a world from the web gets no local file");
    } else if (scheme != "http" && scheme != "https") {
        transfer.result = failure("only file, http and https URLs are fetched");
    }
    // A result set above is not reported from here; waking makes the caller's wait end, so that
    // the next work reports it soon.
    wake();
}

Fetched Fetcher::fetchLocalFile(const std::string& url) const {
    const std::optional<std::filesystem::path> path = localPathOf(url);
    if (!path) return failure("not a file of this machine");
    struct stat status {};
    if (stat(path->c_str(), &status) != 0 || access(path->c_str(), R_OK) != 0) return failure(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return failure("not a regular file");
    if (status.st_size > limits_.size) return failure(TOO_LARGE);
    // Names the file itself and carries no download, so nothing removes it afterwards.
    if (status.st_size > 0) return {*path, url, {}, nullptr};

    // Files under /proc claim to be empty, and some of them never end. They are taken at their word.
    const auto empty = std::make_shared<Download>(url);
    return empty->stream ? Fetched{empty->name, url, {}, empty} : failure(NO_TEMP_FILE);
}

// A result that was ready but not yet reported is overwritten too, so the owner's completions all
// see a failure, and see it before this returns.
void Fetcher::cancel(const void* owner) {
    for (Transfer& transfer : transfers_) {
        if (transfer.owner == owner) transfer.result = failure("cancelled");
    }
    completeWhere([&](const Transfer& transfer) { return transfer.owner == owner; });
}

// Results are collected before new transfers start, so that freed places are filled in the same
// call. Completions come last and so include transfers that could not be started.
void Fetcher::work() {
    int stillOpen = 0;
    curl_multi_perform(multi_, &stillOpen);
    collectResults();
    startWaitingTransfers();
    completeWhere([](const Transfer& transfer) { return transfer.result.has_value(); });
}

void Fetcher::startWaitingTransfers() {
    size_t open = 0;
    for (Transfer& transfer : transfers_) {
        if (transfer.result) continue;
        if (!transfer.easy) start(transfer);
        // With ten fetches, the first eight are opened; when the third ends, seven are counted and
        // the ninth starts. One that failed to start takes no place.
        if (transfer.easy && ++open == MAX_OPEN_TRANSFERS) return;
    }
}

// The library verifies certificates unless it is told not to.
void Fetcher::start(Transfer& transfer) {
    transfer.download = std::make_shared<Download>(transfer.url);
    if (transfer.download->stream) transfer.easy.reset(curl_easy_init());
    CURL* easy = transfer.easy.get();
    if (!easy) {
        transfer.result = failure(NO_TEMP_FILE);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, escapedForRequest(transfer.url).c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "pelorin");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, WEB_PROTOCOLS);
    // Redirects are held to the same protocols, so a server cannot send the fetch on to a local
    // file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, WEB_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // What libcurl does by default, said here since a world from the web must not get past it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops a transfer whose declared size is over the limit; the write callback deals with the
    // undeclared ones.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.size));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.silentSeconds);
    // Together with the limit of one byte per second below, this ends a stalled download, while a
    // slow one that keeps moving has no time limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.silentSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // closing does not wait for a name to be looked up
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(multi_, easy);
}

void Fetcher::collectResults() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
        const auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& candidate) {
            return candidate.easy.get() == message->easy_handle;
        });
        if (message->msg != CURLMSG_DONE || transfer == transfers_.end()) continue;
        // Needs the handle still open, for its status and final URL; the message does not survive
        // its removal either.
        transfer->result = transfer->outcome(message->data.result);
        transfer->close();
    }
}

// They leave the list first, so that a completion may fetch or cancel.
void Fetcher::completeWhere(const std::function<bool(const Transfer&)>& condition) {
    std::list<Transfer> finished;
    for (auto next = transfers_.begin(); next != transfers_.end();) {
        // The iterator steps on before the splice, which would carry it into the other list.
        const auto transfer = next++;
        if (condition(*transfer)) finished.splice(finished.end(), transfers_, transfer);
    }
    for (const Transfer& transfer : finished) transfer.completion(transfer.result.value_or(Fetched()));
}

void Fetcher::wait(std::span<const int> descriptors, int milliseconds) {
    std::vector<curl_waitfd> others;
    for (const int descriptor : descriptors) others.push_back({descriptor, CURL_WAIT_POLLIN, 0});
    curl_multi_poll(multi_, others.data(), others.size(), milliseconds, nullptr);
}

// A wake-up that comes before the poll has begun is not lost: that poll returns at once.
void Fetcher::wake() {
    curl_multi_wakeup(multi_);
}

}  // namespace pelorin

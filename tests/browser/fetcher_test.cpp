/*
 * Drives a Fetcher against servers on this machine and against file URLs, and checks the file,
 * final URL or error text that comes back. A fetch is only queued by its call; its callback runs
 * later from the work and wait loop in fetchNow, or from cancel, so a test that skips the loop
 * must bring about completion itself. The fixture's fetcher has tight limits that its own pages
 * are sized to break, while the certificate test builds a separate fetcher and server.
 */
#include "browser/fetcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/runtime/clock.h"
#include "support/http_server.h"
#include "support/scratch_file.h"

namespace pelorin::test {
namespace {

using testing::HasSubstr;

// Runs the fetcher until the fetch completes.
Fetched fetchNow(Fetcher& fetcher, const std::string& url, bool allowLocalFiles = true) {
    // Filled by the callback, which captures it by reference; an empty value means that the fetch
    // is still under way.
    std::optional<Fetched> result;
    fetcher.fetch(nullptr, url, allowLocalFiles, [&](const Fetched& fetched) { result = fetched; });
    const uint32_t start = millisecondCount();
    // The unsigned difference stays right even when the millisecond counter wraps. A fetch that
    // never completes ends the loop after 20 seconds.
    while (!result && millisecondCount() - start < 20000) {
        fetcher.work();
        fetcher.wait({}, 20);
    }
    // A timeout becomes an ordinary failed result, so the caller's own expectations report it with
    // this text.
    return result.value_or(Fetched{{}, {}, "never completed", nullptr});
}

class FetcherTest : public testing::Test {
protected:
    // Paths are registered as they appear in a request, with a space as %20 and the query
    // included.
    FetcherTest() {
        server_.serve("/dir/a%20b.wrl?x=1", {200, "#VRML V2.0 utf8\n", {}, 0});
        server_.serve("/moved.wrl", {302, {}, "/dir/target.WRZ", 0});
        server_.serve("/dir/target.WRZ", {200, "target", {}, 0});
        server_.serve("/to-file.wrl", {302, {}, "file:///etc/hostname", 0});
        server_.serve("/slow.wrl", {200, "late", {}, 2500});
        server_.serve("/large.wrl", {200, std::string(100, 'x'), {}, 0});
    }

    HttpServer server_;
    // The failure cases depend on these two limits: the 100 bytes of /large.wrl exceed the 64, and
    // the 2500 milliseconds of /slow.wrl outlast the 1. The other pages must stay within both.
    Fetcher fetcher_{FetchLimits{64, 1}};
};

TEST_F(FetcherTest, DeliversAFileWithTheExtensionOfTheURLsPath) {
    std::string file;
    {
        // The inner scope ends the life of this result, while the path copied from it remains for
        // the check that the file is gone.
        const Fetched fetched = fetchNow(fetcher_, server_.url("/dir/a b.wrl?x=1#view"));
        ASSERT_TRUE(fetched.succeeded()) << fetched.error;
        file = fetched.file;
        EXPECT_EQ(contentOf(file), "#VRML V2.0 utf8\n");
        EXPECT_EQ(std::filesystem::path(file).extension(), ".wrl");
        EXPECT_EQ(fetched.finalURL, server_.url("/dir/a%20b.wrl?x=1"));
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // with the last copy of the result
    // Exactly one request arrives, with the space encoded, the query kept and the fragment #view
    // left out.
    EXPECT_THAT(server_.requests(), testing::ElementsAre("/dir/a%20b.wrl?x=1"));
}

TEST_F(FetcherTest, FollowsARedirectAndTellsWhereItLed) {
    const Fetched fetched = fetchNow(fetcher_, server_.url("/moved.wrl"));
    ASSERT_TRUE(fetched.succeeded()) << fetched.error;
    EXPECT_EQ(contentOf(fetched.file), "target");
    EXPECT_EQ(fetched.finalURL, server_.url("/dir/target.WRZ"));
    EXPECT_EQ(std::filesystem::path(fetched.file).extension(), ".wrl");  // the name asked for
}

struct FailureCase {
    const char* what;
    const char* target;  // on the server, or a whole URL
    bool allowLocalFiles;
    const char* error;
};

class FetchFailureTest : public FetcherTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, FailsWithAReason) {
    const std::string target = GetParam().target;
    const std::string url = target.starts_with('/') ? server_.url(target) : target;
    const Fetched fetched = fetchNow(fetcher_, url, GetParam().allowLocalFiles);
    EXPECT_FALSE(fetched.succeeded());
    EXPECT_THAT(fetched.error, HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FetchFailureTest,
    testing::Values(FailureCase{"NotFound", "/missing.wrl", true, "the server answers 404"},
                    FailureCase{"RedirectToALocalFile", "/to-file.wrl", true, ""},
                    FailureCase{"SilentTooLong", "/slow.wrl", true, "imeout"},
                    FailureCase{"TooLarge", "/large.wrl", true, "too large"},
                    FailureCase{"OtherScheme", "ftp://127.0.0.1/a.wrl", true, "only file, http and https"},
                    FailureCase{"LocalFileForTheWeb", "file:///etc/hostname", false, "gets no local file"},
                    FailureCase{"Folder", "file:///tmp", true, "not a regular file"},
                    FailureCase{"Device", "file:///dev/zero", true, "not a regular file"},
                    FailureCase{"OtherMachine", "file://elsewhere/a.wrl", true, "not a file of this machine"},
                    FailureCase{"Missing", "file:///no/such/file.wrl", true, "No such file"}),
    [](const auto& test) { return test.param.what; });

TEST_F(FetcherTest, ACancelledFetchCompletesAtOnceAsAFailure) {
    std::optional<Fetched> result;
    // Only the address matters: it is the key by which cancel finds the fetch.
    int owner = 0;
    fetcher_.fetch(&owner, server_.url("/slow.wrl"), false, [&](const Fetched& fetched) { result = fetched; });
    fetcher_.work();
    fetcher_.cancel(&owner);
    // Nothing runs the fetcher after cancel, so the callback must have been called from within it.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "cancelled");
}

// A TLS server on the loopback address whose certificate signs itself, as openssl's own test server.
class SelfSignedServer {
public:
    SelfSignedServer() {
        const std::string key = (folder_.path() / "key.pem").string(),
                          certificate = (folder_.path() / "certificate.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                                 key + " -out " + certificate + " >/dev/null 2>&1";
        // On this early return ready_ stays false and server_ stays -1, so the destructor has
        // nothing to stop.
        if (std::system(make.c_str()) != 0) return;
        port_ = freePort();
        const std::string accept = "127.0.0.1:" + std::to_string(port_);
        server_ = fork();
        if (server_ == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                   certificate.c_str(), "-key", key.c_str(), nullptr);
            // Reached only when openssl cannot be started. Leaving by _exit keeps the child from
            // running the test program's exit handlers; the parent just finds that nobody listens.
            _exit(EXIT_FAILURE);
        }
        ready_ = waitUntilListening();
    }
    ~SelfSignedServer() {
        // The guard matters, since kill with -1 would signal every process that this user may
        // signal.
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        // Waiting reaps the child and means that it has ended before folder_, which holds its key
        // and certificate, is destroyed.
        waitpid(server_, nullptr, 0);
    }
    // A copy would stop the same process a second time.
    SelfSignedServer(const SelfSignedServer&) = delete;
    SelfSignedServer& operator=(const SelfSignedServer&) = delete;

    bool ready() const { return ready_; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }
    // Binding to port 0 lets the kernel choose an unused port, which getsockname then reads back.
    // The result is 0 if either call fails.
    static int freePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                           getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        close(probe);
        return bound ? ntohs(address.sin_port) : 0;
    }
    bool waitUntilListening() const {
        constexpr uint32_t PATIENCE = 10000;  // milliseconds
        for (const uint32_t start = millisecondCount(); millisecondCount() - start < PATIENCE; sleepMilliseconds(50)) {
            // Each attempt takes a new socket, because one whose connect failed cannot be relied
            // on for another try.
            const int probe = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(port_);
            const bool listening = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(probe);
            if (listening) return true;
        }
        return false;
    }

    ScratchFolder folder_;
    int port_ = 0;
    pid_t server_ = -1;
    bool ready_ = false;
};

TEST(Fetcher, RefusesAServerWhoseCertificateItCannotVerify) {
    SelfSignedServer server;
    // Tells a machine where openssl does not serve apart from a fetcher that accepts the
    // certificate.
    ASSERT_TRUE(server.ready()) << "openssl could not serve on the loopback address";
    Fetcher fetcher{FetchLimits{64, 5}};
    const Fetched fetched = fetchNow(fetcher, server.url("/a.wrl"), false);
    EXPECT_FALSE(fetched.succeeded());
    EXPECT_THAT(fetched.error, HasSubstr("certificate"));
}

}  // namespace
}  // namespace pelorin::test

#include "browser/fetcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/clock.h"
#include "support/http_server.h"

namespace pelorin::test {
namespace {

using testing::HasSubstr;

// Runs the fetcher until the fetch completes.
Fetched fetchNow(Fetcher& fetcher, const std::string& url, bool allowLocalFiles = true) {
    std::optional<Fetched> result;
    fetcher.fetch(nullptr, url, allowLocalFiles, [&](const Fetched& fetched) { result = fetched; });
    const uint32_t start = millisecondCount();
    while (!result && millisecondCount() - start < 20000) {
        fetcher.work();
        fetcher.wait({}, 20);
    }
    return result.value_or(Fetched{{}, {}, "never completed", nullptr});
}

std::string contentOf(const std::string& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

class FetcherTest : public testing::Test {
protected:
    FetcherTest() {
        server_.serve("/dir/a%20b.wrl?x=1", {200, "#VRML V2.0 utf8\n", {}, 0});
        server_.serve("/moved.wrl", {302, {}, "/dir/target.WRZ", 0});
        server_.serve("/dir/target.WRZ", {200, "target", {}, 0});
        server_.serve("/to-file.wrl", {302, {}, "file:///etc/hostname", 0});
        server_.serve("/slow.wrl", {200, "late", {}, 2500});
        server_.serve("/large.wrl", {200, std::string(100, 'x'), {}, 0});
    }

    HttpServer server_;
    Fetcher fetcher_{FetchLimits{64, 1}};
};

TEST_F(FetcherTest, DeliversAFileWithTheExtensionOfTheURLsPath) {
    std::string file;
    {
        const Fetched fetched = fetchNow(fetcher_, server_.url("/dir/a b.wrl?x=1#view"));
        ASSERT_TRUE(fetched.succeeded()) << fetched.error;
        file = fetched.file;
        EXPECT_EQ(contentOf(file), "#VRML V2.0 utf8\n");
        EXPECT_EQ(std::filesystem::path(file).extension(), ".wrl");
        EXPECT_EQ(fetched.finalURL, server_.url("/dir/a%20b.wrl?x=1"));
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // with the last copy of the result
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
    int owner = 0;
    fetcher_.fetch(&owner, server_.url("/slow.wrl"), false, [&](const Fetched& fetched) { result = fetched; });
    fetcher_.work();
    fetcher_.cancel(&owner);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "cancelled");
}

}  // namespace
}  // namespace pelorin::test

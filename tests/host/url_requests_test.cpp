#include "vrml2/url_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/browser_calls.h"
#include "host/temp_copy.h"
#include "host/url_request_table.h"
#include "support/captured_output.h"
#include "support/scratch_file.h"

namespace pelorin::test {
namespace {

using testing::MatchesRegex;

// A browser that only counts what it is asked for, with a temporary folder whose path has capitals and a space.
class URLRequestTest : public testing::Test {
protected:
    URLRequestTest() {
        std::filesystem::create_directory(root_ / "Temp Dir");
        // Set before a test makes its first copy, so that the copies land where copies() counts
        // them.
        setenv("TMPDIR", (root_ / "Temp Dir").c_str(), 1);

        browser_.size = sizeof browser_;
        // The browser's table holds plain C function pointers, so this lambda can capture nothing;
        // what it records and obeys has to be static.
        browser_.getURLNotify = [](NPP, const char* url, const char*, void*) {
            asked.emplace_back(url);
            return refuse ? NPERR_GENERIC_ERROR : NPERR_NO_ERROR;
        };
        hostFunctions = &browser_;
        takeCurrentInstanceFrom(instance_);
        // Static members outlive a test, so each one starts by clearing what the last one left.
        asked.clear();
        refuse = false;
    }
    ~URLRequestTest() override { hostFunctions = nullptr; }

    std::string fixture(const std::string& name, const std::string& content = "bytes") const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(root_ / name, std::ios::binary) << content;
        return (root_ / name).string();
    }

    // The files that copies have left.
    size_t copies() const {
        size_t count = 0;
        // Goes into subfolders, because each copy lies in a folder of its own; folders themselves
        // are not counted.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_ / "Temp Dir")) {
            count += entry.is_regular_file();
        }
        return count;
    }

    static inline std::vector<std::string> asked;
    static inline bool refuse = false;
    NPInstance handle_;
    std::atomic<NPP> instance_ = &handle_;
    NPNetscapeFuncs browser_{};
    ScratchFolder scratch_{"URL Requests"};
    const std::filesystem::path root_ = scratch_.path();
    // Declared last and so destroyed first, while the scratch folder and the instance still exist.
    URLRequestTable table_;
};

// Backslashes become slashes before the URL is stored and sent, so both spellings share one
// request. Completion does not convert: it matches only the URL as the browser was given it.
TEST_F(URLRequestTest, AsksTheBrowserOnceForEachURLHoweverItsSlashesRun) {
    EXPECT_EQ(table_.requestURL("http://host/a\\b.wrl"), "WAIT");
    EXPECT_EQ(table_.requestURL("http://host/a/b.wrl"), "WAIT");
    EXPECT_THAT(asked, testing::ElementsAre("http://host/a/b.wrl"));

    EXPECT_FALSE(table_.completeURLRequest(&handle_, "http://host/a\\b.wrl", fixture("b.wrl").c_str()));
    EXPECT_TRUE(table_.completeURLRequest(&handle_, "http://host/a/b.wrl", fixture("b.wrl").c_str()));
    const std::string copy = table_.requestURL("http://host/a\\b.wrl");
    EXPECT_TRUE(std::filesystem::is_regular_file(copy));
    EXPECT_EQ(asked.size(), 1u);
}

struct CopyNameCase {
    const char* delivered;
    const char* pattern;  // of the copy's own name
};

class CopyNameTest : public URLRequestTest, public testing::WithParamInterface<CopyNameCase> {};

// The source's extension is cut to three characters before other signs are dropped: "w-r;l"
// becomes "w-r" and then "wr", where dropping first would have given "wrl". Without a dot in the
// source name the copy has none either.
TEST_P(CopyNameTest, KeepsUpToThreeLettersOrDigitsOfTheExtensionInLowerCase) {
    const std::string source = fixture(GetParam().delivered, "content");
    const TempCopy copy = makeTempCopy(source.c_str());
    const std::filesystem::path name = copy.name();
    EXPECT_THAT(name.filename().string(), MatchesRegex(GetParam().pattern));
    // Its own folder, inside the temporary one.
    EXPECT_EQ(name.parent_path().parent_path(), root_ / "Temp Dir");
    std::string content;
    std::getline(std::ifstream(name), content);
    EXPECT_EQ(content, "content");
    // The first copy still exists here, so a second copy of the same source must get another path.
    EXPECT_NE(makeTempCopy(source.c_str()).name(), copy.name());
}

INSTANTIATE_TEST_SUITE_P(Names, CopyNameTest,
                         testing::Values(CopyNameCase{"Picture.JPEG", "[a-z0-9]+\\.jpe"},
                                         CopyNameCase{"world.wrl", "[a-z0-9]+\\.wrl"},
                                         CopyNameCase{"odd name.w-r;l", "[a-z0-9]+\\.wr"},
                                         CopyNameCase{"no extension", "[a-z0-9]+"},
                                         CopyNameCase{"dots.in.folder", "[a-z0-9]+\\.fol"}));

TEST_F(URLRequestTest, AnswersWithTheCopyOrWithErrorWhenNoCopyCouldBeMade) {
    table_.requestURL("http://host/picture.jpeg");
    table_.completeURLRequest(&handle_, "http://host/picture.jpeg", fixture("picture.jpeg").c_str());
    EXPECT_THAT(table_.requestURL("http://host/picture.jpeg"), testing::EndsWith(".jpe"));

    table_.requestURL("http://host/gone.wrl");
    // The file to copy does not exist. The request is settled all the same, as a failure, and does
    // not stay at WAIT.
    const std::string errors =
        errorsOf([&] { table_.completeURLRequest(&handle_, "http://host/gone.wrl", (root_ / "missing.wrl").c_str()); });
    EXPECT_EQ(errors, "file copy error\nfile read error\n");
    EXPECT_EQ(table_.requestURL("http://host/gone.wrl"), "ERROR");

    table_.requestURL("http://host/empty.wrl");
    table_.completeURLRequest(&handle_, "http://host/empty.wrl", nullptr);
    EXPECT_EQ(table_.requestURL("http://host/empty.wrl"), "ERROR");
    // Only the picture left a file; neither failure leaves one behind.
    EXPECT_EQ(copies(), 1u);
}

// A failed request stays in the table and keeps answering ERROR without asking the browser again.
// Failing it twice changes nothing.
TEST_F(URLRequestTest, AFailureHoldsUntilTheRequestIsDropped) {
    table_.requestURL("http://host/a.wrl");
    table_.failURLRequest("http://host/a.wrl");
    table_.failURLRequest("http://host/a.wrl");
    for (int times = 0; times < 3; ++times) EXPECT_EQ(table_.requestURL("http://host/a.wrl"), "ERROR");
    EXPECT_EQ(asked.size(), 1u);

    // When the browser refuses outright, the first answer is already ERROR, with no WAIT before
    // it.
    refuse = true;
    const std::string output = outputOf([&] { EXPECT_EQ(table_.requestURL("http://host/refused.wrl"), "ERROR"); });
    EXPECT_EQ(output, "NPN_GetURL ERROR\n");
}

// A stream is a request's only while the request waits for it, and only from the instance that asked.
TEST_F(URLRequestTest, AStreamForARequestNoLongerPendingIsNotSwallowed) {
    table_.requestURL("http://host/a.wrl");
    NPInstance other;
    // A stream for another instance is turned down and leaves the request pending, so the right
    // instance can still complete it on the next line.
    EXPECT_FALSE(table_.completeURLRequest(&other, "http://host/a.wrl", fixture("a.wrl").c_str()));
    EXPECT_TRUE(table_.completeURLRequest(&handle_, "http://host/a.wrl", fixture("a.wrl").c_str()));
    // The request was settled by the call before, so this stream is not taken and no second copy
    // is made.
    EXPECT_FALSE(table_.completeURLRequest(&handle_, "http://host/a.wrl", fixture("a.wrl").c_str()));
    EXPECT_FALSE(table_.completeURLRequest(&handle_, "http://host/never.wrl", fixture("a.wrl").c_str()));
    EXPECT_EQ(copies(), 1u);
}

// Only answered requests age. The fourth pass removes the entry together with its file, so the
// next request asks the browser again: a, pending and a once more make three.
TEST_F(URLRequestTest, AnAnsweredRequestSurvivesThreeAgeingPassesAndGoesWithItsCopyAtTheFourth) {
    table_.requestURL("http://host/a.wrl");
    table_.requestURL("http://host/pending.wrl");
    table_.completeURLRequest(&handle_, "http://host/a.wrl", fixture("a.wrl").c_str());
    for (int pass = 0; pass < 3; ++pass) table_.purgeURLRequests(false);
    EXPECT_EQ(copies(), 1u);
    table_.purgeURLRequests(false);
    EXPECT_EQ(copies(), 0u);
    EXPECT_EQ(table_.requestURL("http://host/a.wrl"), "WAIT");  // asked for anew
    EXPECT_EQ(asked.size(), 3u);

    // Requests still waiting outlast any number of ageing passes here, since dropping them would
    // lose track of a stream yet to come.
    for (int pass = 0; pass < 10; ++pass) table_.purgeURLRequests(false);
    EXPECT_EQ(table_.requestURL("http://host/pending.wrl"), "WAIT");
    EXPECT_EQ(asked.size(), 3u);
    // With true, waiting requests go as well, so the URL is asked for a fourth time.
    table_.purgeURLRequests(true);
    table_.requestURL("http://host/pending.wrl");
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(URLRequestTest, WithoutAnInstanceNothingIsAskedAndNothingKept) {
    std::atomic<NPP> none = nullptr;
    takeCurrentInstanceFrom(none);
    // WAIT is the answer although nothing was stored. A stored entry would keep the later request,
    // made with an instance, from reaching the browser.
    EXPECT_EQ(table_.requestURL("http://host/a.wrl"), "WAIT");
    EXPECT_TRUE(asked.empty());
    takeCurrentInstanceFrom(instance_);
    EXPECT_EQ(table_.requestURL("http://host/a.wrl"), "WAIT");
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace pelorin::test

/*
 * Checks the string rules by which URLs are resolved, escaped, split and turned into local paths
 * and back. The resolving cases form a table that one parameterised test walks through, and the
 * other tests state their cases directly. Resolving leaves spaces and stray percent signs as they
 * were written; escaping them is a separate step, checked on its own.
 */
#include "browser/url.h"

#include <gtest/gtest.h>

namespace pelorin::test {
namespace {

struct Resolving {
    const char *base, *reference, *expected;
};

class ResolveTest : public testing::TestWithParam<Resolving> {};

// A relative reference takes over the base's path only up to the last slash: with "w.wrl?x=1#top"
// both the query and the fragment go. The reference keeps its own query but loses its fragment.
TEST_P(ResolveTest, ResolvesAgainstTheWorldAsABrowserWould) {
    EXPECT_EQ(resolveURL(GetParam().base, GetParam().reference), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(References, ResolveTest,
                         testing::Values(Resolving{"http://h/dir/w.wrl", "a.wrl", "http://h/dir/a.wrl"},
                                         Resolving{"http://h/dir/w.wrl?x=1#top", "sub/a b.wrl",
                                                   "http://h/dir/sub/a b.wrl"},
                                         Resolving{"http://h/dir/w.wrl", "/a.wrl", "http://h/a.wrl"},
                                         Resolving{"http://h/dir/w.wrl", "//o/a.wrl", "http://o/a.wrl"},
                                         Resolving{"http://h/dir/w.wrl", "https://o/a.wrl", "https://o/a.wrl"},
                                         Resolving{"http://h/dir/w.wrl", "a.wrl?q=1#part", "http://h/dir/a.wrl?q=1"},
                                         Resolving{"http://h", "a.wrl", "http://h/a.wrl"},
                                         Resolving{"file:///w/dir/w.wrl", "tex/100%.jpg", "file:///w/dir/tex/100%.jpg"},
                                         Resolving{"file:///w/dir/w.wrl", "http://o/a.wrl", "http://o/a.wrl"}));

TEST(URLTest, EscapesOnlyWhatARequestCannotCarry) {
    // In "%zz" the percent sign begins no valid escape and becomes "%25", while "%41" passes
    // unchanged.
    EXPECT_EQ(escapedForRequest("http://h/a b^c%zz%41.wrl?q=a b|c#frag"), "http://h/a%20b%5Ec%25zz%41.wrl?q=a%20b%7Cc");
    EXPECT_EQ(escapedForRequest("https://h:8080/plain/path.wrl"), "https://h:8080/plain/path.wrl");
}

TEST(URLTest, TakesTheExtensionFromThePathAlone) {
    EXPECT_EQ(extensionOf("http://h/a%20b.JPG?x=1.gif#y.png"), "JPG");
    EXPECT_EQ(extensionOf("http://h/archive.tar.gz"), "gz");
    EXPECT_EQ(extensionOf("http://h/dir.d/file"), "");
    EXPECT_EQ(extensionOf("http://h.example.org"), "");
}

TEST(URLTest, FindsLocalFilesOfThisMachineOnly) {
    EXPECT_EQ(localPathOf("file:///tmp/a%20b%23.wrl"), std::filesystem::path("/tmp/a b#.wrl"));
    // Paths are compared as written, so the result must already be free of "..".
    EXPECT_EQ(localPathOf("file://localhost/x/../y.wrl"), std::filesystem::path("/y.wrl"));
    EXPECT_EQ(localPathOf("FILE:/x.wrl"), std::filesystem::path("/x.wrl"));
    EXPECT_EQ(localPathOf("file://elsewhere/x.wrl"), std::nullopt);
    EXPECT_EQ(localPathOf("http://h/x.wrl"), std::nullopt);
    // A decoded zero byte would cut the path short in calls that take C strings.
    EXPECT_EQ(localPathOf("file:///a%00b.wrl"), std::nullopt);
    EXPECT_EQ(localPathOf("file:relative.wrl"), std::nullopt);
}

TEST(URLTest, TurnsPathsIntoFileURLsThatKeepTheirOddCharacters) {
    EXPECT_EQ(urlOfArgument("http://h/w.wrl"), "http://h/w.wrl");
    // Left bare, '#', '?' and '%' would be read as URL syntax; the space is kept.
    EXPECT_EQ(urlOfArgument("/no/such/a b#c?%.wrl"), "file:///no/such/a b%23c%3F%25.wrl");
    const std::string relative = urlOfArgument("w^x.wrl");
    EXPECT_EQ(relative, "file://" + (std::filesystem::canonical(".") / "w^x.wrl").string());
    EXPECT_EQ(localPathOf(urlOfArgument("/tmp/a b#c?%.wrl")), std::filesystem::path("/tmp/a b#c?%.wrl"));
}

}  // namespace
}  // namespace pelorin::test

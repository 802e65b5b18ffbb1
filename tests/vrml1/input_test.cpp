/*
 * Checks how V1Input turns characters into values: the header, numbers, strings, identifiers and
 * line counts. Most tests build a V1Text, which puts the text in a scratch file and opens an input
 * on it, then call the reading methods directly without a V1Reader. The input keeps its position
 * between calls, so in tests with several reads the order of the calls is part of what is checked.
 */
#include <cmath>
#include <optional>

#include "fixtures.h"

namespace pelorin::test {
namespace {

// A case with nullopt expects read() to return false; what it left in value then does not count.
// Characters after the value are not looked at, so "1,5" can pass as 1.
template <class Value>
void expectReads(std::initializer_list<std::pair<std::string, std::optional<Value>>> cases) {
    for (const auto& [text, expected] : cases) {
        V1Text source(V1_HEADER + text);
        Value value{};
        EXPECT_EQ(source.in.read(value) ? std::optional(value) : std::nullopt, expected) << text;
    }
}

TEST(V1Input, AcceptsOnlyTheExactHeader) {
    for (const char* text : {"#VRML V1.0 ascii", "#VRML V1.0 ascii\n", "#VRML V1.0 ascii\r\n"}) {
        EXPECT_EQ(V1Text(text).in.getVersion(), 1) << text;
    }
    // One blank after the header, or a line end before it, is enough to refuse the file.
    const std::string refused[] = {"", "#VRML V1.0 ascii \n", "#VRML V2.0 utf8\n", "\n" + V1_HEADER,
                                   repeated("#", 9999)};
    for (const std::string& text : refused) {
        V1Text source(text);
        char c = 0;
        // get() fails first, so read() is called as well, and still the message is posted once. It
        // falls inside errorsOf() although the input was built before, so the header is checked at
        // the first read.
        EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(source.in.get(c) || source.in.read(c)); }),
                  readError("File does not have a valid header string", 1));
    }
}

TEST(V1Input, ReadsIntegers) {
    // A leading 0 means octal, so "019" stops before the 9 and gives 1. Values out of range go to
    // the nearest limit, but a number of 1000 digits is refused.
    expectReads<int32_t>({{"0x1F", 31},
                          {"017", 15},
                          {"019", 1},
                          {" # note\n-12,", -12},
                          {"+0", 0},
                          {"99999999999999999999", INT32_MAX},
                          {"-0xFFFFFFFF", INT32_MIN},
                          {"0x", std::nullopt},
                          {"+-1", std::nullopt},
                          {repeated("1", 1000), std::nullopt}});
    expectReads<uint32_t>({{"0xFFFFFFFF", UINT32_MAX}, {"-12", std::nullopt}});
    // Short integers are refused when out of range; 65537 must not wrap round to 1.
    expectReads<int16_t>({{"-32768", -32768}, {"65537", std::nullopt}});
}

TEST(V1Input, ReadsReals) {
    // Exponents out of range give 0 or infinity and are no failure, while an exponent without
    // digits is one.
    expectReads<float>({{"1.", 1},
                        {"+.5", 0.5f},
                        {"-3e+2", -300},
                        {"2E-1", 0.2f},
                        {"1,5", 1},
                        {"1e-999", 0},
                        {"-1e999", -INFINITY},
                        {".", std::nullopt},
                        {"1e", std::nullopt},
                        {"nan", std::nullopt},
                        {"0." + repeated("1", 1000), std::nullopt}});
}

TEST(V1Input, ReadsStrings) {
    // A backslash is dropped only before a quote. An unquoted word runs up to white space, brace
    // included, and a string without its closing quote ends with the file.
    expectReads<V1String>({{R"("a\"b" c)", "a\"b"},
                           {R"("a\b # c")", "a\\b # c"},
                           {"word} next", "word}"},
                           {"\"cut off\r\n\xff", "cut off\r\n\xff"},
                           {'"' + repeated("x", 200'000) + '"', repeated("x", 200'000)},
                           {" ", std::nullopt}});
}

TEST(V1Input, ReadsIdentifiersAndInternsThem) {
    V1Text source(V1_HEADER + "a_1 a_1-" + repeated("n", 300) + " 9lives");
    V1Input& in = source.in;
    const V1Name first = in.readIdentifier();
    EXPECT_EQ(first.text(), "a_1");
    EXPECT_EQ(in.readIdentifier(), first);
    EXPECT_EQ(V1Name(source.registries.names, " a_1\t"), first);
    EXPECT_TRUE(in.accept('-'));
    // Of the 300 letters 255 are kept and the other 45 are dropped; otherwise the next call would
    // return them. It finds "9lives" instead, which is no identifier because it starts with a
    // digit.
    EXPECT_EQ(in.readIdentifier().text(), repeated("n", 255));
    EXPECT_TRUE(in.readIdentifier().isEmpty());
}

TEST(V1Input, TakesBackAWordThatStraddlesARefill) {
    for (size_t before = 0; before < 8; ++before) {
        // The word starts this many characters before the end of the second block of
        // V1_INPUT_READ_SIZE. With 3, "rad" lies in one block and "ius" in the next; with 0 and 6
        // the border touches an end of the word.
        const size_t padding = 2 * V1Input::V1_INPUT_READ_SIZE - V1_HEADER.size() - before;
        V1Text source(V1_HEADER + std::string(padding, ' ') + "radius 12.5");
        source.in.putBack(source.in.readIdentifier().text());
        float value = 0;
        EXPECT_EQ(source.in.readIdentifier().text(), "radius");
        EXPECT_TRUE(source.in.read(value));
        EXPECT_EQ(value, 12.5f);
    }
}

TEST(V1Input, CountsEachKindOfLineEndOnce) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        V1Text source(joined({"#VRML V1.0 ascii", end, "# note", end, end, "\"a", end, "b\"", end, "# cut off"}));
        V1String text;
        EXPECT_TRUE(source.in.read(text));
        EXPECT_EQ(errorsOf([&] { source.in.skipWhiteSpace(); }), readError("EOF reached before end of comment", 6));
    }
}

}  // namespace
}  // namespace pelorin::test

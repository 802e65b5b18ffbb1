/*
 * Checks the lowest layer of reading: cutting text into tokens, accepting the file header, reading
 * numbers and names, and unpacking gzip data. VRInput reads from a file, so the texts are written
 * to scratch files first. A successful read takes the current token and moves on, which lets one
 * input serve a row of reads whose order must match the text.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/runtime/files.h"
#include "support/captured_output.h"
#include "text_input.h"
#include "vrml2/gunzip.h"

namespace pelorin::test {
namespace {

using namespace std::string_literals;

std::string tokensOf(std::string_view text) {
    std::string joined;
    // The bar after each token shows where it ends, even if it is empty.
    for (TextInput input(text); input.hasToken(); input.next()) joined.append(input.token()).append("|");
    return joined;
}

TEST(VRInput, CutsTextIntoTokens) {
    const std::string longWord(200000, 'x');
    // Quoted strings keep their quotes and escapes but lose line breaks. Control and non-ASCII
    // bytes vanish without splitting a word. The text with a zero byte needs the s suffix, or it
    // would end there.
    const std::pair<std::string, std::string> cases[] = {
        {"Group{children[a,b]}", "Group|{|children|[|a|b|]|}|"},
        {"a#b c\r\nd\te", "a|d|e|"},
        {R"(x"a \" #[b]"y)", R"(x|"a \" #[b]"|y|)"},
        {"\"ab\n\ncd\" e", "\"abcd\"|e|"},
        {"\"cut off", "\"cut off|"},
        {"a\xC3\xA9\x01z", "az|"},
        {"a\0b c\nd"s, "ab|c|d|"},
        {longWord + " b", longWord + "|b|"},
        {gzipped("packed text"), "packed|text|"},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(tokensOf(text), tokens);
}

TEST(VRInput, ChecksTheHeader) {
    // Empty lines may come before the header and more text may follow it on its line, but a
    // leading space is refused.
    const std::pair<const char*, bool> cases[] = {
        {"#VRML V2.0 utf8 and more\nfirst", true}, {"\n\r\n#VRML V2.0 utf8\nfirst", true},
        {" #VRML V2.0 utf8\nfirst", false},        {"#VRML V2.0 utf-8\nfirst", false},
        {"#VRML V1.0 ascii\nfirst", false},        {"", false},
    };
    for (const auto& [text, accepted] : cases) {
        VRInput input(ScratchFile(text).name());
        EXPECT_EQ(input.checkHeader(), accepted) << text;
        EXPECT_EQ(input.token(), accepted ? "first" : "") << text;
    }
}

TEST(VRInput, ReadsNumbersAsTheCLibraryDoes) {
    // The prefix sets the base, so 010 is 8, and integers out of range stop at the nearest limit.
    // The first seven tokens are read as integers, the other five as floats.
    TextInput input("0x1F -12 010 -010 +7 99999999999999999999 -3000000000  +1.5 .5e1 0x10 1e999 2.");
    for (const VRInt expected : {31, -12, 8, -8, 7, INT32_MAX, INT32_MIN}) {
        VRInt value = 0;
        EXPECT_TRUE(input.readInt(value));
        EXPECT_EQ(value, expected);
    }
    for (const VRFloat expected : {1.5f, 5.f, 16.f, INFINITY, 2.f}) {
        VRFloat value = 0;
        EXPECT_TRUE(input.readFloat(value));
        EXPECT_EQ(value, expected);
    }
}

TEST(VRInput, ReadsNumbersAlikeInALocaleWithADecimalComma) {
    // Must be set before setlocale, which looks there for the locale's data.
    setenv("LOCPATH", TEST_LOCALE_FOLDER, 1);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE"));
    TextInput input("+1.5 2.5");
    VRFloat real = 0;
    VRTime time = 0;
    EXPECT_TRUE(input.readFloat(real) && input.readTime(time));
    EXPECT_EQ(real + time, 4);
    // The locale holds for the whole process, so later tests need it put back.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(VRInput, ReportsAndSkipsBadValues) {
    TextInput input("#one\n\n\n1.2.3 12ab\ntrue 2 soon");
    VRFloat real = 7;
    VRInt whole = 7;
    VRBool flag = true;
    VRTime time = 7;
    VRName name;
    const std::string errors = errorsOf([&] {
        // The chain goes on just as long as reads fail, so all seven run in this order. The last
        // two find no data, and the float read among them reports nothing.
        EXPECT_FALSE(input.readFloat(real) || input.readInt(whole) || input.readBool(flag) || input.readBool(flag) ||
                     input.readTime(time) || input.readFloat(real) || input.readName(name));
    });
    EXPECT_EQ(errors,
              "2 Illegal value for VRFloat: 1.2.3 1.2.3 12ab\n"
              "2 Illegal value for VRInt: 12ab\n"
              "3 Illegal value for VRBool: true (must be TRUE or FALSE)\n"
              "3 Illegal value for VRBool: 2 (must be 0 or 1)\n"
              "3 Illegal value for VRTime: soon\n"
              "No data for VRName\n");
    EXPECT_TRUE(real == 7 && whole == 7 && flag && time == 7);
}

TEST(VRInput, ReadsACopyOfItsOwnInMemory) {
    const IString last = makeTempFileName();
    ASSERT_TRUE(last.starts_with("bkf") && last.ends_with(".wrl"));
    // Drops the prefix, and stoi stops at the dot. The two inputs below take the next two numbers,
    // so nothing else may ask for a name in between.
    const int number = std::stoi(last.substr(3));
    const auto copy = [&](int n) { return readWholeFile("bkf" + std::to_string(number + n) + ".wrl"); };

    const ScratchFile file("#VRML V2.0 utf8\nBox");
    {
        const VRInput world(file.name()), externProto(file.name());
        EXPECT_TRUE(copy(1) && copy(2));
    }
    // The copies go when their inputs are destroyed.
    EXPECT_FALSE(copy(1) || copy(2));
}

TEST(Gunzip, LeavesNoCopyOfAFileThatIsMissingOrCutShort) {
    const std::string packed = gzipped(repeated("some text ", 1000));
    // A gzip file ends in 8 bytes of checksum and length. Losing 1 or 8 bytes leaves the packed
    // data whole, yet it must still be refused; losing 20 cuts into the data.
    for (const size_t lost : {1, 8, 20}) {
        const ScratchFile file(packed.substr(0, packed.size() - lost));
        EXPECT_THAT(errorsOf([&] { EXPECT_EQ(gunzipToMemoryFile(file.name(), "copy"), 1); }),
                    testing::HasSubstr("unexpected end of file"));
        EXPECT_FALSE(readWholeFile("copy"));
    }
    EXPECT_EQ(errorsOf([] { EXPECT_EQ(gunzipToMemoryFile("/none", "copy"), 1); }), "GZ: can't gzopen /none\n");
}

TEST(Gunzip, WritesToDisk) {
    const ScratchFile packed(gzipped("ab")), copy("");
    EXPECT_EQ(gunzipToDiskFile(packed.name(), copy.name()), 0);
    EXPECT_EQ(readWholeFile(copy.name()), (std::vector<uint8_t>{'a', 'b'}));
}

}  // namespace
}  // namespace pelorin::test

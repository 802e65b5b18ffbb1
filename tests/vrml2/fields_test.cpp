/*
 * Checks the field types by themselves, without loading a world: how they are made by type name,
 * read, copied and dumped, and how lists and images hold their data. Text goes in through a
 * TextInput, and the token left after a read shows where the read stopped. Tests that make fields
 * by name call startSceneModel first.
 */
#include <gmock/gmock.h>

#include "support/captured_output.h"
#include "support/worlds.h"
#include "text_input.h"
#include "vrml2/field_types.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;

TEST(Fields, AreMadeByNameReadCopiedAndDumped) {
    // A list of numbers is dumped as its entry count, the numbers per entry and then the rows.
    // Four rotations give 4 and 4, with a row of 12 numbers and one of 4.
    const struct {
        const char *type, *text, *dump;
    } cases[] = {
        {"SFBool", "1", " TRUE\n"},
        {"SFColor", "1 0.5 0", "\t1 0.5 0\n"},
        {"SFFloat", "3.14159265", "\t3.14159\n"},
        {"SFInt32", "0x10", "\t16\n"},
        {"SFRotation", "0 1 0 2", "\t0 1 0 2\n"},
        {"SFString", "\"a b\"", "\t\"a b\"\n"},
        {"SFTime", "2.5", "\t2.5\n"},
        {"SFVec2f", "1 2", "\t1 2\n"},
        {"SFVec3f", "1, 2, 3", "\t1 2 3\n"},
        {"MFColor", "1 0 0", " [\n1\n3\n\t1, 0, 0, \n]\n"},
        {"MFFloat", "[]", " [\n0\n1\n]\n"},
        {"MFInt32", "[0 1 2 -1 2 3]", " [\n6\n1\n\t0, 1, 2, -1, \n\t2, 3, \n]\n"},
        {"MFRotation", "[1 1 1 1, 2 2 2 2, 3 3 3 3, 4 4 4 4]",
         " [\n4\n4\n\t1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, \n\t4, 4, 4, 4, \n]\n"},
        {"MFString", "[\"a\" \"b\"]", " [\n\t\"a\"\n\t\"b\"\n]\n"},
        {"MFTime", "[1 2]", " [\n2\n1\n\t1, 2, \n]\n"},
        {"MFVec2f", "[1 2]", " [\n1\n2\n\t1, 2, \n]\n"},
        {"MFVec3f", "[1 2 3]", " [\n1\n3\n\t1, 2, 3, \n]\n"},
    };
    startSceneModel();
    for (const auto& [type, text, dump] : cases) {
        const auto field = createField(type), copy = createField(type);
        TextInput input(std::string(text) + " next");
        EXPECT_TRUE(field->read(input)) << type;
        EXPECT_EQ(input.token(), "next") << type;
        copy->assign(*field);
        // Assigning a field of another type must change nothing, or the dump below would differ.
        copy->assign(VRSFImage());
        EXPECT_EQ(outputOf([&] { copy->write(0); }), dump) << type;
    }
}

TEST(Fields, TypeNamesAreExactAndRegisteredOnce) {
    startSceneModel();
    EXPECT_EQ(errorsOf([] { EXPECT_FALSE(createField("SFVec3F")); }),
              "The field type 'SFVec3F' requested is not valid\n");
    EXPECT_THAT(errorsOf([] { registerFieldType({"SFTime", nullptr}); }), testing::HasSubstr("registered, 'SFTime'"));
    // The refused second registration had no maker, so this also shows that the first one still
    // serves.
    EXPECT_EQ(fieldCast<VRSFTime>(createField("SFTime").get())->value, -1);
    EXPECT_EQ(fieldCast<VRSFColor>(createField("SFVec3f").get()), nullptr);
}

TEST(Fields, KeepWhatWasReadBeforeABadValue) {
    // A bad number ends its value but keeps the parts before it, so the vector becomes 1 2 0. In
    // the list, y leaves 4 0 0 as the last entry, and the rest is skipped through the bracket.
    TextInput input("1 2 x  [1 2 3, 4 y 6, 7 8 9] next");
    VRSFVec3f single;
    VRMFVec3f list;
    EXPECT_FALSE(single.read(input));
    EXPECT_FALSE(list.read(input));
    EXPECT_EQ(single.value, (Float3{1, 2, 0}));
    EXPECT_THAT(list.values(), ElementsAre(Float3{1, 2, 3}, Float3{4, 0, 0}));
    EXPECT_EQ(input.token(), "next");
}

TEST(ListFields, GrowByTheirSteps) {
    TextInput input("[" + repeated("1 ", 63) + "] 1 1");
    VRMFInt32 list, hundred, copy;
    list.read(input);
    EXPECT_EQ(list.capacity(), 64);
    // Reading again appends. The 64th value fills the 64 places, and 64 more are added at once.
    list.read(input);
    EXPECT_EQ(list.capacity(), 128);

    hundred.setCount(100);
    copy.assign(hundred);
    EXPECT_EQ(copy.capacity(), 100);
    copy.read(input);
    // The step is added to the present capacity, not rounded: 100 + 64.
    EXPECT_EQ(copy.capacity(), 164);
    copy.assign(VRMFInt32());
    EXPECT_EQ(copy.capacity(), 0);
}

TEST(ImageField, ReadsPixelsAndRefusesFalseSizes) {
    const struct {
        const char* text;
        bool reads;
        std::vector<uint8_t> pixels;
    } cases[] = {
        {"2 1 3 0xFF0000 0x00FF00 }", true, {255, 0, 0, 0, 255, 0}},
        {"1 1 4 0xFF0000FF }", true, {255, 0, 0, 255}},
        {"1 1 2 0x1234 }", true, {0x12, 0x34}},
        {"3 1 1 7 bad }", true, {7, 7, 7}},
        {"0 0 0 }", true, {}},
        {"9 9 3 }", true, {}},
        {"1 1 2000000000 5 }", true, {}},
        {"-1 -1 1 }", false, {}},
        {"65536 65536 4 }", false, {}},
        {"20000 20000 4 1 2 3 }", false, {}},
    };
    // After a bad pixel the last good one is repeated, so 7 fills three places. -1 times -1 is
    // positive and 65536 * 65536 * 4 is 0 in 32 bits, so the product alone cannot reveal a false
    // size.
    for (const auto& [text, reads, pixels] : cases) {
        TextInput input(text);
        VRSFImage image;
        EXPECT_EQ(image.read(input), reads) << text;
        EXPECT_EQ(image.pixels, pixels) << text;
        EXPECT_EQ(input.token(), "}") << text;
    }
}

}  // namespace
}  // namespace pelorin::test

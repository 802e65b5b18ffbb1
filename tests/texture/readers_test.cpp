#include <gmock/gmock.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "platform/runtime/temp_files.h"
#include "support/captured_output.h"
#include "support/scratch_file.h"
#include "texture/image_fixtures.h"
#include "texture/image_types.h"
#include "texture/readers/mmio_reader.h"
#include "texture/texture_file.h"

namespace pelorin::test {
namespace {

using testing::ElementsAreArray;
using testing::internal::CaptureStderr, testing::internal::GetCapturedStderr;
using testing::internal::CaptureStdout, testing::internal::GetCapturedStdout;

std::string sizeOf(const std::unique_ptr<GLTexture>& texture) {
    return texture ? std::to_string(texture->width()) + " x " + std::to_string(texture->height()) : "none";
}

// A request for a square of `limit` texels a side, and the size of picture that it gets.
struct SizeCase {
    int limit;
    FitMode mode;
    const char* expected;
};

void expectSizes(const std::string& file, const std::string& extension, std::span<const SizeCase> cases) {
    for (const SizeCase& c : cases) {
        EXPECT_EQ(sizeOf(readImage(file, extension, {"", c.limit, c.limit, c.mode})), c.expected) << c.limit;
    }
}

// Rows of digits, top row first, that are indices into COLOURS.
std::string differenceFromDigits(const std::unique_ptr<GLTexture>& texture, const std::vector<std::string>& rows) {
    return difference(
        texture.get(), [&](int x, int y) { return COLOURS[rows[y][x] - '0']; }, rows[0].size(), rows.size());
}

std::string smallJPEG() {
    return piped(ppmOf(colourful), "pnmtojpeg");
}

TEST(ImageTypes, TheExtensionChoosesTheReader) {
    const std::pair<ImageFileType, std::vector<std::string>> cases[] = {
        {IMAGE_GBM, {"a.tar.gif", "a.tiff", "a.pseg"}},
        {IMAGE_JPEG, {"a.jff", "a.jtf", "Dir.gif/WALL.JPG"}},
        {IMAGE_PICT, {"a.pct", "a.pict"}},
        {IMAGE_UNKNOWN, {"gif", "a.gi", "a.gifs", "a.", "a.gif/b", ""}},
    };
    for (const auto& [type, names] : cases) {
        for (const std::string& name : names) EXPECT_EQ(imageFileType(name, true), type) << name;
    }
}

TEST(ImageTypes, AnIdentifiedImageTeachesItsExtension) {
    const ScratchFile image(piped(ppmOf(colourful), "pnmtopng"), "odd"), text("some text", "txt");
    EXPECT_FALSE(TextureFile().load(image.name()));
    EXPECT_EQ(imageFileType(text.name(), false), IMAGE_UNKNOWN);
    EXPECT_EQ(imageFileType(image.name(), false), IMAGE_MMIO);
    EXPECT_EQ(imageFileType("another.odd", true), IMAGE_MMIO);
    EXPECT_EQ(imageFileType("missing.new", false), IMAGE_UNKNOWN);
    EXPECT_EQ(collectMMIOExtensions(MEDIA_AUDIO), "");
}

TEST(MultimediaIO, ReadsTheImageNearestToTheRequest) {
    const std::string pages = piped("", "for side in 16 8 64 32; do ppmmake red $side $side; done | pamtotiff");
    const SizeCase cases[] = {{60, FIT_CONTINUOUS, "32 x 32"}, {60, FIT_DIVISOR_LOOSE, "64 x 64"},
                              {64, FIT_DIVISOR, "64 x 64"},    {24, FIT_DIVISOR_LOOSE, "16 x 16"},
                              {4, FIT_CONTINUOUS, "16 x 16"},  {-1, FIT_DIVISOR, "8 x 8"}};
    expectSizes(pages, "mpt", cases);
}

TEST(JPEG, IsReducedWhileItIsDecoded) {
    const std::string file = piped("", "ppmmake red 160 80 | pnmtojpeg");
    const SizeCase cases[] = {{1024, FIT_CONTINUOUS, "160 x 80"}, {80, FIT_CONTINUOUS, "160 x 80"},
                              {50, FIT_CONTINUOUS, "80 x 40"},    {32, FIT_CONTINUOUS, "40 x 20"},
                              {0, FIT_CONTINUOUS, "20 x 10"},     {80, FIT_DIVISOR, "80 x 40"},
                              {60, FIT_DIVISOR, "40 x 20"}};
    expectSizes(file, "jpg", cases);
}

TEST(JPEG, SkipsNothingForACommentShorterThanItsLength) {
    for (const int length : {0, 1, 2}) {
        EXPECT_EQ(sizeOf(readImage(smallJPEG().insert(2, "\xFF\xFE" + be16(length)), "jpg")), "21 x 13") << length;
    }
}

TEST(SNX, FindsTheStreamInItsFirstBlockAndLeavesNoFile) {
    const std::string jpeg = smallJPEG();
    const ScratchFile neighbour("");
    EXPECT_TRUE(readImage(zeros(16374) + jpeg, "snx"));
    EXPECT_FALSE(readImage(zeros(16375) + jpeg, "snx"));
    EXPECT_FALSE(readImage(patched(jpeg, 3, "\xE1"), "snx"));
    EXPECT_FALSE(readImage(jpeg.substr(0, 30), "snx"));
    const std::filesystem::directory_iterator files(std::filesystem::path(neighbour.name()).parent_path());
    EXPECT_EQ(std::distance(begin(files), end(files)), 1);
}

// The copy is made where nobody else can write, under the next name there, and never over a file of that name.
TEST(SNX, CopiesItsStreamOnlyIntoANewFileOfTheTemporaryFolder) {
    const std::string jpeg = smallJPEG();
    const TempFile probe = createTempFile("JPG", "C2T");
    const std::filesystem::path name(probe.name);
    const std::string number = name.stem().string().substr(3);
    const std::string taken = (name.parent_path() / ("jpg" + std::to_string(std::stoi(number) + 1) + ".c2t")).string();
    std::ofstream(taken) << "mine";

    EXPECT_FALSE(readImage(jpeg, "snx"));
    EXPECT_EQ(asText(readWholeFile(taken).value_or(std::vector<uint8_t>{})), "mine");
    removeFile(taken);
    removeFile(probe.name);
}

// Pieces of a GIF whose screen is 3 x 1, with the colours red, green, blue and red again.
const std::string GIF_SCREEN = le16(3) + le16(1) + bytes({0x81, 2, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0});
const std::string GIF_COMMENT = "!\xFE\x03one\x03two\0"s;

std::string gifControl(bool transparent, int index) {
    return bytes({'!', 0xF9, 4, transparent, 0, 0, index, 0});
}

// Codes of 8 bits that all stand for themselves.
std::string gifFrame(int left, const std::string& indices, const std::string& localTable = "") {
    const int count = indices.size();
    return ","s + le16(left) + le16(0) + le16(count) + le16(1) + bytes({localTable.empty() ? 0 : 0x80}) + localTable +
           bytes({7, count + 2, 0x80}) + indices + bytes({0x81, 0});
}

TEST(GIF, HasAColourKeyOnlyWhereItDeclaresOne) {
    const std::string frame = gifFrame(0, bytes({0, 1, 3}));
    const struct {
        std::string name, signature, blocks, expected;  // r, g, b, or "." for transparent
        int components;
    } cases[] = {
        {"no extension", "GIF89a", frame, "rgr", 3},
        {"an extension without the flag", "GIF89a", gifControl(false, 1) + frame, "rgr", 3},
        {"declared", "GIF89a", gifControl(true, 1) + frame, "r.r", 4},
        {"between other extensions", "gif89a", GIF_COMMENT + gifControl(true, 1) + GIF_COMMENT + frame, "r.r", 4},
        {"in the older version", "GIF87a", gifControl(true, 1) + frame, "rgr", 3},
        {"for a later frame", "GIF89a", frame + gifControl(true, 1) + gifFrame(0, bytes({2, 2, 1})), "rgr", 3},
        {"a colour that is there twice", "GIF89a", gifControl(true, 3) + frame, "rg.", 4},
        {"a local table", "GIF89a", gifControl(true, 0) + gifFrame(0, bytes({1, 0, 1}), "\0\xFF\0\0\0\xFF"s), "b.b", 4},
        {"a small frame, without the rest of the screen", "GIF89a", gifFrame(1, bytes({1})), "g", 3},
        {"a small frame with a key", "GIF89a", gifControl(true, 0) + gifFrame(1, bytes({0, 1})), ".g", 4},
        {"a frame beyond the screen", "GIF89a", gifFrame(3, bytes({1, 0})), "gr", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texture = readImage(c.signature + GIF_SCREEN + c.blocks + ";", "gif");
        ASSERT_TRUE(texture);
        std::vector<int> expected;
        for (const char pixel : c.expected) {
            for (const bool full : {pixel == 'r', pixel == 'g', pixel == 'b' || pixel == '.', pixel != '.'}) {
                expected.push_back(full ? 255 : 0);
            }
        }
        EXPECT_THAT(std::vector<int>(texture->texels().begin(), texture->texels().end()), ElementsAreArray(expected));
        EXPECT_EQ(texture->components, c.components);
    }
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A few bytes can claim a screen of 8000 x 8000.
TEST(GIF, TakesMemoryOnlyForWhatItsFrameCovers) {
    const long before = peakKilobytes();
    const auto texture =
        readImage("GIF89a" + patched(GIF_SCREEN, 0, le16(8000) + le16(8000)) + gifFrame(0, bytes({1})) + ";", "gif");
    EXPECT_EQ(sizeOf(texture), "1 x 1");
    EXPECT_EQ(colourOf(*texture, 0, 0), GREEN);
    EXPECT_LT(peakKilobytes() - before, 16'000);
}

std::string os2RLE4(const std::string& codes, int depth = 4, int width = 4, int height = 2) {
    return BitmapRecipe{
        .infoSize = 64, .width = width, .height = height, .depth = depth, .compression = 2, .pixels = codes}
        .file();
}

TEST(RLE4, DropsWhatLiesOutsideAndClearsWhatNoCodeSets) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {bytes({0, 3, 0x12, 0x3F, 1, 0x40}), {"0000", "1234"}},
        {bytes({9, 0x12, 0, 0, 1, 0x30, 0, 0, 4, 0x55}), {"3000", "1212"}},
        {bytes({0, 2, 1, 1, 2, 0x45, 0, 1, 1, 0x10}), {"0450", "0000"}},
        {bytes({0, 2, 255, 0, 2, 0x11, 0, 2, 0, 255, 2, 0x11}), {"0000", "0000"}},
        {bytes({0, 200, 0x12}), {"0000", "1200"}},
    };
    for (const auto& [codes, rows] : cases) EXPECT_EQ(differenceFromDigits(readImage(os2RLE4(codes), "bmp"), rows), "");
}

TEST(ILBM, HalvesTheUpperColoursInHalfBrightMode) {
    const std::string file = "FORM" + be32(0) + "ILBM" + "BMHD" + be32(11) + be16(2) + be16(1) + zeros(4) +
                             bytes({6, 0, 0, 0}) + "CMAP" + be32(3) + bytes({200, 100, 50, 0}) + "CAMG" + be32(4) +
                             be32(0x80) + "BODY" + be32(12) + zeros(10) + be16(0x4000);
    const auto expected = [](int x, int) { return x == 0 ? Rgb{200, 100, 50} : Rgb{100, 50, 25}; };
    EXPECT_EQ(difference(readImage(file, "iff").get(), expected, 2, 1), "");
}

TEST(SGI, TurnsItsChannelsIntoComponents) {
    const auto encodedRow = [](const std::string& runs) { return be32(520) + be32(runs.size()) + runs; };
    const struct {
        std::string file;
        std::vector<int> texels;
        int components;
    } cases[] = {
        {sgiHeader(false, 1, 1, 1, 2) + bytes({1, 2}), {1, 1, 1, 2}, 2},
        {sgiHeader(false, 1, 1, 1, 4) + bytes({1, 2, 3, 4}), {1, 2, 3, 4}, 4},
        {sgiHeader(false, 1, 1, 1, 6) + bytes({1, 2, 3, 4, 5, 6}), {1, 2, 3, 4}, 4},
        {sgiHeader(true, 1, 2, 1, 1) + encodedRow(bytes({0x81, 1, 0x7F, 9, 0})), {1, 1, 1, 255, 9, 9, 9, 255}, 1},
        {sgiHeader(true, 1, 2, 1, 1) + encodedRow(bytes({0x01, 7})), {7, 7, 7, 255, 0, 0, 0, 255}, 1},
    };
    for (const auto& c : cases) {
        const auto texture = readImage(c.file, "rgb");
        ASSERT_TRUE(texture) << "row " << &c - cases;
        EXPECT_EQ(std::vector<int>(texture->texels().begin(), texture->texels().end()), c.texels);
        EXPECT_EQ(texture->components, c.components);
    }
}

TEST(SGI, IsTriedFirstOnEveryFileAndTracesIt) {
    const std::pair<std::string, std::string> cases[] = {
        {smallJPEG(), "ImageOpen(const char*) no imagic\n"},
        {sgiHeader(false, 1, 1, 1, 1) + "x", "readSGITexture(const char*) image opened\n"}};
    for (const auto& [content, lastLine] : cases) {
        const ScratchFile file(content, "jpg");
        bool loaded = false;
        EXPECT_EQ(outputOf([&] { loaded = TextureFile().load(file.name()); }),
                  "readSGITexture(const char*) name - " + file.name() + "\nImageOpen(const char*) name - " +
                      file.name() + "\nImageOpen(const char*) trying to open\n" + lastLine);
        EXPECT_TRUE(loaded);
    }
}

TEST(PICT, UnpacksAndReducesItsRows) {
    const auto row = [](int a, int b, int c) { return bytes({4, 2, a, b, c}); };
    const std::string wideRuns = bytes({0x80, 1, 0x88, 2}), wideRow = std::string(129, '1') + std::string(121, '2');
    const struct {
        std::string name, file;
        int limit;
        std::vector<std::string> rows;
    } cases[] = {
        {"halved", pictOf(3, 3, row(0, 0, 0) + row(1, 2, 3) + row(3, 4, 5) + be16(0xFF)), 1, {"5"}},
        {"odd sides", pictOf(3, 4, row(0, 0, 0) + row(1, 2, 3) + row(0, 0, 0) + row(3, 4, 5)), 2, {"23", "45"}},
        {"ends early", pictOf(3, 2, row(1, 2, 3)), 8, {"123", "000"}},
        {"padded rows", pictOf(2, 1, row(1, 2, 3), 3), 8, {"12"}},
        {"short counts", pictOf(250, 1, bytes({4}) + wideRuns), -1, {wideRow}},
        {"long counts", pictOf(251, 1, be16(6) + wideRuns + bytes({0, 3}) + be16(0xFF)), -1, {wideRow + "3"}},
    };
    for (const auto& c : cases) {
        const auto texture = readImage(c.file, "pct", {"", c.limit, c.limit, FIT_CONTINUOUS});
        EXPECT_EQ(differenceFromDigits(texture, c.rows), "") << c.name;
    }
}

struct BadFile {
    std::string name, extension, content;
    std::string message{};  // on either stream
};

std::string jpegOfSize(int width, int height) {
    const std::string file = smallJPEG();
    return patched(file, file.find("\xFF\xC0") + 5, be16(height) + be16(width));
}

// Four components are taken for CMYK.
std::string fourComponentJPEG() {
    return "\xFF\xD8\xFF\xC0" + be16(20) + bytes({8, 0, 8, 0, 8, 4, 1, 17, 0, 2, 17, 0, 3, 17, 0, 4, 17, 0}) +
           "\xFF\xDA" + be16(14) + bytes({4, 1, 0, 2, 0, 3, 0, 4, 0, 0, 63, 0}) + "\xFF\xD9";
}

std::string jpegWithEndlessScans() {
    std::string file = piped(ppmOf(colourful), "pnmtojpeg -progressive");
    const size_t firstScan = file.find("\xFF\xDA");
    return file.insert(firstScan, repeated(file.substr(firstScan, file.find("\xFF\xC4", firstScan) - firstScan), 300));
}

std::vector<BadFile> badFiles() {
    constexpr int PACK_BITS = 32773;
    const std::string unknownPICT = "<< PICT ERROR : Unrecognized PICT format >>\n", pictRow = bytes({2, 0xFF, 1});
    return {
        {"not a JPEG", "jpg", "GIF89a", "Not a JPEG file: starts with 0x47 0x49\n"},
        {"CMYK", "jpg", fourComponentJPEG(), "Unsupported color conversion request\n"},
        {"endless scans", "jpg", jpegWithEndlessScans(),
         "Inconsistent progression sequence for component 0 coefficient 0\n"},
        {"a JPEG under another name", "png", smallJPEG()},
        {"no colour table", "gif", "GIF89a" + le16(1) + le16(1) + zeros(3) + gifFrame(0, zeros(1))},
        {"2 GB of tiles for one row", "tif", tiledTIFF(1 << 15, 1, 16, 1 << 16, PACK_BITS, repeated("\x81x", 1 << 13))},
        {"RLE4 of 1 bit", "bmp", os2RLE4(bytes({255, 0x11, 0, 1}), 1)},
        {"RLE4 of 24 bits", "bmp", os2RLE4(bytes({255, 0x11, 0, 1}), 24)},
        {"negative width", "bmp", BitmapRecipe{.width = -1, .pixels = zeros(999)}.file()},
        {"the least height", "bmp", BitmapRecipe{.height = INT32_MIN}.file()},
        {"an array that links to itself", "ico", repeated("BA" + le32(0) + le32(14) + le32(0), 2)},
        {"no channels", "rgb", sgiHeader(false, 1, 1, 1, 0) + zeros(9)},
        {"a row beyond the end", "rgb", sgiHeader(true, 1, 1, 1, 1) + be32(520) + be32(~0U) + bytes({1, 1, 0})},
        {"version 1", "pct", patched(pictOf(2, 1, pictRow), 522, "\x11\x01"), unknownPICT},
        {"another opcode", "pct", patched(pictOf(2, 1, pictRow), 565, "\x9A"), unknownPICT},
        {"another packing", "pct", patched(pictOf(2, 1, pictRow), 577, "\x01"),
         "<< PICT ERROR : Unrecognized PICT pack type >>\n"},
        {"an empty frame", "pct", pictOf(0, 1, pictRow, 2)},
        {"both sides negative", "pct", pictOf(-2, -1, pictRow, 2)},
        {"one side negative", "pct", pictOf(2, -3, pictRow),
         "<< PICT ERROR - Too many bits written, 0 written, -6 max >>\n"},
        {"a short row", "pct", pictOf(3, 1, pictRow), "<< PICT ERROR - only 2 row bytes read, 3 expected >>\n"},
        {"too many rows", "pct", pictOf(2, 1, pictRow + pictRow),
         "<< PICT Output Error width 2, height 1, outWidth 2, outHeight 1, div 1, lRowBytes 4, lRowsRead 2, "
         "RowBytesRead 1 >>\n"},
    };
}

TEST(BadFiles, FailWithTheirMessage) {
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        CaptureStdout();
        CaptureStderr();
        const auto texture = readImage(bad.content, bad.extension);
        const std::string written = GetCapturedStdout() + GetCapturedStderr();
        EXPECT_FALSE(texture);
        if (bad.extension != "rgb") {
            EXPECT_EQ(written, bad.message);
        }
    }
}

// The formats in which a few bytes can claim a picture of any size.
std::vector<BadFile> filesClaiming(int side) {
    const std::string tiff = piped("", "pbmmake " + std::to_string(side) + " 8 | pamtotiff -g4 -rowsperstrip=65000");
    return {
        {"JPEG", "jpg", jpegOfSize(side, side)},
        {"GIF", "gif",
         "GIF89a" + patched(GIF_SCREEN, 0, le16(side) + le16(side)) +
             patched(gifFrame(0, zeros(1)), 5, le16(side) + le16(side))},  // the frame's size
        {"PNG", "png", patched(piped(ppmOf(colourful), "pnmtopng"), 16, be32(side) + be32(side))},
        {"TIFF", "tif", patched(tiff, tiff.find(le16(257) + le16(3) + le32(1)) + 8, le16(side))},
        {"RLE4", "bmp", os2RLE4(bytes({0, 1}), 4, side, side)},
        {"PICT", "pct", pictOf(side, side, "")},
        {"SGI", "rgb", sgiHeader(true, 1, side, side, 1) + zeros(8 * side)},
    };
}

TEST(BadFiles, ThatAreTooLargeFailBeforeTheyTakeMemory) {
    for (const BadFile& bad : filesClaiming(8193)) {
        const long before = peakKilobytes();
        EXPECT_FALSE(readImage(bad.content, bad.extension)) << bad.name;
        EXPECT_LT(peakKilobytes() - before, 16'000) << bad.name;
    }
}

TEST(BadFiles, ThatExhaustMemoryFailOnlyTheirLoad) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers end the process when memory runs out";
#endif
    const std::vector<BadFile> files = filesClaiming(8192);
    rlim_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit tight{pages * getpagesize() + (16 << 20), limit.rlim_max};
    setrlimit(RLIMIT_AS, &tight);
    for (const BadFile& bad : files) {
        const ScratchFile file(bad.content, bad.extension);
        EXPECT_FALSE(bad.extension == "rgb" ? TextureFile().load(file.name()) : bool(readTextureImage({file.name()})))
            << bad.name;
    }
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace
}  // namespace pelorin::test

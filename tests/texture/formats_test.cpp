#include <gmock/gmock.h>

#include <set>

#include "platform/bitmap/bitmap_files.h"
#include "support/scratch_file.h"
#include "texture/image_fixtures.h"
#include "texture/pm_image.h"

namespace pelorin::test {
namespace {

// Each pixel differs from its left neighbour in one component, as hold-and-modify needs it.
Rgb stepwise(int x, int y) {
    const auto level = [&](int turn) { return (x + 2 - turn) / 3 * (y + 1 + turn) % 16 * 17; };
    return {level(0), level(1), level(2)};
}

Rgb primaries(int x, int y) {
    return COLOURS[colourIndex(x, y) % 5];
}

Rgb redOrGreen(int x, int y) {
    return COLOURS[colourIndex(x, y) % 2];
}

using PixelWriter = std::function<std::string(int x, int y)>;

// Bottom row first, padded to four bytes.
std::string bitmapRows(const PixelWriter& pixel, int step = 1) {
    std::string rows;
    for (int y = HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < WIDTH; x += step) rows += pixel(x, y);
        rows.resize(roundUp(rows.size(), 4));
    }
    return rows;
}

std::string indexByte(int x, int y) {
    return bytes({colourIndex(x, y)});
}

std::string indexNibbles(int x, int y) {
    return bytes({colourIndex(x, y) << 4 | colourIndex(x + 1, y)});
}

std::string eightBits(int x, int y, const Painter& painter, const Rgb& set) {
    int bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 1 | (painter(x + i, y) == set);
    return bytes({bits});
}

std::string greenBits(int x, int y) {
    return eightBits(x, y, redOrGreen, GREEN);
}

std::string packed565(int x, int y) {
    const Rgb colour = primaries(x, y);
    return le16(colour.r >> 3 << 11 | colour.g >> 2 << 5 | colour.b >> 3);
}

std::string blueFirst(int x, int y) {
    const Rgb colour = colourful(x, y);
    return bytes({colour.b, colour.g, colour.r});
}

std::string redFirstWithAlpha(int x, int y) {
    const Rgb colour = colourful(x, y);
    return bytes({colour.r, colour.g, colour.b, 128});
}

// In each row a repeat of 8 and a literal of 13, which needs a padding byte at both depths.
std::string runLengthBitmap(int infoSize, int depth) {
    const PixelWriter pixels = depth == 4 ? indexNibbles : indexByte;
    std::string codes;
    for (int y = HEIGHT - 1; y >= 0; --y) {
        codes += bytes({8}) + pixels(0, y) + bytes({0, WIDTH - 8});
        for (int x = 8; x < WIDTH; x += 8 / depth) codes += pixels(x, y);
        codes += bytes({0, 0, y == 0});
    }
    return BitmapRecipe{.infoSize = infoSize, .depth = depth, .compression = depth == 4 ? 2 : 1, .pixels = codes}
        .file();
}

std::string arrayLink(size_t next) {
    return "BA"s + le32(40) + le32(next) + le32(0);
}

std::string bitmapArray() {
    const BitmapRecipe bitmap{.infoSize = 12};
    return arrayLink(0) + bitmap.headers(14 + bitmap.headers(0).size()) + bitmapRows(indexByte);
}

// The same picture serves as both masks.
std::string os2Icon(const std::string& type, int infoSize, int depth = 4, size_t start = 0) {
    const BitmapRecipe masks{.type = type, .infoSize = infoSize, .height = 2 * HEIGHT, .depth = 1};
    const BitmapRecipe colours{.type = type, .infoSize = infoSize, .depth = depth};
    const std::string maskRows = bitmapRows(greenBits, 8) + bitmapRows(greenBits, 8);
    const size_t pixels = start + masks.headers(0).size() + colours.headers(0).size();
    return masks.headers(pixels) + colours.headers(pixels + maskRows.size()) + maskRows +
           (depth == 4 ? bitmapRows(indexNibbles, 2) : bitmapRows(blueFirst));
}

std::string iconArray() {
    const std::string monochrome = os2Icon("IC", 12, 4, 14);
    const size_t second = 14 + monochrome.size();
    return arrayLink(second) + monochrome + arrayLink(0) + os2Icon("CP", 64, 24, second + 14);
}

std::string structuredField(int type, const std::string& data = "") {
    return bytes({0x5A}) + be16(8 + data.size()) + bytes({0xD3}) + be16(type) + zeros(3) + data;
}

std::string blackBits(int left, int right) {
    std::string rows;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = left; x < right; x += 8) rows += eightBits(x, y, bilevel, BLACK);
    }
    return rows;
}

std::string rasterSegment(const std::string& fields) {
    return structuredField(0xA85F) + structuredField(0xA87B) +
           structuredField(0xA67B,
                           zeros(18) + be16(WIDTH) + be16(HEIGHT) + zeros(6) + be16(8) + be16(HEIGHT) + zeros(4)) +
           fields + structuredField(0xA97B) + structuredField(0xA95F);
}

std::string rasterCell(int left, int width, const std::string& size) {
    return structuredField(0xAC7B, be16(left) + be16(0) + size + be32(~0U)) +
           structuredField(0xEE7B, blackBits(left, left + width));
}

std::string objectSegment() {
    const std::string rows = blackBits(0, WIDTH);
    const std::string parameters = bytes({0x70, 0, 0x91, 1, 0xFF, 0x94, 9}) + zeros(5) + be16(WIDTH) + be16(HEIGHT) +
                                   bytes({0x95, 2, 3, 1, 0x96, 1, 1, 0xFE, 0x92}) + be16(rows.size()) + rows +
                                   bytes({0x93, 0, 0x71, 0});
    return structuredField(0xA85F) + structuredField(0xA8FB) + structuredField(0xEEFB, parameters.substr(0, 40)) +
           structuredField(0xEEFB, parameters.substr(40)) + structuredField(0xA9FB) + structuredField(0xA95F);
}

std::string greyTiles() {
    std::string tile;
    for (int i = 0; i < 16 * 16; ++i) tile += bytes({greys(i % 16, i / 16).r});
    return tiledTIFF(WIDTH, HEIGHT, 16, 16, 1, tile);
}

struct Format {
    std::string name, extension;
    Painter picture;
    std::string command;                    // turns the picture's PPM into the file,
    std::function<std::string()> byHand{};  // or this
    int tolerance = 0, components = 3, height = HEIGHT;

    std::string file() const {
        const std::string source = byHand ? byHand() : ppmOf(picture);
        return command.empty() ? source : piped(source, command);
    }
};

std::function<std::string()> made(const BitmapRecipe& recipe) {
    return [recipe] { return recipe.file(); };
}

const std::string TO_PBM = "ppmtopgm | pgmtopbm -threshold | ";
const std::string TO_JPEG = "pnmtojpeg -quality=100 -sample=1x1 ";
const std::string WITH_ALPHA = "ppmtopgm | pamstack -tupletype=RGB_ALPHA \"$IN\" - | ";
constexpr int JPEG_ERROR = 4, HAM_ERROR = 34;  // what the encoders lose

const Format FORMATS[] = {
    {"jpeg", "jpg", colourful, TO_JPEG + "-comment='\xFF\xD9'", {}, JPEG_ERROR},
    {"jpeg_progressive", "jpe", colourful, TO_JPEG + "-progressive", {}, JPEG_ERROR},
    {"jpeg_grey", "jpeg", greys, TO_JPEG + "-grey", {}, JPEG_ERROR},
    {"snx", "snx", colourful, "head -c 100 /dev/zero; " + TO_JPEG, {}, JPEG_ERROR},

    {"gif", "gif", colourful, "pamtogif"},
    {"gif_interlaced", "GIF", colourful, "pamtogif -interlace -comment=opaque"},

    {"png", "png", colourful, "pnmtopng -force"},
    {"png_palette", "png", colourful, "pnmtopng -transparent=red -gamma=0.3"},
    {"png_interlaced", "png", colourful, "pnmtopng -force -interlace"},
    {"png_16_bits_alpha", "png", colourful, WITH_ALPHA + "pamdepth 65535 | pamtopng"},
    {"png_bilevel", "png", bilevel, TO_PBM + "pnmtopng"},

    {"tiff", "tif", colourful, "pamtotiff -truecolor -rowsperstrip=2"},
    {"tiff_palette_lzw", "tiff", colourful, "pamtotiff -lzw"},
    {"tiff_fax", "tif", bilevel, TO_PBM + "pamtotiff -g4"},
    {"tiff_tiles", "tif", [](int x, int y) { return greys(x % 16, y); }, "", greyTiles},
    {"tiff_through_mmio", "mpt", colourful, "pamtotiff -truecolor -packbits"},

    {"bmp_1", "bmp", bilevel, "ppmtobmp -bpp=1"},
    {"bmp_4", "dib", colourful, "ppmtobmp -bpp=4"},
    {"bmp_8", "bmp", colourful, "ppmtobmp -bpp=8"},
    {"bmp_24", "bmp", colourful, "ppmtobmp -bpp=24"},
    {"bmp_os2_1", "vga", colourful, "ppmtobmp -os2 -bpp=4"},
    {"bmp_os2_2", "bmp", colourful, "", made({.infoSize = 64, .pixels = bitmapRows(indexByte)})},
    {"bmp_os2_2_short", "bmp", colourful, "", made({.infoSize = 16, .pixels = bitmapRows(indexByte)})},
    {"bmp_array", "bga", colourful, "", bitmapArray},
    {"bmp_v4", "bmp", colourful, "", made({.infoSize = 108, .pixels = bitmapRows(indexByte)})},
    {"bmp_top_down", "bmp", [](int x, int y) { return colourful(x, HEIGHT - 1 - y); }, "",
     made({.height = -HEIGHT, .pixels = bitmapRows(indexByte)})},
    {"bmp_16_masked", "bmp", primaries, "",
     made({.depth = 16,
           .compression = 3,
           .masks = le32(0xF800) + le32(0x7E0) + le32(0x1F),
           .pixels = bitmapRows(packed565)})},
    {"bmp_v5_32_masked", "bmp", colourful, "",
     made({.infoSize = 124,
           .depth = 32,
           .compression = 3,
           .masks = le32(0xFF) + le32(0xFF00) + le32(0xFF0000),
           .pixels = bitmapRows(redFirstWithAlpha)})},
    {"bmp_rle4", "rl4", colourful, "", [] { return runLengthBitmap(40, 4); }},
    {"bmp_rle8", "rl8", colourful, "", [] { return runLengthBitmap(40, 8); }},
    {"bmp_os2_rle4", "rle", colourful, "", [] { return runLengthBitmap(64, 4); }},
    {"bmp_os2_rle8", "rle", colourful, "", [] { return runLengthBitmap(64, 8); }},

    {"pcx_1", "pcx", bilevel, "ppmtopcx"},
    {"pcx_planes", "pcx", colourful, "ppmtopcx -xpos=3 -ypos=5"},
    {"pcx_packed", "pcx", colourful, "ppmtopcx -packed"},
    {"pcx_8", "pcx", colourful, "ppmtopcx -8bit"},
    {"pcx_24", "pcx", colourful, "ppmtopcx -24bit"},

    {"targa", "tga", colourful, "pamtotga -rgb -norle"},
    {"targa_runs_alpha", "vst", colourful, WITH_ALPHA + "pamtotga -rgb"},
    {"targa_mapped", "afi", colourful, "pamtotga -cmap -name=title"},
    {"targa_mapped_16", "tga", primaries, "pamtotga -cmap16"},
    {"targa_grey", "tga", greys, "ppmtopgm | pamtotga -mono"},
    {"targa_from_top_right", "tga", colourful, "",
     [] { return patched(piped(ppmOf(colourful), "pamflip -r180 | pamtotga -rgb"), 17, bytes({0x30})); }},

    {"ilbm", "iff", colourful, "ppmtoilbm -nocompress"},
    {"ilbm_runs", "lbm", colourful, "ppmtoilbm -compress"},
    {"ilbm_mask_plane", "iff", colourful, "ppmtoilbm -transparent red -mmethod maskplane"},
    {"ilbm_24", "iff", stepwise, "ppmtoilbm -24force"},
    {"ilbm_ham6", "iff", stepwise, "ppmtoilbm -ham6 -hammap rgb4", {}, HAM_ERROR},
    {"ilbm_ham8", "iff", stepwise, "ppmtoilbm -ham8 -hammap rgb4", {}, HAM_ERROR},

    {"ppm", "ppm", colourful, "sed '1s/ / # a comment\\n/'"},
    {"ppm_text", "ppm", colourful, "pamdepth 15 | pnmtoplainpnm"},
    {"ppm_16_bits", "ppm", colourful, "pamdepth 1000"},
    {"ppm_grey", "ppm", greys, "ppmtopgm"},

    {"xbm", "xbm", bilevel, TO_PBM + "pbmtoxbm"},
    {"xbm_shorts", "xbm", bilevel, TO_PBM + "pbmtoxbm -x10"},

    {"pseg_raster", "pse", bilevel, "", [] { return rasterSegment(structuredField(0xEE7B, blackBits(0, WIDTH))); }},
    {"pseg_raster_in_two_fields", "pseg", bilevel, "",
     [] {
         const std::string rows = blackBits(0, WIDTH);
         return rasterSegment(structuredField(0xEE7B, rows.substr(0, 7)) + structuredField(0xEE7B, rows.substr(7)));
     }},
    {"pseg_cells", "pseg38pp", bilevel, "",
     [] { return rasterSegment(rasterCell(8, 16, be16(16) + be16(HEIGHT)) + rasterCell(0, 8, be32(~0U))); }},
    {"pseg_object", "pseg3820", bilevel, "", objectSegment},

    {"pict", "pic", colourful, "ppmtopict"},

    {"sgi", "rgb", colourful, "pnmtosgi -verbatim"},
    {"sgi_runs", "rgb", colourful, "pnmtosgi -rle"},
    {"sgi_16_bits", "rgb", colourful, "pamdepth 65535 | pamfunc -ormask=0x3 | pnmtosgi -verbatim"},
    {"sgi_16_bits_runs", "rgb", colourful, "pamdepth 65535 | pamfunc -ormask=0x3 | pnmtosgi -rle"},
    {"sgi_grey", "rgb", greys, "ppmtopgm | pnmtosgi", {}, 0, 1},

    {"icon_windows", "ico", colourful, "ppmtowinicon"},
    {"icon_windows_versions", "ico", colourful,
     "(pamcut -width 8; cat \"$IN\"; ppmtopgm \"$IN\" | pamcut -height 8) | pamtowinicon"},
    {"icon_windows_32", "ico", stepwise, WITH_ALPHA + "pamtowinicon"},
    {"icon_windows_png", "ico", colourful, "pamtowinicon -pngthreshold=1"},
    {"icon_os2", "ico", colourful, "", [] { return os2Icon("CI", 12); }},
    {"icon_os2_array", "ico", colourful, "", iconArray},
    {"icon_os2_monochrome", "ico", [](int x, int y) { return redOrGreen(x, y % HEIGHT); }, "",
     [] { return os2Icon("PT", 64); }, 0, 3, 2 * HEIGHT},
};

TEST(ImageFormats, ShowThePictureUprightAndInItsColours) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.name);
        const std::string file = format.file();
        const auto texture = readImage(file, format.extension);
        EXPECT_EQ(difference(texture.get(), format.picture, WIDTH, format.height, format.tolerance), "");
        if (!texture) continue;
        EXPECT_EQ(texture->components, format.components);
        EXPECT_EQ(texture->texels()[3], GLTexture::OPAQUE);

        const auto bitmap = readPMImage({ScratchFile(file, format.extension).name()});
        ASSERT_EQ(bitmap == nullptr, format.extension == "jpe" || format.extension == "rgb");
        EXPECT_TRUE(!bitmap ||
                    std::ranges::equal(GLTexture(ImageBuffer(bitmap->bitmap())).texels(), texture->texels()));
    }
}

TEST(ImageFormats, CoverEveryExtensionOfTheBitmapLibrary) {
    std::set<std::string> tried;
    for (const Format& format : FORMATS) tried.insert(" ." + lowerCaseCopy(format.extension) + " ");
    std::vector<std::string> untried;
    const std::string extensions = gbmExtensions();
    for (size_t at = 0; at + 1 < extensions.size(); at = extensions.find(' ', at + 1)) {
        const std::string key = extensions.substr(at, extensions.find(' ', at + 1) - at + 1);
        if (!tried.contains(key)) untried.push_back(key);
    }
    EXPECT_THAT(untried, testing::IsEmpty());
}

// The sanitizers are the judges of the rest.
TEST(ImageFormats, GiveAWholeTextureOrNoneWhenCutShortOrAltered) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::vector<std::string> faults;
    for (const Format& format : FORMATS) {
        const std::string file = format.file();
        for (size_t at = 0; at < file.size(); at += 1 + at / 32) {
            for (const std::string& damaged :
                 {file.substr(0, at), patched(file, at, zeros(1)), patched(file, at, "\x83")}) {
                const auto texture = readImage(damaged, format.extension);
                if (texture && (texture->texels().empty() ||
                                texture->texels().size() != 4U * texture->width() * texture->height())) {
                    faults.push_back(format.name + " at " + std::to_string(at));
                }
            }
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST(ImageFormats, FailWhenHalfIsMissingUnlessTheirReaderShowsWhatItHas) {
    std::vector<std::string> loaded;
    for (const Format& format : FORMATS) {
        const std::string file = format.file();
        if (readImage(file.substr(0, file.size() / 2), format.extension)) loaded.push_back(format.name);
    }
    EXPECT_THAT(loaded, testing::IsSubsetOf({"jpeg", "jpeg_progressive", "jpeg_grey", "snx", "bmp_os2_rle4",
                                             "tiff_palette_lzw", "icon_os2_array"}));
}

}  // namespace
}  // namespace pelorin::test

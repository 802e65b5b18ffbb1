// libjpeg's header needs FILE.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "comparison.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scoped.h"
#include "support/scratch_file.h"
#include "texture/texture_file.h"

namespace pelorin::bench {
namespace {

constexpr int SIDE = 2048;
constexpr int QUALITY = 85;

// Smooth shapes with a little grain, which packs about as well as a photograph.
std::string makePhotograph() {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* packed = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &packed, &size);
    encoder.image_width = encoder.image_height = SIDE;
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and they include a quality, so the order
    // of these calls matters.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, QUALITY, TRUE);
    jpeg_start_compress(&encoder, TRUE);

    // The default seed is fixed, so both sides of the comparison get the same picture.
    std::minstd_rand grain;
    std::vector<JSAMPLE> samples(3 * SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int i = 0; i < 3 * SIDE; ++i) {
            // The waves stay within 20 to 220 and the grain adds at most 15, so a sample never
            // exceeds 235 and fits a byte. The i % 3 shifts the phase between the colour channels.
            samples[i] = 120 + 100 * std::sin(i / 90.0 + i % 3) * std::cos(y / 40.0) + grain() % 16;
        }
        JSAMPROW row = samples.data();
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string file(packed, packed + size);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller, even after the
    // encoder is destroyed.
    std::free(packed);
    return file;
}

void decodeAlone(const std::string& file, std::vector<JSAMPLE>& pixels) {
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    // Expects an RGB picture of SIDE rows and room for 3 * SIDE * SIDE samples in pixels. Reading
    // a row advances output_scanline, so row 2 starts at sample 12,288.
    while (decoder.output_scanline < SIDE) {
        JSAMPROW row = &pixels[size_t{3} * SIDE * decoder.output_scanline];
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
}

void loadTexture(benchmark::State& state) {
    const test::ScratchFile file(makePhotograph(), "jpg");
    // Every load writes trace lines, which would bury the table.
    std::fflush(stdout);
    // A duplicate descriptor keeps the real output reachable. The flush above comes first, or
    // table text still buffered would go to /dev/null as well.
    const File table(fdopen(dup(STDOUT_FILENO), "w")), nowhere = openFile("/dev/null", "w");
    dup2(fileno(nowhere.get()), STDOUT_FILENO);
    // Declared after table, so it runs before table closes its descriptor.
    const ScopeExit restore([&] { dup2(fileno(table.get()), STDOUT_FILENO); });

    setTextureSquareFit(false);
    for (auto _ : state) {
        // The message ends up in the result column as the reason for the failure.
        if (!TextureFile().load(file.name())) state.SkipWithError("the picture did not load");
    }
}

void decodeWithLibjpeg(benchmark::State& state) {
    const std::string file = makePhotograph();
    // Allocated once, outside the timed loop, so that only decoding is measured.
    std::vector<JSAMPLE> pixels(size_t{3} * SIDE * SIDE);
    for (auto _ : state) decodeAlone(file, pixels);
}

const Comparison JPEG_TEXTURE("2048x2048 JPEG as a fitted texture, against libjpeg alone", 2, loadTexture,
                              decodeWithLibjpeg);

}  // namespace
}  // namespace pelorin::bench

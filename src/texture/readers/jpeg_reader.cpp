/*
 * Decodes JPEG files with libjpeg into a texture or a bitmap. JPEGDecoder.open() reads the whole
 * file and its header and settles the reduced size; only then can the caller make a picture of
 * width() by height() for putRows() to fill. For a picture with a palette, mapColours() comes
 * between the two. Errors inside libjpeg jump back to attempt(), which returns false, so the
 * callers see plain failure.
 */
#include "texture/readers/jpeg_reader.h"

// libjpeg's header needs FILE.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>

#include "platform/bitmap/image_size.h"
#include "platform/runtime/files.h"

namespace pelorin {
namespace {

// Each scan of a progressive file is a pass over the whole picture, however short it is. Real files have about ten.
constexpr int MAX_JPEG_SCANS = 256;

// These message codes are set aside for us.
constexpr int FIRST_ADDON_MESSAGE = 1000, LAST_ADDON_MESSAGE = 1043;
// All texts are null; for such a code libjpeg's formatter falls back to its own general message.
constexpr std::array<const char*, LAST_ADDON_MESSAGE - FIRST_ADDON_MESSAGE + 1> ADDON_MESSAGES{};

struct JPEGErrorManager : jpeg_error_mgr {
    std::jmp_buf returnPoint;
};

[[noreturn]] void abandonDecoding(jpeg_error_mgr* errors) {
    std::longjmp(static_cast<JPEGErrorManager*>(errors)->returnPoint, 1);
}

// libjpeg relies on this function not to return. The message is written before the jump, while the
// decompressor still holds its details.
[[noreturn]] void jpegErrorExit(j_common_ptr decompressor) {
    decompressor->err->output_message(decompressor);
    abandonDecoding(decompressor->err);
}

int jpegGetc(j_decompress_ptr decompressor) {
    jpeg_source_mgr& source = *decompressor->src;
    // A source that cannot refill asks for suspension, which is impossible in the middle of a
    // marker, so it becomes an error.
    if (source.bytes_in_buffer == 0 && !source.fill_input_buffer(decompressor))
        ERREXIT(decompressor, JERR_CANT_SUSPEND);
    --source.bytes_in_buffer;
    return *source.next_input_byte++;
}

// Comments are skipped. Their length counts its own two bytes, unless the file lies.
boolean printTextMarker(j_decompress_ptr decompressor) {
    const int high = jpegGetc(decompressor), low = jpegGetc(decompressor);
    // Length bytes 0 and 16 leave 14 bytes to skip. A stated length below 2 makes the count
    // negative and nothing is skipped.
    for (int left = (high << 8 | low) - 2; left > 0; --left) jpegGetc(decompressor);
    return TRUE;
}

void configureJPEGDecoder(jpeg_decompress_struct& decompressor, const ImageRequest& request) {
    const unsigned divisor = request.wholeDivisor(decompressor.image_width, decompressor.image_height);
    decompressor.err->trace_level = 0;
    decompressor.scale_num = 1;
    // The divisor is rounded up to a power of two, then halved unless the mode is FIT_DIVISOR. A
    // width of 1000 with a limit of 400 has the divisor 3, hence 4 and a width of 250, or 2 and
    // 500 with FIT_CONTINUOUS. Halving 1 gives 0, which the maximum corrects. libjpeg reduces to
    // 1/8 at most, so a huge picture can stay above its limits.
    decompressor.scale_denom = std::max(std::bit_ceil(divisor) / (request.fitMode == FIT_DIVISOR ? 1 : 2), 1U);
}

// Decodes straight into the rows of the picture that is being made.
class JPEGDecoder {
public:
    JPEGDecoder() {
        // This call fills in the whole error manager, so our own handler and table must be set
        // after it.
        decompressor_.err = jpeg_std_error(&errors_);
        errors_.error_exit = jpegErrorExit;
        errors_.addon_message_table = ADDON_MESSAGES.data();
        errors_.first_addon_message = FIRST_ADDON_MESSAGE;
        errors_.last_addon_message = LAST_ADDON_MESSAGE;
        decompressor_.client_data = this;
    }
    // Works even if open() failed before the decompressor was created: the structure starts
    // zeroed, and libjpeg skips one without a memory manager.
    ~JPEGDecoder() { jpeg_destroy_decompress(&decompressor_); }
    // client_data and the colour map rows point into the object itself, so a copy would refer to
    // the original.
    JPEGDecoder(const JPEGDecoder&) = delete;
    JPEGDecoder& operator=(const JPEGDecoder&) = delete;

    bool open(const ImageRequest& request, J_COLOR_SPACE pixelLayout) {
        file_ = readWholeFile(request.fileName);
        if (!file_) {
            std::fprintf(stderr, "can't open %s\n", request.fileName.c_str());
            return false;
        }
        return attempt([&] { readHeader(request, pixelLayout); }) &&
               isAcceptableImageSize(decompressor_.image_width, decompressor_.image_height);
    }

    int width() const { return decompressor_.output_width; }
    int height() const { return decompressor_.output_height; }

    // libjpeg wants the map as three planes, one for each component. Since a map is supplied, it
    // picks the nearest of these colours and does not choose its own. Must run before putRows()
    // starts the decoding.
    void mapColours(std::span<const PixelColour> colours) {
        for (size_t i = 0; i < colours.size(); ++i) {
            colourMap_[0][i] = colours[i].red;
            colourMap_[1][i] = colours[i].green;
            colourMap_[2][i] = colours[i].blue;
        }
        decompressor_.quantize_colors = TRUE;
        decompressor_.desired_number_of_colors = decompressor_.actual_number_of_colors = colours.size();
        decompressor_.colormap = colourMapRows_.data();
    }

    // The picture's `row(0)` is its bottom row.
    template <class Picture>
    bool putRows(Picture& picture) {
        return attempt([&] {
            jpeg_start_decompress(&decompressor_);
            while (decompressor_.output_scanline < decompressor_.output_height) {
                // Scanlines arrive from the top: of 100 rows, scanline 0 goes to row(99). The
                // decoder advances output_scanline itself, so the row is looked up anew each time.
                JSAMPROW row = picture.row(height() - 1 - decompressor_.output_scanline).data();
                jpeg_read_scanlines(&decompressor_, &row, 1);
            }
            jpeg_finish_decompress(&decompressor_);
        });
    }

private:
    // An error jumps back here past the steps, so they must own nothing.
    template <class Steps>
    bool attempt(const Steps& steps) {
        // The return point is valid only while this call is running, so libjpeg calls that can
        // fail belong inside `steps`.
        if (setjmp(errors_.returnPoint)) return false;
        steps();
        return true;
    }

    // libjpeg calls this as its progress monitor while it works, which makes it possible to stop
    // in the middle of a pass.
    static void limitScans(j_common_ptr decompressor) {
        const auto& self = *static_cast<JPEGDecoder*>(decompressor->client_data);
        if (self.decompressor_.input_scan_number > MAX_JPEG_SCANS) abandonDecoding(decompressor->err);
    }

    void readHeader(const ImageRequest& request, J_COLOR_SPACE pixelLayout) {
        jpeg_create_decompress(&decompressor_);
        // Creation clears the structure except for err and client_data, so the monitor cannot be
        // set any earlier.
        decompressor_.progress = &progress_;
        jpeg_set_marker_processor(&decompressor_, JPEG_COM, printTextMarker);
        // libjpeg reads from this memory until decoding ends, which is why the file is a member
        // and not a local.
        jpeg_mem_src(&decompressor_, file_->data(), file_->size());
        jpeg_read_header(&decompressor_, TRUE);
        // Reading the header sets default values for scale and colour space, so ours must follow
        // it. The last call then works out the size that width() and height() return.
        configureJPEGDecoder(decompressor_, request);
        decompressor_.out_color_space = pixelLayout;
        jpeg_calc_output_dimensions(&decompressor_);
    }

    std::optional<std::vector<uint8_t>> file_;
    jpeg_decompress_struct decompressor_{};
    JPEGErrorManager errors_{};
    jpeg_progress_mgr progress_{limitScans, 0, 0, 0, 0};
    JSAMPLE colourMap_[TRUE_COLOUR_SIZE][PALETTE_SIZE]{};
    std::array<JSAMPROW, TRUE_COLOUR_SIZE> colourMapRows_{colourMap_[0], colourMap_[1], colourMap_[2]};
};

}  // namespace

std::unique_ptr<GLTexture> readJPEGTexture(const ImageRequest& request) {
    JPEGDecoder decoder;
    // In this layout libjpeg also writes an opaque alpha, so its rows are complete texels and need
    // no conversion.
    if (!decoder.open(request, JCS_EXT_RGBA)) return nullptr;
    auto texture = std::make_unique<GLTexture>(decoder.width(), decoder.height());
    return decoder.putRows(*texture) ? std::move(texture) : nullptr;
}

ImageBuffer readJPEGImage(const ImageRequest& request, int bitsPerPixel) {
    const bool mapped = bitsPerPixel <= INDEXED_DEPTH;
    JPEGDecoder decoder;
    // A colour map is given in the order red, green, blue, so mapped output needs JCS_RGB;
    // unmapped pixels go straight into the bitmap, which keeps blue first.
    if (bitsPerPixel < 1 || !decoder.open(request, mapped ? JCS_RGB : JCS_EXT_BGR)) return {};
    ImageBuffer buffer(decoder.width(), decoder.height(), mapped ? INDEXED_DEPTH : TRUE_COLOUR_DEPTH);
    if (mapped) {
        buffer.image().palette = standardPalette(bitsPerPixel);
        // A depth of 4 offers the decoder 16 colours, though each pixel still takes up
        // INDEXED_DEPTH bits.
        decoder.mapColours(std::span(buffer.image().palette).first(1 << bitsPerPixel));
    }
    return decoder.putRows(buffer) ? std::move(buffer) : ImageBuffer();
}

}  // namespace pelorin

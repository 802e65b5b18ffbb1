// Image files as bitmaps for a window, instead of as textures. The readers are the same.
#pragma once

#include <memory>
#include <utility>

#include "texture/image_buffer.h"
#include "texture/image_request.h"

namespace pelorin {

class PMImage {
public:
    PMImage(int width, int height, int bitsPerPixel) : buffer_(width, height, bitsPerPixel) {}
    explicit PMImage(ImageBuffer buffer) : buffer_(std::move(buffer)) {}

    const BitmapRecord& bitmap() const { return buffer_.image(); }

private:
    ImageBuffer buffer_;
};

// The number of entries in the desktop's palette; 0 on a display of true colour.
int displayPaletteSize();

// Whether what the bitmap library reads is scaled to the request; at first it is.
void setPMImageScaling(bool scaling);

// Null on any failure. The depth is a wish that only JPEG pictures follow; all others come with 24 bits.
std::unique_ptr<PMImage> readPMImage(const ImageRequest& request, int bitsPerPixel = TRUE_COLOUR_DEPTH);

}  // namespace pelorin

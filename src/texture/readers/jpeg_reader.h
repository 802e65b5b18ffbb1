#pragma once

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// Both let libjpeg reduce the picture by a half, a quarter or an eighth where the request allows it. libjpeg's messages
// go to the standard error stream.

std::unique_ptr<GLTexture> readJPEGTexture(const ImageRequest& request);

// With 8 bits or fewer the pixels are indices, a byte each, into the standard palette of that depth.
ImageBuffer readJPEGImage(const ImageRequest& request, int bitsPerPixel);

}  // namespace pelorin

#pragma once

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// Only an OS/2 2.0 bitmap with 4-bit run-length encoding, as far as its codes go.
ImageBuffer readBMPImage(const ImageRequest& request);
std::unique_ptr<GLTexture> readBMPTexture(const ImageRequest& request);

// Whatever the bitmap library reads. A GIF's transparent colour becomes the colour key.
std::unique_ptr<GLTexture> readGBMTexture(const ImageRequest& request);

}  // namespace pelorin

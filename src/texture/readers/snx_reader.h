#pragma once

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// An SNX file is a JFIF stream after some other bytes.
ImageBuffer readSNXImage(const ImageRequest& request, int bitsPerPixel);
std::unique_ptr<GLTexture> readSNXTexture(const ImageRequest& request);

}  // namespace pelorin

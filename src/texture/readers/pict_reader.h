#pragma once

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// Only a version 2 PICT that is one packed rectangle of 8-bit indices; others are refused with a message. The picture
// is reduced by a whole divisor, as the request allows.
ImageBuffer readPICTImage(const ImageRequest& request);
std::unique_ptr<GLTexture> readPICTTexture(const ImageRequest& request);

}  // namespace pelorin

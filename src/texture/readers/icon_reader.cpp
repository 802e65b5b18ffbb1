/*
 * Loads an icon file and passes on one of its bitmaps, as a buffer or as a texture.
 */
#include "texture/readers/icon_reader.h"

#include "platform/bitmap/bitmap_files.h"

namespace pelorin {

ImageBuffer readICOImage(const ImageRequest& request) {
    std::optional<PointerInfo> icon = WinLoadFileIcon(request.fileName);
    if (!icon) return {};
    // The pointer bitmap stands in when there is no colour bitmap.
    return ImageBuffer(std::move(icon->colourBitmap ? icon->colourBitmap : icon->pointerBitmap));
}

std::unique_ptr<GLTexture> readICOTexture(const ImageRequest& request) {
    return makeTexture(readICOImage(request));
}

}  // namespace pelorin

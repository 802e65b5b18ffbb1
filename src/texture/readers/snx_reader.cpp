/*
 * Finds the JFIF stream inside an SNX file, copies it from there to the end into a temporary file,
 * and lets a JPEG reader work on that copy. Both public functions differ only in the reader they
 * pass.
 */
#include "texture/readers/snx_reader.h"

#include <type_traits>

#include "platform/runtime/scoped.h"
#include "platform/runtime/temp_files.h"
#include "texture/readers/jpeg_reader.h"

namespace pelorin {
namespace {

using namespace std::string_view_literals;

// The suffix sv keeps the whole length; as a plain C string this would end at its zero byte, after
// four bytes.
constexpr std::string_view JFIF_START = "\xFF\xD8\xFF\xE0\x00\x10JFIF"sv;
constexpr size_t SEARCHED_SIZE = 16384;

// Lets a JPEG reader read a temporary copy of the stream.
template <class Reader>
std::invoke_result_t<Reader, ImageRequest> readStream(ImageRequest request, Reader readJPEG) {
    const auto file = readWholeFile(request.fileName);
    if (!file) return {};
    const size_t start = asText(*file).substr(0, SEARCHED_SIZE).find(JFIF_START);
    if (start == std::string_view::npos) return {};

    TempFile copy = createTempFile("JPG", "C2T");
    if (!copy.stream) return {};
    const ScopeExit removal([&] { removeFile(copy.name); });
    std::fwrite(&(*file)[start], 1, file->size() - start, copy.stream.get());
    // Must come before the reader opens the copy by name, since buffered bytes may reach the file
    // only on closing.
    if (!closeFile(std::move(copy.stream))) return {};
    request.fileName = copy.name;
    return readJPEG(request);
}

}  // namespace

ImageBuffer readSNXImage(const ImageRequest& request, int bitsPerPixel) {
    return readStream(request, [=](const ImageRequest& copy) { return readJPEGImage(copy, bitsPerPixel); });
}

std::unique_ptr<GLTexture> readSNXTexture(const ImageRequest& request) {
    return readStream(request, readJPEGTexture);
}

}  // namespace pelorin

/*
 * Copies a file block by block through zlib, whose gzread hands on the bytes of a file that isn't
 * compressed as they are. The work is nested so that the destination is closed, and its last
 * errors known, before the copy counts as done. Any failure up to then removes the destination.
 */
#include "vrml2/gunzip.h"

#include <zlib.h>

#include <array>

#include "platform/runtime/files.h"

namespace pelorin {
namespace {

constexpr size_t BLOCK_SIZE = 16384;

using GzipFile = std::unique_ptr<gzFile_s, decltype(&gzclose)>;

bool copyBlocks(gzFile source, std::FILE* destination) {
    std::array<char, BLOCK_SIZE> block;
    for (int count = 0; (count = gzread(source, block.data(), block.size())) > 0;) {
        // The block counts as one item of `count` bytes, so a partial write gives 0.
        if (std::fwrite(block.data(), count, 1, destination) != 1) {
            std::fputs("GZ: failed fwrite\n", stderr);
            return false;
        }
    }
    // A file that is cut short reads like one that has ended; only the error code tells them apart.
    int error = Z_OK;
    const char* message = gzerror(source, &error);
    if (error != Z_OK) std::fprintf(stderr, "%s\n", message);
    return error == Z_OK;
}

bool copyAndClose(gzFile source, File destination) {
    if (!copyBlocks(source, destination.get())) return false;
    // Buffered bytes may be written only on closing, so a full disk can first show here.
    if (closeFile(std::move(destination))) return true;
    std::fputs("GZ: failed fclose\n", stderr);
    return false;
}

}  // namespace

int gunzipFile(const IString& src, const IString& dst, bool toDisk) {
    GzipFile source(gzopen(systemPath(src).c_str(), "rb"), gzclose);
    if (!source) {
        std::fprintf(stderr, "GZ: can't gzopen %s\n", src.c_str());
        return 1;
    }
    File destination = openFile(dst, toDisk ? "wb" : MEMORY_FILE_MODE);
    if (!destination) {
        std::perror(src.c_str());
        return 1;
    }
    if (!copyAndClose(source.get(), std::move(destination))) {
        removeFile(dst);
        return 1;
    }
    // release() keeps the smart pointer from closing the source a second time. The copy is
    // complete by now, so an error here is reported but doesn't change the result.
    if (const int error = gzclose(source.release()); error != Z_OK) {
        std::fprintf(stderr, "GZ: failed gzclose: %s %s\n", src.c_str(), zError(error));
    }
    return 0;
}

}  // namespace pelorin

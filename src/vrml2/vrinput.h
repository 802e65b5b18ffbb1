#pragma once

#include <memory>
#include <string_view>

#include "vrml2/value_types.h"

namespace pelorin {

// A message quotes at most so much of a line; a whole world may stand on one.
inline constexpr size_t MAX_QUOTED_LINE = 4096;

// The name of a memory file that no other reader of the process has had.
IString makeTempFileName();

struct VRTokenBuffer;

// The tokens of one VRML 2.0 file, plain or gzip-compressed. There is no token before checkHeader or next.
class VRInput {
public:
    explicit VRInput(const IString& fileName);
    ~VRInput();

    // Whether the first line that is not blank begins with the VRML 2.0 header; if so, goes to the first token.
    bool checkHeader();

    // Empty at the end of the text, and valid until the reader moves. A string keeps its quotes and backslashes.
    std::string_view token() const { return token_; }
    bool hasToken() const { return !token_.empty(); }
    bool next();
    bool readLine();

    // Moves on if this is the current token.
    bool accept(std::string_view expected);

    // Goes past the bracket or brace that closes the block in which the reader stands; false when the text ends first.
    bool skipBlock();

    // Each consumes the token, good or bad. A bad one is reported and leaves `out` as it was.
    bool readName(VRName& out);
    bool readTime(VRTime& out);
    bool readInt(VRInt& out);
    bool readFloat(VRFloat& out);
    bool readBool(VRBool& out);
    // Like readInt, but with all 32 bits.
    bool readPixel(uint32_t& out);

    // The line of the current token, as the messages of the value readers count it.
    int32_t lineNumber() const;

private:
    void scanString();
    bool readInteger(int64_t& out);
    bool reject(const char* type, std::string_view value, std::string_view remark = {});

    std::unique_ptr<VRTokenBuffer> buffer_;
    std::string_view token_;
};

}  // namespace pelorin

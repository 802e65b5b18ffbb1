#pragma once

#include <utility>

#include "platform/runtime/strings.h"

namespace pelorin {

// Owns a temporary file, or nothing.
class TempCopy {
public:
    TempCopy() = default;
    explicit TempCopy(IString name) : name_(std::move(name)) {}
    ~TempCopy();
    TempCopy(TempCopy&& other) noexcept : name_(std::exchange(other.name_, {})) {}
    TempCopy& operator=(TempCopy&& other) noexcept;

    // Empty when there is no file.
    const IString& name() const { return name_; }

private:
    IString name_;
};

// A copy that keeps up to three characters of the extension; nothing when it could not be made in full.
TempCopy makeTempCopy(const char* fileName);

}  // namespace pelorin

// The mouse pointer.
#pragma once

#include <optional>

#include "platform/window/geometry.h"

namespace pelorin {

using HPOINTER = unsigned long;

struct PointerInfo {
    unsigned shape;        // in the server's pointer font
    bool hasColourBitmap;  // the font's pointers have none
};

// On the desktop.
IPoint WinQueryPointerPos();

// The pointer that is shown over this process's windows.
HPOINTER WinQueryPointer();
void WinSetPointer(HPOINTER pointer);

std::optional<PointerInfo> WinQueryPointerInfo(HPOINTER pointer);
HPOINTER WinCreatePointerIndirect(const PointerInfo& info);
void WinDestroyPointer(HPOINTER pointer);

}  // namespace pelorin

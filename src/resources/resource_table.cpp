/*
 * Answers a browser's questions about the plug-in from one fixed table, which also carries the
 * compressed node library.
 */
#include "resources/resource_table.h"

#include <array>
#include <string_view>

#include "platform/runtime/module.h"
#include "platform/window/plugin_interface.h"
#include "resources/node_library.h"

namespace pelorin {
namespace {

constexpr std::array<uint16_t, 4> VERSION_RECORD{1, 0, 0, 1};

Resource info(NPInfo id, const void* bytes, size_t size) {
    return {NP_INFO_RESOURCE, id, {static_cast<const uint8_t*>(bytes), size}};
}

Resource info(NPInfo id, std::string_view text) {
    // The size leaves out the terminating zero, so whoever reads the text must go by the size.
    return info(id, text.data(), text.size());
}

}  // namespace

PELORIN_EXPORT const Resource* moduleResources(size_t* count) {
    // Static because the caller keeps a pointer into it after the return. The lists separated by
    // bars match by position: the third type, x-worldz/x-vrmlz, belongs to the third description
    // and to wrl.gz.
    static const std::array table{
        info(NP_INFO_VERSION, VERSION_RECORD.data(), sizeof VERSION_RECORD),
        info(NP_INFO_MIME_TYPES, "x-world/x-vrml|model/vrml|x-worldz/x-vrmlz"),
        info(NP_INFO_TYPE_DESCRIPTIONS, "VRML world|VRML world|Compressed VRML world"),
        info(NP_INFO_FILE_EXTENSIONS, "wrl|wrz|wrl.gz"),
        info(NP_INFO_FILE_NAME, "nppelorn.so"),
        info(NP_INFO_DESCRIPTION, "Pelorin shows VRML 2.0 and VRML 1.0 worlds"),
        Resource{NODE_LIBRARY_RESOURCE_TYPE, NODE_LIBRARY_RESOURCE_ID, compressedNodeLibrary()},
    };
    *count = table.size();
    return table.data();
}

}  // namespace pelorin

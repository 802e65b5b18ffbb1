/*
 * Keeps the one table of behaviours, keyed by type name, that serves the nodes of all worlds, and
 * supplies the default handling of an event. The table owns its processes, so a pointer from a
 * lookup holds until the table is cleared.
 */
#include "vrml2/vrprocess.h"

#include <iostream>

#include "platform/runtime/collections.h"
#include "vrml2/vrfield.h"

namespace pelorin {
namespace {

using ProcessTable = KeySortedSet<std::unique_ptr<VRProcess>>;
ProcessTable processRegistry;

void addProcess(ProcessTable& registry, std::unique_ptr<VRProcess> process) {
    // Copied first, because the process is moved away before the message needs its name.
    const IString name = process->name;
    if (registry.emplace(name, std::move(process)).second) return;
    std::cerr << "A process has been multiply registered, '" << name
              << "' has already been registered and may not be redefined, please notify the developer of this error, "
                 "processing will continue."
              << std::endl;
}

}  // namespace

void VRProcess::receiveEvent(VRNode& /*node*/, VRField& dst, const VRField& src, VRTime time) {
    dst.assign(src);
    dst.sendEvent(time);
}

void registerProcess(std::unique_ptr<VRProcess> process) {
    addProcess(processRegistry, std::move(process));
}

VRProcess* findProcess(std::string_view name) {
    return lookUp(processRegistry, name);
}

void clearProcessRegistry() {
    processRegistry.clear();
}

}  // namespace pelorin

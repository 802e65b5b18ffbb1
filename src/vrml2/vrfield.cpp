/*
 * Keeps a field's routes, sends events along them and reads the part that all list fields share.
 * An event goes from sendEvent to each destination's deliverEvent, which hands it to the owning
 * node. Both ends test timeStamp: a sender stamps itself before it delivers, so a route that leads
 * back finds the time already used.
 */
#include "vrml2/vrfield.h"

#include <iostream>
#include <unordered_set>

#include "vrml2/dump.h"
#include "vrml2/limits.h"
#include "vrml2/vrinput.h"
#include "vrml2/vrnode.h"

namespace pelorin {

struct VRField::Destinations {
    static constexpr size_t SHORT_LIST = 16;

    VRPtrArray<VRField> inOrder;
    std::unique_ptr<std::unordered_set<VRField*>> index;  // only once the list is too long to search

    void add(VRField* field) {
        if (!index && inOrder.size() >= SHORT_LIST) {
            // The 17th destination builds the index from the 16 before it.
            index = std::make_unique<std::unordered_set<VRField*>>(inOrder.begin(), inOrder.end());
        }
        const bool isNew = index ? index->insert(field).second : std::count(inOrder.begin(), inOrder.end(), field) == 0;
        if (isNew) inOrder.push_back(field);
    }
};

VRField::VRField(FieldClass ofClass) : fieldClass(ofClass) {}

VRField::~VRField() = default;

std::string_view VRField::name() const {
    return decl ? std::string_view(decl->name) : std::string_view();
}

bool VRField::write(int indent) const {
    dumpAt(indent) << name() << ' ' << std::endl;
    return true;
}

void VRField::addDestination(VRField& destination) {
    if (!destinations_) destinations_ = std::make_unique<Destinations>();
    destinations_->add(&destination);
}

std::span<VRField* const> VRField::destinations() const {
    return destinations_ ? destinations_->inOrder : std::span<VRField* const>();
}

void VRField::sendEvent(VRTime time) {
    if (timeStamp >= time) return;
    timeStamp = time;
    // By index: a receiver may add destinations.
    for (size_t i = 0; i < destinations().size(); ++i) destinations()[i]->deliverEvent(*this, timeStamp);
}

void VRField::deliverEvent(const VRField& source, VRTime time) {
    if (!(time > timeStamp) || !owner || source.fieldClass != fieldClass) return;
    if (const Descent descent(eventDepth); descent) owner->receiveEvent(*this, source, time);
}

bool VRMField::read(VRInput& input) {
    if (!input.accept("[")) return readElement(input);

    bool ok = true;
    while (ok && input.token() != "]") ok = readElement(input);
    // skipBlock comes first so that it runs after a failure too: the reader must leave the list,
    // past the "]" or past what is left of a broken one.
    return input.skipBlock() && ok;
}

void VRMField::growCapacity(int32_t wanted, int32_t step) {
    if (wanted < 1) {
        capacity_ = 0;
    } else if (wanted >= capacity_) {
        // With a step of 21, the first element gives 21, the 21st gives 42, and a sudden wish for
        // 100 gives 100.
        capacity_ = std::max(capacity_ + step, wanted);
    }
}

}  // namespace pelorin

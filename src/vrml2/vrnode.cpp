#include "vrml2/vrnode.h"

#include "platform/runtime/scoped.h"
#include "vrml2/dump.h"
#include "vrml2/field_types.h"
#include "vrml2/limits.h"
#include "vrml2/reader.h"
#include "vrml2/world_state.h"

namespace pelorin {

VRNode* currentProtoInstance = nullptr;
VRNode* currentProtoScope = nullptr;
VRPtrArray<VRNode> liveNodes;

// One entry into a PROTO body. The frames link up the stack, from the innermost instance outwards.
struct InstanceFrame {
    VRNode* instance;
    const InstanceFrame* outer;
};

namespace {

constexpr InstanceFrame OUTSIDE_ALL_BODIES{nullptr, nullptr};
const InstanceFrame* innermostFrame = &OUTSIDE_ALL_BODIES;

class [[nodiscard]] InsideInstance {
public:
    explicit InsideInstance(VRNode& instance) : frame_{&instance, innermostFrame} {}

private:
    InstanceFrame frame_;
    ScopedValue<const InstanceFrame*> innermost_{innermostFrame, &frame_};
    ScopedValue<VRNode*> current_{currentProtoInstance, frame_.instance};
};

// The nearest entry into the body of this PROTO, or else the frame outside all bodies.
const InstanceFrame* findFrame(const InstanceFrame* frame, const VRProto* proto) {
    if (!proto) return &OUTSIDE_ALL_BODIES;
    while (frame->instance && frame->instance->proto != proto) frame = frame->outer;
    return frame;
}

VRPtrArray<VRNode>* worldListFor(std::string_view typeName, WorldState& state) {
    if (typeName == "Viewpoint") return &state.viewpoints;
    if (typeName == "Background") return &state.backgrounds;
    if (typeName == "Fog") return &state.fogs;
    if (typeName == "NavigationInfo") return &state.navigationInfos;
    return typeName.find("Sensor") != std::string_view::npos ? &state.sensors : nullptr;
}

bool isNamedBefore(const std::unique_ptr<VRField>& field, std::string_view name) {
    return field->decl->name < name;
}

}  // namespace

VRField* VRFields::find(std::string_view name) const {
    const auto place = std::lower_bound(fields_.begin(), fields_.end(), name, isNamedBefore);
    return place != fields_.end() && (*place)->decl->name == name ? place->get() : nullptr;
}

VRField& VRFields::add(std::unique_ptr<VRField> field) {
    const auto place = std::lower_bound(fields_.begin(), fields_.end(), field->name(), isNamedBefore);
    if (place != fields_.end() && (*place)->name() == field->name()) return **place;
    return **fields_.insert(place, std::move(field));
}

void VRFields::write(int indent) const {
    dumpAt(0) << "VRFields number of elements -> " << size() << std::endl;
    for (const auto& field : fields_) field->write(indent);
}

void VRFields::renderAll() const {
    // By index: drawing may create fields.
    for (size_t i = 0; i < size(); ++i) (*this)[i].render();
}

VRNodes::VRNodes() = default;

VRNodes::~VRNodes() {
    destroyBackwards(nodes_);
}

void VRNodes::add(std::unique_ptr<VRNode> node) {
    VRNode& added = *nodes_.emplace_back(std::move(node));
    WorldState* state = added.getWorldState();
    if (!state) return;
    added.worldList_ = worldListFor(added.typeName(), *state);
    if (!added.worldList_) return;

    added.worldList_->push_back(&added);
    added.bindable = added.worldList_ != &state->sensors;
    hasBindables_ |= added.bindable;
}

void VRNodes::write(int indent) const {
    dumpAt(0) << "VRNodes number of elements -> " << size() << std::endl;
    for (const auto& node : nodes_) {
        if (node != nodes_.front()) dumpAt(indent) << ',' << std::endl;
        node->write(indent);
    }
}

void VRNodes::render() {
    if (nodes_.empty()) return;
    addViewpointIfWorldHasNone();
    if (hasBindables_) renderBoundViewpoint();
    for (const auto& node : nodes_) {
        if (!node->bindable) node->render();
    }
}

void VRNodes::addViewpointIfWorldHasNone() {
    VRNode* first = nodes_.front().get();
    const WorldState* state = first->getWorldState();
    if (!state || !state->viewpoints.empty()) return;
    if (VRProto* type = findProto(first, "Viewpoint")) add(std::make_unique<VRNode>(first, type));
}

void VRNodes::renderBoundViewpoint() {
    for (const auto& node : nodes_) {
        if (!node->bindable || !nodeVisits.take()) continue;
        node->adoptCurrentInstance();
        const auto& viewpoints = node->getWorldState()->viewpoints;
        if (!viewpoints.empty() && viewpoints.front() == node.get()) node->render();
    }
}

VRNode::VRNode(VRNode* inScope, VRProto* type)
    : proto(type), scope(inScope), worldState_(inScope ? inScope->worldState_ : nullptr), liveIndex_(liveNodes.size()) {
    liveNodes.push_back(this);
    // A type's body is read with its declaration, before any node of it.
    isProtoInstance_ = worldState_ && proto && !proto->body->empty();
    if (isProtoInstance_) worldState_->protoInstances[proto].push_back(this);
}

VRNode::~VRNode() {
    leaveWorldLists();
    destroyContent();
    if (scope && !defName.empty()) removeFrom(scope->namedChildren, this);
    if (currentProtoScope == this) currentProtoScope = nullptr;

    liveNodes[liveIndex_] = liveNodes.back();
    liveNodes[liveIndex_]->liveIndex_ = liveIndex_;
    liveNodes.pop_back();
}

void VRNode::leaveWorldLists() {
    if (worldList_) removeFrom(*worldList_, this);
    if (isProtoInstance_) {  // then the node has a world state
        const auto instances = worldState_->protoInstances.find(proto);
        if (instances != worldState_->protoInstances.end()) removeFrom(instances->second, this);
    }
    if (!worldState_ || defName.empty()) return;
    removeFrom(worldState_->namedNodes, this);
    if (const auto entry = worldState_->defNames.find(defName); entry != worldState_->defNames.end()) {
        entry->second = nullptr;
    }
}

void VRNode::destroyContent() {
    for (; routes && !routes->empty(); routes->pop_back()) {
        if (worldState_) removeFrom(worldState_->routes, routes->back().get());
    }
    namedChildren.clear();
    renderData.reset();
    fields.clear();
    protos.reset();
}

void VRNode::addProto(std::unique_ptr<VRProto> type) {
    if (!protos) protos = std::make_unique<KeySortedSet<std::unique_ptr<VRProto>>>();
    const IString& name = type->name;
    protos->try_emplace(name, std::move(type));
}

void VRNode::addRoute(std::unique_ptr<VRRoute> route) {
    if (!routes) routes = std::make_unique<VRRoutes>();
    routes->push_back(std::move(route));
    if (worldState_) worldState_->routes.push_back(routes->back().get());
}

bool VRNode::write(int indent) const {
    std::ostream& out = dumpAt(indent);
    if (proto) {
        if (!defName.empty()) out << "DEF " << defName << ' ';
        out << proto->name << " {" << std::endl;
        fields.write(indent + 1);
        dumpAt(indent) << '}' << std::endl;
    } else {
        out << "USE " << useName << std::endl;
    }
    if (routes) routes->write(indent + 1);
    return true;
}

// Names are entered and looked up at every draw, so each node keeps its place in the table.
VRNode*& VRNode::defNameEntry(const IString& name) {
    if (!defNameEntry_) defNameEntry_ = &worldState_->defNames[name];
    return *defNameEntry_;
}

void VRNode::registerDef() {
    if (proto && worldState_ && !defName.empty()) defNameEntry(defName) = this;
}

VRNode& VRNode::resolveUse() {
    if (proto || !worldState_ || useName.empty()) return *this;
    if (VRNode* named = defNameEntry(useName)) return *named;
    ++worldState_->unresolvedUses;
    return *this;
}

std::string_view VRNode::typeName() {
    const VRProto* type = resolveUse().proto;
    return type ? std::string_view(type->name) : std::string_view();
}

VRField* VRNode::getField(std::string_view name, bool create) {
    VRNode& target = resolveUse();
    // A USE makes no events of its own.
    if (&target != this && !target.getLocalField(name, false)) return nullptr;

    VRField* field = target.getLocalField(name, create);
    if (field && !field->isName.empty()) field = target.followIS(*field, create);
    if (field && create) field->mayChange = true;
    return field;
}

VRField* VRNode::getLocalField(std::string_view name, bool create) {
    if (VRField* own = fields.find(name)) return own;
    const VRFieldDecl* decl = proto ? proto->findDecl(name) : nullptr;
    if (!decl) return nullptr;
    if (!create) return decl->defaultValue.get();

    std::unique_ptr<VRField> field = createField(decl->typeName);
    if (!field) return nullptr;
    field->decl = decl;
    field->owner = this;
    if (decl->defaultValue) field->assign(*decl->defaultValue);
    return &fields.add(std::move(field));
}

// Goes outwards from instance to instance, for as long as the field is mapped to one of its own class. Each step leads
// to a PROTO that was declared later, so the way ends.
VRField* VRNode::followIS(VRField& mapped, bool create) {
    VRField* field = &mapped;
    const InstanceFrame* frame = innermostFrame;
    for (VRNode* node = this; !field->isName.empty();) {
        frame = findFrame(frame, node->enclosingProto);
        node = frame->instance ? frame->instance : node->instance;
        if (frame->outer) frame = frame->outer;

        VRField* outer = node ? node->getLocalField(field->isName, false) : nullptr;
        if (!outer || outer->fieldClass != field->fieldClass) break;
        field = create && outer->isDefault ? node->getLocalField(field->isName, true) : outer;
    }
    return field;
}

VRProcess* VRNode::getProcess() {
    if (!process) process = findProcess(proto->name);
    return process;
}

const InstanceFrame* VRNode::adoptCurrentInstance() {
    const InstanceFrame* frame = findFrame(innermostFrame, enclosingProto);
    if (frame->instance) instance = frame->instance;
    return frame;
}

void VRNode::render() {
    const Descent descent(drawDepth);
    if (!descent || !nodeVisits.take()) return;
    if (VRNode& target = resolveUse(); target.proto) target.renderTyped();
}

void VRNode::renderTyped() {
    // A node of a PROTO body may be entered again for another instance. For the same one it is a cycle.
    const InstanceFrame* frame = adoptCurrentInstance();
    if (drawnIn_ == frame) return;
    const ScopedValue beingDrawn(drawnIn_, frame);

    registerDef();
    for (VRNode* child : namedChildren) child->registerDef();

    if (getProcess()) process->render(*this);
    if (proto->body->empty()) return;
    const InsideInstance inside(*this);
    proto->body->render();
}

void VRNode::tick(VRTime now) {
    VRNode& target = resolveUse();
    if (!target.proto || !target.getProcess()) return;
    if (target.enclosingProto && target.worldState_) {
        target.tickInEachInstance(now);
    } else {
        target.process->tick(target, now);
    }
}

// A sensor in a PROTO body is shared by all instances of the PROTO. It runs for each of them, as the one that is
// current, so that what it sends goes out through the IS of that instance. Without an instance it runs on its own.
void VRNode::tickInEachInstance(VRTime now) {
    const auto found = worldState_->protoInstances.find(enclosingProto);
    if (found == worldState_->protoInstances.end() || found->second.empty()) return process->tick(*this, now);
    // The list stays where it is as others are added; what a tick sends may change the list itself.
    const VRPtrArray<VRNode>& instances = found->second;
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (size_t i = 0; i < instances.size(); ++i) {
        const InsideInstance inside(*instances[i]);
        adoptCurrentInstance();
        process->tick(*this, now);
    }
}

void VRNode::receiveEvent(VRField& dst, const VRField& src, VRTime time) {
    if (VRNode& target = resolveUse(); target.proto) target.receiveEventAs(dst.name(), dst, src, time);
}

// `dst` stays the outermost instance's field all the way in; `name` is what this node calls it.
void VRNode::receiveEventAs(std::string_view name, VRField& dst, const VRField& src, VRTime time) {
    if (getProcess()) process->receiveEvent(*this, dst, src, time);
    if (!proto->body->empty()) forwardToBody(name, dst, src, time);
}

// Only to the top-level nodes of the body.
void VRNode::forwardToBody(std::string_view name, VRField& dst, const VRField& src, VRTime time) {
    const Descent descent(eventDepth);
    if (!descent) return;
    const InsideInstance inside(*this);

    const VRNodes& body = *proto->body;
    for (size_t n = 0; n < body.size() && forwardedEvents.take(); ++n) {
        VRNode& node = body[n];
        node.instance = this;
        for (size_t f = 0; f < node.fields.size(); ++f) {
            const VRField& field = node.fields[f];
            if (field.isName != name || field.fieldClass != dst.fieldClass) continue;
            node.receiveEventAs(field.name(), dst, src, time);
            // The process may have created fields before this one.
            while (&node.fields[f] != &field) ++f;
        }
    }
}

void initLiveNodes() {
    constexpr size_t NODES_OF_A_MODEST_WORLD = 1024;
    liveNodes.reserve(NODES_OF_A_MODEST_WORLD);
}

void termLiveNodes() {
    liveNodes.shrink_to_fit();
}

void isLiveNode(VRNode*& node) {
    if (std::find(liveNodes.begin(), liveNodes.end(), node) == liveNodes.end()) node = nullptr;
}

void beginWalk(const WorldState& state) {
    nodeVisits.refill(state.repeatedVisits + std::ssize(liveNodes));
}

}  // namespace pelorin

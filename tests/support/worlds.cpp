/*
 * Loads VRML worlds from text by way of a scratch file, and stands in for the web while they ask
 * for URLs. The scene model starts with the first world and lasts until the process exits.
 */
#include "support/worlds.h"

#include <stdexcept>

#include "platform/runtime/files.h"
#include "resources/node_library.h"
#include "vrml2/field_types.h"
#include "vrml2/url_requests.h"

namespace pelorin::test {
namespace {

struct SceneModel {
    SceneModel() {
        initLiveNodes();
        initFieldTypes();
        writeWholeFile(NODE_LIBRARY_FILE, MEMORY_FILE_MODE, compressedNodeLibrary());
    }
    // Shut down in the reverse of the order in which the constructor started things.
    ~SceneModel() {
        termProtoLibrary();
        termFieldTypes();
        termLiveNodes();
    }
};

// The requester is a static function without an object, so it finds its site here. One site at a
// time can therefore answer.
FakeSite* currentSite = nullptr;

}  // namespace

void startSceneModel() {
    static const SceneModel model;
}

std::unique_ptr<VRWorld> loadWorld(const std::string& text) {
    startSceneModel();
    auto world = std::make_unique<VRWorld>();
    // The scratch file is a temporary that lives until this statement ends, so it is there for the
    // load and removed right after.
    world->load(ScratchFile(VRML2_HEADER + text).name(), SITE + "world.wrl");
    return world;
}

VRNode& nodeNamed(VRWorld& world, std::string_view name) {
    for (VRNode* node : world.state().namedNodes) {
        if (node->defName == name) return *node;
    }
    throw std::out_of_range(std::string(name));
}

FakeSite::FakeSite() {
    currentSite = this;
    setURLRequester(answer);
}

FakeSite::~FakeSite() {
    setURLRequester(nullptr);
    currentSite = nullptr;
}

void FakeSite::serve(const std::string& name, std::string_view content) {
    // "a.png" gets the extension "png". A name already served keeps its first content, as
    // try_emplace does not replace.
    files_.try_emplace(name, content, name.substr(name.rfind('.') + 1));
}

IString FakeSite::answer(const IString& url) {
    currentSite->requests.push_back(url);
    if (!url.starts_with(SITE)) return URL_ERROR;

    const std::string name = url.substr(SITE.size());
    // A name not yet in the map starts at 0 and is answered at once. Set to 2, the first two
    // requests wait and the third is answered; the count then goes below zero, which still means
    // no waiting.
    if (currentSite->waitsLeft[name]-- > 0) return URL_WAIT;
    const auto file = currentSite->files_.find(name);
    return file == currentSite->files_.end() ? URL_ERROR : file->second.name();
}

}  // namespace pelorin::test

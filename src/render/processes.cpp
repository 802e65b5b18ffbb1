/*
 * Ties each node type's name to the process class that gives it its behaviour. Start-up goes
 * through one constant table, has a small factory function make the process of each row, and hands
 * it to the process registry, which shut-down empties again. Types with nothing to draw share the
 * plain base class, yet each gets an object of its own under its own name. A new node type needs
 * its header included here and a row in the table.
 */
#include "render/processes.h"

#include "render/animation/interpolators.h"
#include "render/animation/time_sensor.h"
#include "render/animation/view_sensors.h"
#include "render/appearance/shape.h"
#include "render/appearance/textures.h"
#include "render/geometry/elevation_grid.h"
#include "render/geometry/extrusion.h"
#include "render/geometry/face_set.h"
#include "render/geometry/lines_and_points.h"
#include "render/geometry/primitives.h"
#include "render/groups/inline.h"
#include "render/groups/selectors.h"
#include "render/groups/transforms.h"
#include "render/scene/environment.h"
#include "render/scene/lights.h"
#include "render/scene/scene.h"
#include "render/scene/viewpoint.h"

namespace pelorin {
namespace {

// Gives every process class a factory of the same signature, so that plain function pointers to
// them fit in a constant table. Process must be concrete, derive from VRProcess and be
// constructible from a name.
template <class Process>
std::unique_ptr<VRProcess> make(const char* name) {
    // The pointer converts to one to the base class, which is how the registry receives it.
    return std::make_unique<Process>(name);
}

// The name is handed back to the factory by initProcesses, so rows may share one: FontStyle and
// Text both point to make<OpenGLProcess> and still yield two objects with different names.
struct ProcessRegistrar {
    const char* name;
    std::unique_ptr<VRProcess> (*create)(const char* name);
};

// A plain OpenGLProcess draws nothing, and stores events and sends them on. AudioClip and Sound have no process at all.
constexpr ProcessRegistrar PROCESSES[] = {
    {"OpenGL", make<OpenGLProcess>},
    {"Group", make<GroupProcess>},
    {"Anchor", make<AnchorProcess>},
    {"Billboard", make<BillboardProcess>},
    {"Collision", make<CollisionProcess>},
    {"Transform", make<TransformProcess>},
    {"Inline", make<InlineProcess>},
    {"LOD", make<LODProcess>},
    {"Switch", make<SwitchProcess>},
    {"Appearance", make<AppearanceProcess>},
    {"FontStyle", make<OpenGLProcess>},
    {"ImageTexture", make<ImageTextureProcess>},
    {"Material", make<MaterialProcess>},
    {"MovieTexture", make<OpenGLProcess>},
    {"PixelTexture", make<PixelTextureProcess>},
    {"TextureTransform", make<TextureTransformProcess>},
    {"Color", make<OpenGLProcess>},
    {"Coordinate", make<OpenGLProcess>},
    {"Normal", make<OpenGLProcess>},
    {"TextureCoordinate", make<OpenGLProcess>},
    {"Shape", make<ShapeProcess>},
    {"Box", make<BoxProcess>},
    {"Cone", make<ConeProcess>},
    {"Cylinder", make<CylinderProcess>},
    {"IndexedFaceSet", make<IndexedFaceSetProcess>},
    {"IndexedLineSet", make<IndexedLineSetProcess>},
    {"ElevationGrid", make<ElevationGridProcess>},
    {"Extrusion", make<ExtrusionProcess>},
    {"PointSet", make<PointSetProcess>},
    {"Sphere", make<SphereProcess>},
    {"Text", make<OpenGLProcess>},
    {"DirectionalLight", make<DirectionalLightProcess>},
    {"PointLight", make<PointLightProcess>},
    {"SpotLight", make<SpotLightProcess>},
    {"Scene", make<SceneProcess>},
    {"Background", make<BackgroundProcess>},
    {"Fog", make<FogProcess>},
    {"NavigationInfo", make<NavigationInfoProcess>},
    {"Viewpoint", make<ViewpointProcess>},
    {"ColorInterpolator", make<ColorInterpolatorProcess>},
    {"CoordinateInterpolator", make<CoordinateInterpolatorProcess>},
    {"NormalInterpolator", make<NormalInterpolatorProcess>},
    {"OrientationInterpolator", make<OrientationInterpolatorProcess>},
    {"PositionInterpolator", make<PositionInterpolatorProcess>},
    {"ScalarInterpolator", make<ScalarInterpolatorProcess>},
    {"CylinderSensor", make<OpenGLProcess>},
    {"PlaneSensor", make<OpenGLProcess>},
    {"ProximitySensor", make<ProximitySensorProcess>},
    {"SphereSensor", make<OpenGLProcess>},
    {"TimeSensor", make<TimeSensorProcess>},
    {"TouchSensor", make<OpenGLProcess>},
    {"VisibilitySensor", make<VisibilitySensorProcess>},
    {"Script", make<OpenGLProcess>},
    {"WorldInfo", make<OpenGLProcess>},
};

}  // namespace

// Ownership of each new process passes to the registry. The names are string literals and outlive
// every process. Values that differ from node to node belong in the node's RenderData, not in the
// process.
void initProcesses() {
    for (const auto& [name, create] : PROCESSES) registerProcess(create(name));
}

// Clears the registry as a whole, not name by name, so a process registered elsewhere would go
// too.
void termProcesses() {
    clearProcessRegistry();
}

}  // namespace pelorin

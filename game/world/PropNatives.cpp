// Props: the game's objects.
#include "Terrain.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// CREATE_OBJECT(model, x, y, z, network, scriptHost, dynamic)
void CreateObject(W &w, C &c) {
    const ModelInfo *model = FindModel(c.Unsigned(0));
    // An unknown hash, a model of another kind or one not yet loaded writes nothing, so the script
    // reads handle 0.
    if (model != nullptr && model->kind == ModelKind::Prop && w.ModelLoaded(model->hash))
        c.ReturnInt(w.Spawn(EntityKind::Prop, *model, c.Vector(1), 0.0f, true).handle);
}

constexpr WorldNative kNatives[] = {
    {"CREATE_OBJECT", &CreateObject},
    {"CREATE_OBJECT_NO_OFFSET", &CreateObject},
    {"PLACE_OBJECT_ON_GROUND_PROPERLY", [](W &w, C &c) {
         if (Entity *e = w.Find(c.Int(0), EntityKind::Prop)) {
             // Subtracting minimum.z lifts the origin until the model's lower bound meets the
             // ground: with ground at 30 and a minimum.z of -0.5, the origin goes to 30.5.
             e->position.z = GroundHeight(e->position.x, e->position.y) - e->model->minimum.z;
             e->pitch = e->roll = 0;
             c.ReturnBool(true);
         }
     }},
};

}  // namespace

std::span<const WorldNative> PropNatives() { return kNatives; }

}  // namespace tolvane::game

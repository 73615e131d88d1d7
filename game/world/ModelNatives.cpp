// Model streaming: a request is loaded a few frames later; what the model
// table says of each model.
#include "Joaat.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// The kind is a template argument, so an instantiation is an ordinary function whose address can
// stand in the table below. A hash that FindModel does not know answers false.
template <ModelKind Kind>
void IsThisModelA(W &, C &c) {
    const ModelInfo *model = FindModel(c.Unsigned(0));
    c.ReturnBool(model != nullptr && model->kind == Kind);
}

// Outside the catalogue; scripts reach it by hash (natives.invoke).
constexpr NativeRow kIsModelAPed{0, "IS_MODEL_A_PED", 0x75816577FEA6DAD5, ResultType::Signed, 1, {ParamType::Hash}};

// The hash is argument 0 and the two corners go out through arguments 1 and 2. For an unknown hash
// nothing is written, so the script's vectors keep what they held before.
void Dimensions(W &, C &c) {
    if (const ModelInfo *model = FindModel(c.Unsigned(0))) {
        PutVector(c.Pointer<Vector3Record>(1), model->minimum);
        PutVector(c.Pointer<Vector3Record>(2), model->maximum);
    }
}

constexpr WorldNative kNatives[] = {
    {"REQUEST_MODEL", [](W &w, C &c) { w.RequestModel(c.Unsigned(0)); }},
    {"HAS_MODEL_LOADED", [](W &w, C &c) { c.ReturnBool(w.ModelLoaded(c.Unsigned(0))); }},
    {"SET_MODEL_AS_NO_LONGER_NEEDED", [](W &w, C &c) { w.ReleaseModel(c.Unsigned(0)); }},
    {"IS_MODEL_VALID", [](W &, C &c) { c.ReturnBool(FindModel(c.Unsigned(0)) != nullptr); }},
    {"IS_MODEL_IN_CDIMAGE", [](W &, C &c) { c.ReturnBool(FindModel(c.Unsigned(0)) != nullptr); }},
    {"IS_MODEL_A_VEHICLE", [](W &, C &c) {
         // FindModel may give null, so that test comes before the kind is read.
         const ModelInfo *model = FindModel(c.Unsigned(0));
         c.ReturnBool(model != nullptr && IsVehicleKind(model->kind));
     }},
    {kIsModelAPed.name, [](W &, C &c) {
         // Animals count as peds here: a_c_chop answers true, although IS_PED_HUMAN is false for a
         // ped with that model.
         const ModelInfo *model = FindModel(c.Unsigned(0));
         c.ReturnBool(model != nullptr && IsPedKind(model->kind));
     }, &kIsModelAPed},
    {"IS_THIS_MODEL_A_CAR", &IsThisModelA<ModelKind::Car>},
    {"IS_THIS_MODEL_A_BIKE", &IsThisModelA<ModelKind::Bike>},
    {"IS_THIS_MODEL_A_BICYCLE", &IsThisModelA<ModelKind::Bicycle>},
    {"IS_THIS_MODEL_A_QUADBIKE", &IsThisModelA<ModelKind::Quadbike>},
    {"IS_THIS_MODEL_A_HELI", &IsThisModelA<ModelKind::Heli>},
    {"IS_THIS_MODEL_A_PLANE", &IsThisModelA<ModelKind::Plane>},
    {"IS_THIS_MODEL_A_BOAT", &IsThisModelA<ModelKind::Boat>},
    {"IS_THIS_MODEL_A_TRAIN", &IsThisModelA<ModelKind::Train>},
    {"GET_MODEL_DIMENSIONS", &Dimensions},
    {"GET_DISPLAY_NAME_FROM_VEHICLE_MODEL", [](W &, C &c) {
         // The fallback text serves two cases: a hash outside the model table, and a model in it
         // without a display name. The hash of prop_bench_01a therefore gives CARNOTFOUND too.
         const ModelInfo *model = FindModel(c.Unsigned(0));
         c.ReturnText(model != nullptr && model->displayName != nullptr ? model->displayName : "CARNOTFOUND");
     }},
    {"GET_HASH_KEY", [](W &, C &c) { c.ReturnUnsigned(Joaat(c.Text(0))); }},
};

}  // namespace

// The span points into the constexpr array above, which has static storage, so it stays valid for
// the whole run.
std::span<const WorldNative> ModelNatives() { return kNatives; }

}  // namespace tolvane::game

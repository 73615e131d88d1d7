// The sixteen pointer types this module shares. The table is sorted by the
// byte order of the mangled names: registry lookups bisect it.
#include "binding/runtime/Descriptors.h"
#include "binding/runtime/Registry.h"

namespace {

// Holds the static tables from which LinkRegistry builds the module's part of the type ring. On
// the first link FillTable walks the initial types and casts by one shared index, puts either the
// own descriptor or a peer's of the same name into the slot, and pushes the casts onto the one
// chosen. A new type therefore needs the same position in each table. Byte order puts capitals
// before the underscore and the underscore before small letters, so _p_Vector3 precedes
// _p___int64, which precedes _p_char.
TypeDescriptor OwnTypes[kDescriptorCount] = {
    {"_p_Vector3", "Vector3 *", nullptr, nullptr, nullptr, 0},
    {"_p___int64", "__int64 *|LONGLONG *|LONG64 *", nullptr, nullptr, nullptr, 0},
    {"_p_char", "CHAR *|TCHAR *|char *|CCHAR *", nullptr, nullptr, nullptr, 0},
    {"_p_float", "FLOAT *|float *", nullptr, nullptr, nullptr, 0},
    {"_p_int",
     "Ped *|BOOL *|TaskSequence *|int *|Pickup *|Texture *|FireId *|ColourIndex *|Interior *|"
     "Train *|CarGenerator *|ScrHandle *|INT_PTR *|Object *|TextureDict *|Camera *|INT *|Blip *|"
     "Entity *|Group *|Sphere *|CoverPoint *|Vehicle *|LONG32 *|Player *|Cam *|Weapon *|INT32 *",
     nullptr, nullptr, nullptr, 0},
    {"_p_long", "SHANDLE_PTR *|LONG_PTR *|LONG *|HRESULT *|long *|SSIZE_T *", nullptr, nullptr,
     nullptr, 0},
    {"_p_p_char",
     "PTCH *|PCTSTR *|LPCTSTR *|LPTCH *|PUTSTR *|LPUTSTR *|PCUTSTR *|LPCUTSTR *|char **|PTSTR *|"
     "LPTSTR *",
     nullptr, nullptr, nullptr, 0},
    {"_p_p_unsigned_long", "unsigned long **|PLCID *", nullptr, nullptr, nullptr, 0},
    {"_p_short", "HALF_PTR *|short *|SHORT *|INT16 *", nullptr, nullptr, nullptr, 0},
    {"_p_signed___int64", "INT64 *|signed __int64 *", nullptr, nullptr, nullptr, 0},
    {"_p_signed_char", "signed char *|INT8 *", nullptr, nullptr, nullptr, 0},
    {"_p_unsigned___int64",
     "UINT64 *|DWORD64 *|unsigned __int64 *|DWORDLONG *|ULONGLONG *|ULONG64 *", nullptr, nullptr,
     nullptr, 0},
    {"_p_unsigned_char", "FCHAR *|unsigned char *|UCHAR *|BYTE *|TBYTE *|UINT8 *|BOOLEAN *",
     nullptr, nullptr, nullptr, 0},
    {"_p_unsigned_int", "UINT32 *|DWORD32 *|UINT *|unsigned int *|UINT_PTR *|ULONG32 *", nullptr,
     nullptr, nullptr, 0},
    {"_p_unsigned_long",
     "HANDLE_PTR *|DWORD *|Hash *|ULONG_PTR *|uint *|DWORD_PTR *|FLONG *|unsigned long *|ULONG *|"
     "Void *|Any *|SIZE_T *|LCID *",
     nullptr, nullptr, nullptr, 0},
    {"_p_unsigned_short", "WORD *|UHALF_PTR *|unsigned short *|USHORT *|FSHORT *|LANGID *|UINT16 *",
     nullptr, nullptr, nullptr, 0},
};

// Each type accepts only itself; the list ends with an all-null entry.
CastEntry OwnCasts[kDescriptorCount][2] = {
    {{&OwnTypes[0], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[1], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[2], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[3], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[4], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[5], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[6], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[7], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[8], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[9], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[10], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[11], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[12], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[13], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[14], nullptr, nullptr, nullptr}, {}},
    {{&OwnTypes[15], nullptr, nullptr, nullptr}, {}},
};

// FillTable only reads these pointers, so entry i stays the module's own descriptor even when slot
// i ends up with a peer's.
TypeDescriptor *OwnTypeList[kDescriptorCount] = {
    &OwnTypes[0], &OwnTypes[1], &OwnTypes[2],  &OwnTypes[3],  &OwnTypes[4],  &OwnTypes[5],
    &OwnTypes[6], &OwnTypes[7], &OwnTypes[8],  &OwnTypes[9],  &OwnTypes[10], &OwnTypes[11],
    &OwnTypes[12], &OwnTypes[13], &OwnTypes[14], &OwnTypes[15],
};

// Element i points to the first entry of row i, and FillTable steps from there until it meets a
// null type. The entries must stay writable: when a peer already has the source type, the entry's
// type is redirected to the peer's descriptor.
CastEntry *OwnCastList[kDescriptorCount] = {
    OwnCasts[0], OwnCasts[1], OwnCasts[2],  OwnCasts[3],  OwnCasts[4],  OwnCasts[5],
    OwnCasts[6], OwnCasts[7], OwnCasts[8],  OwnCasts[9],  OwnCasts[10], OwnCasts[11],
    OwnCasts[12], OwnCasts[13], OwnCasts[14], OwnCasts[15],
};

// Filled by the first link; the last slot stays null.
TypeDescriptor *Slots[kDescriptorCount + 1] = {};

}  // namespace

// The count leaves out the extra null slot, so loops over the types stop at the sixteenth. A null
// next marks a registry that was never linked: LinkRegistry takes it as the sign to set the
// initial tables and fill the slots, and DetachBinding returns at once on it.
TypeRegistry ModuleRegistry = {Slots, kDescriptorCount, nullptr, nullptr, nullptr, nullptr};

// Needed on the first link only, before FillTable runs.
TypeDescriptor **InitialTypes() { return OwnTypeList; }
// Has to be indexed like InitialTypes, because FillTable applies list i to the descriptor chosen
// for type i.
CastEntry **InitialCasts() { return OwnCastList; }

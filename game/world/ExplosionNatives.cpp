// Explosions: they hurt what is near, less the farther it is, except what is
// invincible or proof against them.
#include <algorithm>

#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

constexpr float kReach = 8.0f;  // metres
constexpr float kPedDamage = 300.0f, kThingDamage = 1000.0f;

bool Spared(const W &w, const Entity &e) {
    return e.invincible || e.explosionProof || (e.handle == W::kPlayerPed && w.player.invincible);
}

void Explode(W &w, Vec3 at, std::int32_t type) {
    w.explosions.push_back(Explosion{at, type});
    for (auto &[handle, e] : w.entities) {
        const float distance = Distance(w.PositionOf(e), at);
        if (distance >= kReach || Spared(w, e))
            continue;
        const float near = 1.0f - distance / kReach;
        if (e.kind == EntityKind::Ped) {
            e.health = std::max(0, e.health - static_cast<std::int32_t>(kPedDamage * near));
            continue;
        }
        const float damage = kThingDamage * near;
        e.health = std::max(0, e.health - static_cast<std::int32_t>(damage));
        if (e.kind == EntityKind::Vehicle) {
            e.vehicle.bodyHealth = std::max(0.0f, e.vehicle.bodyHealth - damage);
            e.vehicle.engineHealth -= damage;  // below 0 it no longer runs, as in the game
            if (e.vehicle.engineHealth <= 0)
                e.vehicle.engineRunning = false;
        }
    }
}

void Proofs(W &w, C &c) {
    if (Entity *e = w.Find(c.Int(0)))
        e->explosionProof = c.Bool(3);
}

constexpr WorldNative kNatives[] = {
    // ADD_EXPLOSION(x, y, z, type, damageScale, audible, invisible, cameraShake)
    {"ADD_EXPLOSION", [](W &w, C &c) { Explode(w, c.Vector(0), c.Int(3)); }},
    {"ADD_OWNED_EXPLOSION", [](W &w, C &c) { Explode(w, c.Vector(1), c.Int(4)); }},
    // This frame's explosions; type -1 is any.
    {"IS_EXPLOSION_IN_SPHERE", [](W &w, C &c) {
         const Vec3 at = c.Vector(1);
         c.ReturnBool(std::any_of(w.explosions.begin(), w.explosions.end(), [&](const Explosion &e) {
             return (c.Int(0) == -1 || e.type == c.Int(0)) && Distance(e.position, at) <= c.Float(4);
         }));
     }},
    // SET_ENTITY_PROOFS(entity, bullet, fire, explosion, collision, melee, p6, p7, drown)
    {"SET_ENTITY_PROOFS", &Proofs},
};

}  // namespace

std::span<const WorldNative> ExplosionNatives() { return kNatives; }

}  // namespace tolvane::game

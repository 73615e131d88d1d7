/*
 * Writes the whole simulated world as one JSON object, for tools that inspect it from outside.
 * WorldSnapshotJson opens the root object and fills it section by section through nested
 * callbacks, each of which closes its object or array when it returns; WriteEntity supplies the
 * body of each entity. The state is only read, so the caller must keep it from changing until the
 * text is done. Each key must be followed by exactly one value, which is why absent things are
 * written as null, an empty text or an empty array.
 */
#include "WorldSnapshot.h"

#include "JsonWriter.h"

namespace tolvane::game {
namespace {

// Writes a vector as an array of three numbers. The caller has already written the key or opened
// the item that it belongs to.
void Vector(JsonWriter &j, Vec3 v) { j.Floats({v.x, v.y, v.z}); }

void WriteEntity(JsonWriter &j, const WorldState &w, const Entity &e) {
    j.Key("handle").Int(e.handle);
    j.Key("kind").Text(EntityKindName(e.kind));
    j.Key("model").Text(e.model->name);
    j.Key("model_hash").Int(e.model->hash);
    // Asks PositionOf instead of reading e.position, so the snapshot shows the same place that the
    // nearby queries and World::PlayerPosition use.
    Vector(j.Key("position"), w.PositionOf(e));
    j.Key("heading").Float(w.HeadingOf(e));
    // The order is pitch, roll, heading, and the last equals the separate heading value.
    Vector(j.Key("rotation"), {e.pitch, e.roll, w.HeadingOf(e)});
    Vector(j.Key("velocity"), w.VelocityOf(e));
    // The length of the velocity, so it has no sign: a velocity of 3, 4, 0 gives 5, and so does
    // its reverse.
    j.Key("speed").Float(Length(w.VelocityOf(e)));
    j.Key("health").Int(e.health);
    j.Key("max_health").Int(e.maxHealth);
    j.Key("dead").Bool(WorldState::IsDead(e));
    j.Key("frozen").Bool(e.frozen);
    j.Key("mission").Bool(e.mission);
    j.Key("no_longer_needed").Bool(e.noLongerNeeded);
    j.Key("visible").Bool(e.visible);
    j.Key("invincible").Bool(e.invincible);
    j.Key("explosion_proof").Bool(e.explosionProof);
    // Peds and vehicles add keys of their own; a prop ends with the common ones, so a reader must
    // look at the kind before expecting them.
    if (e.kind == EntityKind::Ped) {
        j.Key("vehicle").Int(e.ped.vehicle);
        j.Key("seat").Int(e.ped.seat);
        j.Key("armour").Int(e.ped.armour);
        j.Key("group").Int(e.ped.group);
        j.Key("follows").Int(e.ped.follows);
        j.Key("selected_weapon").Int(e.ped.selectedWeapon);
        // One object per weapon with its ammunition; a ped without weapons gets an empty array.
        j.Key("weapons").Array([&](JsonWriter &items) {
            for (const auto &[weapon, ammo] : e.ped.weapons) {
                items.Item().Object([&](JsonWriter &o) {
                    o.Key("hash").Int(weapon);
                    o.Key("ammo").Int(ammo);
                });
            }
        });
    } else if (e.kind == EntityKind::Vehicle) {
        const VehiclePart &v = e.vehicle;
        j.Key("engine_running").Bool(v.engineRunning);
        j.Key("engine_health").Float(v.engineHealth);
        j.Key("body_health").Float(v.bodyHealth);
        j.Key("petrol_tank_health").Float(v.petrolTankHealth);
        j.Key("dirt").Float(v.dirt);
        j.Key("colours").Array([&](JsonWriter &items) {
            items.Item().Int(v.primaryColour);
            items.Item().Int(v.secondaryColour);
        });
        j.Key("custom_colours").Array([&](JsonWriter &items) {
            // The array has two entries in every case, primary first. A negative value means that
            // no custom colour is set and becomes null, which keeps it apart from black, written
            // as 0.
            for (std::int32_t rgb : {v.customPrimary, v.customSecondary}) {
                if (rgb < 0)
                    items.Item().Null();
                else
                    items.Item().Int(rgb);
            }
        });
        j.Key("door_lock").Int(v.doorLock);
        j.Key("plate").Text(v.plate);
        // Index 0 is the driver's seat (-1).
        j.Key("seats").Array([&](JsonWriter &items) {
            // Each entry is the occupant's handle, with 0 for an empty seat, so the array's length
            // is the number of seats.
            for (std::int32_t ped : v.seats) {
                items.Item().Int(ped);
            }
        });
    }
}

}  // namespace

std::string WorldSnapshotJson(const WorldState &w, const UnmodelledNatives *unmodelled) {
    std::string out;
    // Only a starting size that saves early reallocations; the string grows past it as needed.
    out.reserve(4096);
    JsonWriter root(out);
    root.Object([&](JsonWriter &j) {
        j.Key("frame").Int(w.frame);
        j.Key("game_time_ms").Int(static_cast<std::int64_t>(w.gameTimeMs));
        j.Key("clock").Object([&](JsonWriter &o) {
            // Splits the milliseconds of the day: 49530000 gives 13 hours, then 825 % 60 = 45
            // minutes and 49530 % 60 = 30 seconds. The hours take no remainder, so they stay below
            // 24 only while dayMs is less than 86400000.
            o.Key("hours").Int(w.clock.dayMs / 3600000);
            o.Key("minutes").Int(w.clock.dayMs / 60000 % 60);
            o.Key("seconds").Int(w.clock.dayMs / 1000 % 60);
            o.Key("day_of_week").Int(w.clock.dayOfWeek);
            o.Key("paused").Bool(w.clock.paused);
        });
        j.Key("weather").Object([&](JsonWriter &o) {
            // WeatherName can return null for a hash it does not know, and an empty text is
            // written in its place.
            const char *current = WeatherName(w.weather.previous), *next = WeatherName(w.weather.next);
            o.Key("current").Text(current ? current : "");
            o.Key("next").Text(next ? next : "");
            o.Key("persist").Bool(w.weather.persist);
        });
        j.Key("waypoint");
        // The state keeps the waypoint as the handle of a blip. With no such blip the value is
        // null, so the key is present either way.
        auto waypoint = w.blips.find(w.waypoint);
        if (waypoint != w.blips.end())
            Vector(j, waypoint->second.position);
        else
            j.Null();
        j.Key("player").Object([&](JsonWriter &o) {
            o.Key("ped").Int(WorldState::kPlayerPed);
            o.Key("wanted_level").Int(w.player.wantedLevel);
            o.Key("max_wanted_level").Int(w.player.maxWantedLevel);
            o.Key("invincible").Bool(w.player.invincible);
            o.Key("control").Bool(w.player.control);
        });
        j.Key("entities").Array([&](JsonWriter &items) {
            for (const auto &[handle, entity] : w.entities) {
                items.Item().Object([&](JsonWriter &o) { WriteEntity(o, w, entity); });
            }
        });
        j.Key("models").Array([&](JsonWriter &items) {
            for (const auto &[hash, streaming] : w.models) {
                items.Item().Object([&](JsonWriter &o) {
                    // Relies on the keys of models being hashes that FindModel knows, since the
                    // name is read straight from its result.
                    o.Key("name").Text(FindModel(hash)->name);
                    o.Key("hash").Int(hash);
                    // False marks a model that is listed but not ready, which CREATE_VEHICLE and
                    // CREATE_OBJECT still refuse.
                    o.Key("loaded").Bool(streaming.loaded);
                });
            }
        });
        j.Key("blips").Array([&](JsonWriter &items) {
            for (const auto &[handle, blip] : w.blips) {
                items.Item().Object([&](JsonWriter &o) {
                    o.Key("handle").Int(handle);
                    // Written as the enum's number, unlike an entity's kind, which is written by
                    // name; reordering the enum would change the output.
                    o.Key("kind").Int(static_cast<std::int32_t>(blip.kind));
                    // Worked out by the state instead of copied from the blip, as a blip can also
                    // refer to an entity.
                    Vector(o.Key("position"), w.BlipPosition(blip));
                    o.Key("entity").Int(blip.entity);
                    o.Key("sprite").Int(blip.sprite);
                    o.Key("colour").Int(blip.colour);
                    o.Key("scale").Float(blip.scale);
                    o.Key("alpha").Int(blip.alpha);
                    o.Key("name").Text(blip.name);
                    o.Key("short_range").Bool(blip.shortRange);
                    o.Key("route").Bool(blip.route);
                });
            }
        });
        j.Key("cameras").Array([&](JsonWriter &items) {
            for (const auto &[handle, camera] : w.cameras) {
                items.Item().Object([&](JsonWriter &o) {
                    o.Key("handle").Int(handle);
                    o.Key("name").Text(camera.name);
                    Vector(o.Key("position"), camera.position);
                    Vector(o.Key("rotation"), camera.rotation);
                    o.Key("fov").Float(camera.fov);
                    o.Key("active").Bool(camera.active);
                });
            }
        });
        j.Key("script_cameras_rendered").Bool(w.scriptCamerasRendered);
        j.Key("explosions").Array([&](JsonWriter &items) {
            for (const Explosion &e : w.explosions)
                items.Item().Object([&](JsonWriter &o) {
                    Vector(o.Key("position"), e.position);
                    o.Key("type").Int(e.type);
                });
        });
        j.Key("not_modelled").Array([&](JsonWriter &items) {
            // Returning here leaves an empty array, so a reader finds the key even when no list
            // was passed in.
            if (unmodelled == nullptr)
                return;
            for (const auto &entry : unmodelled->List()) {
                items.Item().Object([&](JsonWriter &o) {
                    o.Key("name").Text(entry.name);
                    // The hash is 64 bits wide, and JSON readers that hold numbers as doubles lose
                    // digits above 2^53, so it goes out in hexadecimal. The 32-bit model hashes
                    // fit and are written as plain numbers.
                    o.Key("hash").Hex(entry.hash);
                    o.Key("calls").Int(static_cast<std::int64_t>(entry.calls));
                });
            }
        });
    });
    // The root object was closed when its callback returned, so the text is complete at this
    // point.
    return out;
}

}  // namespace tolvane::game

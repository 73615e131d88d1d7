// Test control of the stand-in, with C names so that ctypes (gamesim.py) and
// tests in any process that loaded libScriptHookV.so can reach it.
// Indices count from the oldest call still kept; a run that made more calls
// than the log keeps reports the lost ones through tvsim_calls_dropped.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// 0 on success, -1 when len exceeds 24 bytes.
int tvsim_set_result(std::uint64_t hash, const void *data, std::size_t len);
void tvsim_clear_result(std::uint64_t hash);
void tvsim_clear_all_results();

std::size_t tvsim_call_count();
std::uint64_t tvsim_calls_dropped();
std::uint64_t tvsim_call_hash(std::size_t index);
std::size_t tvsim_call_slot_count(std::size_t index);
// Copies at most max slots to out; returns the call's slot count.
std::size_t tvsim_call_slots(std::size_t index, std::uint64_t *out, std::size_t max);
// 0 other, 1 script, 2 keyboard.
int tvsim_call_thread(std::size_t index);
std::uint32_t tvsim_call_frame(std::size_t index);
void tvsim_clear_calls();

std::uint32_t tvsim_frame();

}

// A memory barrier run on every thread of the process at once, so that a lock
// taken very often on one side needs no barrier of its own there: the rare
// side pays for both (Linux membarrier, Windows FlushProcessWriteBuffers).
#pragma once

// Whether ProcessFence works here; asked once, before either side runs. Where
// it does not, the frequent side must make a full barrier itself.
bool ProcessFenceAvailable();

// Returns once every thread of the process has passed a full memory barrier.
void ProcessFence();

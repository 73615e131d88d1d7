/*
 * The fence needs no setup here, so availability is constant.
 */
#include "support/ProcessFence.h"

#include <windows.h>

bool ProcessFenceAvailable() { return true; }

void ProcessFence() { FlushProcessWriteBuffers(); }

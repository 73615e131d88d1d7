// The module's own descriptors and cast lists, before and after linking.
#pragma once

#include "binding/runtime/Records.h"

TypeDescriptor **InitialTypes();
CastEntry **InitialCasts();

#pragma once

// Imports gta, takes its entry points and calls gta._init(). False when the
// start must end; the cause has been logged. The interpreter lock must be
// held.
bool StartScriptPackage();

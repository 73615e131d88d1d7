#pragma once

// Enters _gta_native and the plug-in's own modules _tolvane and _gta_turns into the
// interpreter's table of built-in modules; must precede the interpreter's
// start. False when the table cannot be extended.
bool RegisterNativeModules();

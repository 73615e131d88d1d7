#pragma once

// Enters _gta_native and the plug-in's own module _tolvane into the
// interpreter's table of built-in modules; must precede the interpreter's
// start. False when the table cannot be extended.
bool RegisterNativeModules();

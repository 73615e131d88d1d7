// The plug-in's script: ScriptHookV runs it on the plug-in's script fiber,
// and it runs the Python side on a fiber of its own.
#pragma once

// Starts the Python side and turns once per game frame; never returns.
void Vo3dEzeduze();

// The plug-in's script: ScriptHookV runs it on the plug-in's script fiber.
#pragma once

// Starts the Python side and turns once per game frame; never returns.
void Vo3dEzeduze();

#pragma once

// Puts the interpreter library's symbols into the process's global scope.
void ShareInterpreterSymbols();

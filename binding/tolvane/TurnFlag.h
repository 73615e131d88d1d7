// Whether the calling thread runs the scripts' turns: only there are the
// game's natives safe. The package sets it through _tolvane.turn.on when its
// runtime starts and stops; the native readers test it before they call.
#pragma once

namespace tolvane_module {

// Per thread, like the threads of Python: a thread that a script starts
// begins with false. Constant-initialized, so reading it costs no call.
extern constinit thread_local bool OnTurn;

}  // namespace tolvane_module

// The companion pointer module: cells that natives write through their
// int *, float * and unsigned long * (Any *, Hash *) parameters. It shares
// the type registry of _gta_native, so its pointer objects carry the
// binding's own _p_int, _p_float and _p_unsigned_long descriptors. The
// package wraps these functions as IntOut, FloatOut and HashOut.
%module gta_pointers
%include <cpointer.i>
%pointer_functions(int, intp);
%pointer_functions(float, floatp);
%pointer_functions(unsigned long, ulongp);

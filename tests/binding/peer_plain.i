// A binding module made by SWIG that has no Vector3: when it publishes the
// registry, _gta_native keeps its own Vector3 descriptor.
%module peer_plain

%include <cpointer.i>
%pointer_class(int, plainint)

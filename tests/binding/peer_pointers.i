// A binding module made by SWIG, loaded beside _gta_native in the tests: it
// shares the interpreter's type registry and makes the pointer objects that
// _gta_native itself never makes (int *, float *, char *).
%module peer_pointers

%{
#include <stdint.h>
#include <stdlib.h>

typedef uint32_t DWORD;
typedef struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
} Vector3;

static float vector_sum(Vector3 *v) { return v ? v->x + v->y + v->z : -1.0f; }

static Vector3 *vector_make(float x, float y, float z) {
    Vector3 *v = (Vector3 *)calloc(1, sizeof(Vector3));
    v->x = x;
    v->y = y;
    v->z = z;
    return v;
}

static int int_at(int *p) { return p ? *p : -1; }
%}

%include <cpointer.i>
%pointer_class(int, intp)
%pointer_class(int, intbox)
%pointer_class(float, floatp)
%pointer_class(char, charp)

typedef unsigned int DWORD;
typedef struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
} Vector3;

float vector_sum(Vector3 *v);
%newobject vector_make;
Vector3 *vector_make(float x, float y, float z);
int int_at(int *p);

// Runs each script named on the command line in an interpreter of its own,
// one after the other in this one process, the way the plug-in restarts
// Python on reload. Exits with 1 at the first script that fails.
#include <Python.h>

#include <cstdio>

namespace {

bool RunInFreshInterpreter(const char *path) {
    FILE *file = std::fopen(path, "r");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    Py_Initialize();
    bool ran = PyRun_SimpleFileEx(file, path, 1) == 0;  // closes the file
    bool finalized = Py_FinalizeEx() == 0;
    return ran && finalized;
}

}  // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        std::fflush(stdout);
        if (!RunInFreshInterpreter(argv[i])) {
            std::fprintf(stderr, "reload host: interpreter %d (%s) failed\n", i, argv[i]);
            return 1;
        }
    }
    return 0;
}

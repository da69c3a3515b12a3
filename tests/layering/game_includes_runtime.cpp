// Must not build: the runtime is not on a game file's include path.
#include "runtime/core/engine.h"

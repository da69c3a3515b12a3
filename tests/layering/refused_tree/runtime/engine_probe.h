// Allowed: the runtime opens its own door.
#include "platform/engine/component_access.h"

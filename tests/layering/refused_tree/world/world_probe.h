// Refused: a game folder not yet in the layer order is game code all the same.
#include "platform/engine/component_access.h"

// Refused: game code does not open the tween layer's door.
#include "platform/engine/tween_access.h"

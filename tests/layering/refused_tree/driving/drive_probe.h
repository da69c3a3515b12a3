// Refused: the drive controller reaches the vitals through the engine, never by include.
#include "vitals/nos_controller.h"

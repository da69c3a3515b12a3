// Allowed: the vitals hang off the drive controller and read its car.
#include "driving/kt_game_play_handler.h"

// Must not build: Bullet is the runtime's, not the game's.
#include <btBulletDynamicsCommon.h>

#include "apps/redline/game_types.h"

#include "core/datasaver.h"
#include "menus/game_initializer.h"
#include "menus/scene_changer.h"
#include "menus/screen_fader.h"
#include "platform/engine/reflection.h"
#include "runtime/ui/register_runtime_types.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRuntimeComponentTypes();
  TypeRegistry::Register<DATASAVER>("DATASAVER");
  TypeRegistry::Register<GameInitializer>("GameInitializer");
  TypeRegistry::Register<SceneChanger>("SceneChanger");
  TypeRegistry::Register<ScreenFader>("ScreenFader");
}

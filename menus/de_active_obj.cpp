/*
 * OffIt switches off the whole game object, so its other components stop too.
 */
#include "menus/de_active_obj.h"

#include "platform/engine/game_object.h"

void DeActiveObj::OffIt() { gameObject->SetActive(false); }

void DeActiveObj::describe(TypeBuilder<DeActiveObj>& t) {
  t.field("timetoOff", &DeActiveObj::timetoOff).op("OffIt", &DeActiveObj::OffIt);
}

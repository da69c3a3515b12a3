/*
 * Finds a component by its type name, then runs an operation or reads a field by name through the
 * type's description. A name that matches nothing gives no call, false or null, so a misspelt one
 * fails silently.
 */
#include "driving/vitals_link.h"

#include "platform/engine/find.h"
#include "platform/engine/image.h"
#include "platform/engine/reflection.h"

Component* VitalsLink::Find(std::string_view type) {
  for (Component* c : LiveComponents())
    if (c && c->Type() && c->Type()->name == type && c->gameObject->activeInHierarchy()) return c;
  return nullptr;
}

void VitalsLink::Call(std::string_view type, std::string_view op) {
  Component* c = Find(type);
  if (!c) return;
  if (const OperationInfo* operation = c->Type()->FindOperation(op)) operation->invoke(c, {});
}

bool VitalsLink::Flag(std::string_view type, std::string_view field) {
  Component* c = Find(type);
  const FieldInfo* info = c ? c->Type()->FindField(field) : nullptr;
  if (!info) return false;
  Value v = info->get(c);
  const bool* b = v.As<bool>();
  // A field that holds something other than a bool also reads as false.
  return b && *b;
}

Image* VitalsLink::HealthGauge() {
  Component* c = Find(kHealth);
  const FieldInfo* info = c ? c->Type()->FindField("HealthBAr") : nullptr;
  if (!info) return nullptr;
  Value v = info->get(c);
  Object* const* o = v.As<Object*>();
  // The cast turns an empty reference or another kind of object into null.
  return o ? dynamic_cast<Image*>(*o) : nullptr;
}

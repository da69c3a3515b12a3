/*
 * Decides whether an object may be used or touched by asking the canvas groups on it and its
 * ancestors.
 */
#include "platform/engine/canvas_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace {
// One enabled group that refuses settles the answer; disabled groups are passed over. A null
// object or a chain without groups is allowed.
template <class Allows>
bool AllGroups(const GameObject* object, Allows allows) {
  for (const Transform* t = object ? object->transform : nullptr; t; t = t->Parent()) {
    const CanvasGroup* group = t->gameObject->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !allows(*group)) return false;
  }
  return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

/*
 * Exposes a text's string, colour and font size to reflection.
 */
#include "platform/engine/text.h"

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize);
}

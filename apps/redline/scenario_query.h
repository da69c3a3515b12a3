#pragma once
// How scenario lines name things: objects by path ("HUD/Health", inactive ones included) or
// by a reference field ("SceneChanger.loadingImg"); components by "Type" (the first live
// one) or "Path:Type"; values by "Type.field", "Path:Type.field" or "Type.Operation(args)".

#include <string>
#include <vector>
#include "platform/engine/game_object.h"
#include "platform/engine/value.h"

namespace scenario {
// Null when nothing is there; `why` then says what was missing.
GameObject* FindObject(const std::string& text, std::string& why);
Component* FindComponent(const std::string& text, std::string& why);
// Reads a field or calls an operation; false with `why` when it cannot.
bool ReadValue(const std::string& text, Value& out, std::string& why);
bool WriteField(const std::string& text, const Value& value, std::string& why);
bool CallOperation(const std::string& text, Value& result, std::string& why);
// A literal of a scenario line: "text", true/false, a number, null.
Value ParseLiteral(const std::string& word, bool& ok);
}  // namespace scenario

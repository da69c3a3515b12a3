#pragma once
// A stored setting's value. The alternative's index is the PrefEntry::Type value and the
// type code stored on disk.

#include <functional>
#include <map>
#include <string>
#include <variant>

using PrefValue = std::variant<int, float, std::string>;

// Settings by key; looked up by any text (a key given as a literal makes no string).
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

#pragma once
// A stored setting's value. The alternative's index is the PrefEntry::Type value and the
// type code stored on disk.

#include <variant>
#include <string>

using PrefValue = std::variant<int, float, std::string>;

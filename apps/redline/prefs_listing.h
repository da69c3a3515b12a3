#pragma once
// The lines of `redline prefs`: one per stored setting, "key<TAB>type<TAB>value", texts in
// double quotes. Stored keys and texts are anyone's bytes, so each is escaped to printable
// text: a control character (C0, DEL or C1) or a byte that is not part of valid UTF-8 is
// written as \xHH (C1 characters as \u0080 .. \u009f), a backslash as \\, and in a quoted
// text a double quote as \". No stored text can then move the cursor, colour the terminal
// or start a line of its own.

#include <string>
#include <string_view>

#include "runtime/storage/sqlite_prefs_store.h"

std::string EscapeStoredText(std::string_view text, bool quoted);
std::string PrefLine(const PrefEntry& entry);

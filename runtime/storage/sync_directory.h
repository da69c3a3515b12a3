#pragma once
// A directory's new entries reach the disk only when the directory itself is flushed.

#include <filesystem>

// Best effort: a directory that cannot be opened or flushed is left as it is.
void SyncDirectory(const std::filesystem::path& dir);

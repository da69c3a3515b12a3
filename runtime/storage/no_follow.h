#pragma once
// The store's files are opened without following symbolic links, so that a link planted in
// the data directory cannot make the game write into a file that is not its own.

#include <filesystem>
#include <optional>
#include <string>

// Makes every file SQLite opens in this process refuse a symbolic link as its last path
// element. Idempotent; call before the first connection is opened.
void InstallNoFollowOpen();

// "<path> is a symbolic link" when it is one; nullopt when it is not or does not exist.
std::optional<std::string> SymlinkProblem(const std::filesystem::path& path);

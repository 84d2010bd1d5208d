// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What both systems' file systems share: the platform's own words for what
// no system call refused, the names of the files a replace makes beside the
// one it replaces, and the walk that makes a path's missing folders.
#pragma once

#include "Filesystem.h"

#include <functional>
#include <string>

namespace kel {

// A folder, FIFO, device or socket where a file should be.
TFileStatus NotRegularStatus();
// A file to be replaced only while it is the one read is another one now.
TFileStatus ChangedStatus();

// A hidden name beside path that no other file is likely to have,
// ".NAME.TAG-XXXXXX": the tag says which of ours it is, the random part
// keeps two writers apart. Where that would be longer than the folder takes
// (longest bytes), NAME is cut short, never inside a UTF-8 character: it only
// tells a person whose file it is. Our side files are made only under a name
// nothing has, so a shortened name cannot stand for any other file.
std::string SideName(const std::string& path, const char* tag, std::size_t longest);

// Makes each folder of path from the top with make(folder), which tells
// whether it made it or it was there (AlreadyExists); the first that fails
// is named in the status.
TFileStatus MakeEachFolder(const std::string& path, const std::function<TFileStatus(const std::string&)>& make);

}  // namespace kel

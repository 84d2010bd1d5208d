// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file on a file system of the platform's own
// (platform/Filesystem.h): what TKELConfigFile's LoadFromFile and
// SaveToFile do with the system's, for the project's own callers and tests,
// which hand in another.
#pragma once

#include "Kelcfg_file.h"

#include "platform/Filesystem.h"

#include <string>

namespace kel {

// As TKELConfigFile::LoadFromFile, reading the file through files.
void LoadConfigFile(TKELConfigFile& file, const std::string& fileName, TFileSystem& files);
// Loads what a read of fileName gave (content, and read, its status): the
// whole file; or, when the read failed part way, the bytes read before the
// failure and then its error, so that the tree holds what a load that met
// the error there holds; or, for a read that got nothing, only its error.
void LoadFromRead(TKELConfigFile& file, const std::string& fileName, const TFileContent& content,
                  const TFileStatus& read);
// As TKELConfigFile::SaveToFile, replacing the file through files.
void SaveConfigFile(TKELConfigFile& file, const std::string& fileName, bool formatted, TFileSystem& files);

}  // namespace kel

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a person is told of a file: our words in UTF-8 around the file's
// name. The name stays bytes, for the layer that shows the message to read
// (a Shift-JIS name too, which only the converter above us can), and that
// layer puts the whole into its own encoding once.
#pragma once

#include "Filesystem.h"

#include <string>
#include <string_view>

namespace kel {

struct TFileMessage {
    TUtf8Text Before;
    std::string FileName;  // bytes, as the caller named the file
    TUtf8Text After;
};

// before, the name, after, then the reason in Japanese brackets when there
// is one.
TFileMessage FileMessage(std::string_view before, std::string fileName, std::string_view after,
                         const TUtf8Text& reason = {});

enum class TFileOperation { Read, Write };

// The message of a read or a write of fileName that failed with status: it
// could not be read or written, with the system's reason; or it is no
// regular file; or, for a write, the file may not be written and was not
// replaced; or another program holds it, and closing that program, not a
// change of rights, is the fix.
TFileMessage FileFailureMessage(TFileOperation operation, const std::string& fileName, const TFileStatus& status);

}  // namespace kel

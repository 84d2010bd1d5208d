// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's picture: a vault with its item box, drawn for this program.
#pragma once

#include <QPixmap>

namespace kel {

inline constexpr int PictureWidth = 144;
inline constexpr int PictureHeight = 193;

QPixmap MakeVaultPicture();

}  // namespace kel

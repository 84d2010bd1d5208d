// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's and the components' ways into the one converter give the
// converter's own answers, row for row.
#include "../sjis/Codecrows.h"

#include "app/windows/Sjistext.h"
#include "components/Kelappsvc.h"
#include "components/Kelerrors.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

namespace kel::test {
namespace {

TEST(Sjistext, EveryEntryPointGivesTheConvertersAnswers)
{
    for (const CodecRow& row : CodecRows) {
        SCOPED_TRACE(row.what);
        const QString text = QString::fromStdString(row.utf8);
        if (row.encodes) {
            EXPECT_EQ(ToSjis(text), row.sjis) << "what a name typed in a dialog is stored as";
            EXPECT_EQ(std::string(components::EListError(text).what()), row.sjis);
        } else {
            EXPECT_EQ(ToSjis(text), std::nullopt) << "refused, never replaced";
            EXPECT_NE(std::string(components::EListError(text).what()).find("\\x"), std::string::npos);
        }
        if (row.decodes) {
            EXPECT_EQ(FromSjis(row.sjis), text);
            EXPECT_EQ(components::ExceptionText(Exception(row.sjis)), text);
        }
    }
}

}  // namespace
}  // namespace kel::test

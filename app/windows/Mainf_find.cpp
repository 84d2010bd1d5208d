// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+F in the main window: a slot or a catalogue item found by its name.
#include "Mainf.h"

#include "Controls.h"
#include "Findbar.h"
#include "Windowtexts.h"
#include "app/core/Catalogue.h"

#include <QListWidget>

namespace kel {

void TMainForm::ConnectFind()
{
    const auto slotLine = [this](int slot) -> const std::string& {
        return Editor.GetSlotLines().at(static_cast<std::size_t>(slot));
    };
    TFindBar::TList slotList{TargetListBox, [this] { return static_cast<int>(Editor.GetSlotLines().size()); },
                          [slotLine](int slot) { return SlotLineName(slotLine(slot)); }, Texts::FindInSlots};
    TFindBar::TList catalogueList{FactoryListBox, [this] { return Editor.GetItemCount(); },
                              [this](int item) -> std::string_view { return Editor.GetFactoryCaption(item); },
                              Texts::FindInCatalogue};
    new TFindBar(this, std::move(slotList), std::move(catalogueList));
}

}  // namespace kel

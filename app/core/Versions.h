// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The kept versions of the open save and of the catalogue, as the versions
// window lists them: read when asked, compared with what is open now, and
// brought back as one edit that can be undone.
#pragma once

#include <string>
#include <vector>

namespace kel {

// Why a kept version cannot be brought back.
enum class TVersionRefusal {
    None,
    Missing,            // it is gone since it was listed, or is a link to nothing
    Unreadable,         // it could not be read, or is no save (Detail: the store's message)
    NotUnderstood,      // the catalogue reader skipped part of it (Detail: what and where)
    CatalogueReadOnly,  // the catalogue is read-only for this run
};

// A line of a version or of what is open now, marked where the two differ.
struct TVersionLine {
    std::string Text;  // Shift-JIS: a slot's line, or an item's caption
    bool Differs = false;

    friend bool operator==(const TVersionLine&, const TVersionLine&) = default;
};

struct TKeptVersion {
    std::string Path;  // bytes
    std::string Time;  // "yyyy/MM/dd HH:mm:ss", local: when it was replaced
    TVersionRefusal Refusal = TVersionRefusal::None;
    std::string Detail;  // Shift-JIS
    // A save's difference from the open one: slots, and any other byte.
    int SlotsDiffering = 0;
    bool OtherBytesDiffer = false;
    // The catalogue's, by caption: items only the version has, items both
    // have with other codes, items only ours has.
    int ItemsOnlyThen = 0;
    int ItemsChanged = 0;
    int ItemsOnlyNow = 0;
    // The version's lines and ours, side by side.
    std::vector<TVersionLine> Then;
    std::vector<TVersionLine> Now;
    std::string Bytes;

    bool CanComeBack() const { return Refusal == TVersionRefusal::None; }
    // Whether its content is known: Then and the counts say what it holds.
    bool WasRead() const { return Refusal != TVersionRefusal::Missing && Refusal != TVersionRefusal::Unreadable; }
    bool IsLikeNow() const
    {
        return WasRead() && SlotsDiffering == 0 && !OtherBytesDiffer && ItemsOnlyThen == 0 && ItemsChanged == 0 &&
               ItemsOnlyNow == 0;
    }
};

// "yyyy/MM/dd HH:mm:ss" of a backup's stamp ("YYYYMMDD-HHMMSS-mmm").
std::string VersionTime(const std::string& stamp);

}  // namespace kel

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// TFileFinder: a non-visual component listing the entries of a folder that
// match a file name mask and DOS-style attributes.
//
// It lists the folder again whenever Attribute, Directory or Mask changes and
// when Loaded() or Refresh() is called; in between, GetFiles() is a snapshot
// that does not follow the disk. Names are the file system's bytes, so every
// item's GetFullName() opens its entry whatever the name's encoding; a folder
// named in any bytes is set with SetDirectoryBytes(). A mask may carry a
// folder part ("sub/*.txt"): the entries of that folder are listed, and their
// full names lie in it. The wildcards are the platform's ("*", "?", "[...]").
// A folder that cannot be listed gives an empty list, as one that holds
// nothing does; GetListError() tells them apart.
//
// Ownership: the finder owns GetFiles() and every item in it; an item
// pointer is valid until the next listing or the finder's end. A QObject
// parent (the owner) deletes the finder as usual.
//
// Example:
//
//     auto* finder = new TFileFinder(window);
//     finder->SetDirectory(QStringLiteral("saves"));
//     finder->SetMask(QStringLiteral("*.GRIMVAULT2"));   // lists at once
//     for (int i = 0; i < finder->GetFiles().GetCount(); ++i) {
//         const TEnumeratedFileItem* item = finder->GetFiles().GetItems(i);
//         QFile file(QFile::decodeName(item->GetFullName()));  // UTF-8 on Windows
//         ...
//     }
//     if (finder->GetFiles().GetCount() == 0 && finder->GetListError() == leNotFound)
//         ...;
//
// Every call belongs to the GUI thread, or to the one thread that owns the
// finder: it changes the list without locking.
#pragma once

#include "components/Kelcomponents_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kel::components {

enum TEnumFileAttribute : std::uint8_t {
    efaReadOnly,
    efaHidden,
    efaSysFile,
    efaVolumeID,
    efaDirectory,
    efaArchive,
};

// A set of TEnumFileAttribute: element n is bit n, so the byte is the
// search's attribute mask itself.
// An element outside the enumeration, or a byte with a bit above efaArchive,
// makes the set invalid; TFileFinder::SetAttribute refuses an invalid set.
class TEnumFileAttributes {
public:
    static constexpr std::uint8_t ValidBits = 0x3F;

    constexpr TEnumFileAttributes() = default;
    constexpr TEnumFileAttributes(std::initializer_list<TEnumFileAttribute> elements)
    {
        for (auto e : elements)
            Bits = static_cast<std::uint8_t>(Bits | (e <= efaArchive ? 1u << e : 0x80u));
    }
    static constexpr TEnumFileAttributes FromByte(std::uint8_t bits)
    {
        TEnumFileAttributes set;
        set.Bits = bits;
        return set;
    }
    constexpr std::uint8_t GetByte() const { return Bits; }
    constexpr bool IsValid() const { return (Bits & ~ValidBits) == 0; }
    friend constexpr bool operator==(TEnumFileAttributes, TEnumFileAttributes) = default;

private:
    std::uint8_t Bits = 0;
};

// Why the last listing found nothing, when it could not list the folder.
enum TListError : std::uint8_t {
    leNone,          // listed (maybe nothing matched)
    leNotFound,      // no such folder, not a folder, or a path too long to name
    leAccessDenied,  // the folder may not be read
    leReadError,     // the system failed while listing it
};

// Attribute bits as the search reports them.
inline constexpr std::uint32_t faReadOnly = 0x01;
inline constexpr std::uint32_t faHidden = 0x02;
inline constexpr std::uint32_t faSysFile = 0x04;
inline constexpr std::uint32_t faVolumeID = 0x08;
inline constexpr std::uint32_t faDirectory = 0x10;
inline constexpr std::uint32_t faArchive = 0x20;

// One entry as the platform search reports it.
struct ffblk {
    std::int32_t ff_reserved = 0;
    std::int32_t ff_fsize = 0;  // the low 32 bits of the size
    std::int64_t ff_fsize64 = 0;
    std::uint32_t ff_attrib = 0;
    std::uint16_t ff_ftime = 0;
    std::uint16_t ff_fdate = 0;
    // The entry's name as the file system holds it: bytes, whatever their
    // encoding, so that it names the same file again.
    QByteArray ff_name;
};

class TFileFinder;
class TEnumeratedFiles;

class KELCOMPONENTS_EXPORT TEnumeratedFileItem {
public:
    TEnumeratedFileItem(TEnumeratedFiles* owner, const ffblk& record);
    virtual ~TEnumeratedFileItem() = default;

    TEnumeratedFiles* GetOwner() const { return Owner; }
    // The low 32 bits of the size: a file of 3 GiB gives a negative value.
    std::int32_t GetSize() const { return Size; }
    // The whole size in bytes.
    std::int64_t GetFileSize() const { return FileSize; }
    std::uint32_t GetAttributes() const { return Attributes; }
    std::uint16_t GetTime() const { return Time; }
    std::uint16_t GetDate() const { return Date; }
    // The name's bytes, as the file system holds them.
    const QByteArray& GetName() const { return Name; }
    // The name for a person to read: UTF-8, or Shift-JIS when it is not UTF-8.
    QString GetDisplayName() const;
    // The finder's folder as it resolves now, then the mask's folder part,
    // then the name: a path that opens this entry.
    QByteArray GetFullName() const;

private:
    TEnumeratedFiles* const Owner;
    const std::int32_t Size;
    const std::int64_t FileSize;
    const std::uint32_t Attributes;
    const std::uint16_t Time;
    const std::uint16_t Date;
    const QByteArray Name;
};

class KELCOMPONENTS_EXPORT TEnumeratedFiles {
public:
    explicit TEnumeratedFiles(TFileFinder* finder) : Finder(finder) {}
    virtual ~TEnumeratedFiles() { Clear(); }
    TEnumeratedFiles(const TEnumeratedFiles&) = delete;
    TEnumeratedFiles& operator=(const TEnumeratedFiles&) = delete;

    TFileFinder* GetFinder() const { return Finder; }
    int GetCount() const { return static_cast<int>(Items.size()); }
    // Raises EListError for an index outside 0 .. Count - 1.
    TEnumeratedFileItem* GetItems(int index) const;
    virtual void Clear() { Items.clear(); }
    void Add(const ffblk& record);

private:
    TFileFinder* const Finder;
    std::vector<std::unique_ptr<TEnumeratedFileItem>> Items;
};

class KELCOMPONENTS_EXPORT TFileFinder : public QObject {
    Q_OBJECT
    Q_PROPERTY(uint Attribute READ GetAttributeByte WRITE SetAttributeByte NOTIFY AttributeChanged)
    Q_PROPERTY(QString Directory READ GetDirectory WRITE SetDirectory NOTIFY DirectoryChanged)
    Q_PROPERTY(QString Mask READ GetMask WRITE SetMask NOTIFY MaskChanged)

public:
    explicit TFileFinder(QObject* owner = nullptr);
    ~TFileFinder() override;

    TEnumFileAttributes GetAttribute() const { return Attribute; }
    // An invalid set is refused: ignored with a warning, nothing listed.
    void SetAttribute(TEnumFileAttributes value);
    // The folder for a person to read (decoded with QFile::decodeName; on
    // Windows, as UTF-8); a name that is not in the system's encoding reads
    // with U+FFFD in it.
    QString GetDirectory() const;
    void SetDirectory(const QString& value);
    // The folder's bytes as the system names it, in any encoding (UTF-8 on
    // Windows).
    const QByteArray& GetDirectoryBytes() const { return Directory; }
    void SetDirectoryBytes(const QByteArray& value);
    const QString& GetMask() const { return Mask; }
    void SetMask(const QString& value);
    TEnumeratedFiles& GetFiles() { return *Files; }
    const TEnumeratedFiles& GetFiles() const { return *Files; }

    // Called once the properties have been set, as after a form was read.
    virtual void Loaded();
    void Refresh();
    // leNone when the last listing read its folder, else why it could not.
    TListError GetListError() const { return ListError; }

    // Directory made absolute against the working directory of this moment,
    // ending in "/" (on Windows "\\", with its drive); empty when Directory is
    // empty or the path is too long.
    // Bytes, as the system names the folders: the working folder's own name
    // may be in any encoding.
    QByteArray NormalisedDirectory() const;

signals:
    void AttributeChanged(uint attribute);
    void DirectoryChanged(const QString& directory);
    void MaskChanged(const QString& mask);

private:
    friend class TEnumeratedFileItem;

    // The folder part of Mask, up to and including its last "/" (on Windows
    // also "\\" or a drive's ":"); empty when it has none.
    QByteArray MaskDirectory() const;
    uint GetAttributeByte() const { return Attribute.GetByte(); }
    void SetAttributeByte(uint value);

    TEnumFileAttributes Attribute;
    std::unique_ptr<TEnumeratedFiles> Files;
    QByteArray Directory = QByteArrayLiteral(".");
    QString Mask = QStringLiteral("*.*");
    TListError ListError = leNone;
};

}  // namespace kel::components

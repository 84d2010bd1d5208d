// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file: one tree and its text form.
//
// TKELConfigFile owns a root element ("TOP" when new) and the tree below it,
// and reads and writes it as text: an element is [caption] { values
// children }, a value <name> "text"; a backslash before any byte stands for
// that byte, so every string without a zero byte comes back byte for byte.
// Saving replaces the file only by a whole new version, keeping what the
// system keeps of the old one (its mode, owner, attributes and ACLs on
// POSIX; what ReplaceFileW keeps on Windows). Loads replace the root, so a
// node pointer from before a load is gone after it.
//
//     kel::TKELConfigFile file;
//     file.LoadFromFile("Factory.cfg");
//     for (kel::TKELConfigElement* item : file.GetTop()->Elements())
//         item->WriteInteger("Count", item->ReadInteger("Count", 1) + 1);
//     file.SaveToFile("Factory.cfg", true);
//
// Like the tree, a file is used by one thread at a time.
#pragma once

#include "config/Kelconfig_export.h"

#include "Kelcfg_text.h"
#include "Kelcfg_tree.h"

#include <memory>
#include <string>
#include <string_view>

namespace kel {

// Gives the reader the bytes of a file, block by block.
class KELCONFIG_EXPORT TBlockSource {
public:
    virtual ~TBlockSource() = default;
    // The next block; empty only at the end. Raises Exception on a read error.
    virtual std::string_view NextBlock() = 0;
    // True when the source knows that more bytes follow the blocks given so
    // far. Only then does a load read on past the first element's end, to
    // see whether anything but blanks and comments follows and what
    // encoding the whole text is in; a source that cannot tell is never
    // asked for more than that element.
    virtual bool HasMoreBlocks() const { return false; }
};

// Bytes in memory, in blocks of at most blockSize bytes (small blocks try
// the reader at every block edge).
class KELCONFIG_EXPORT TMemoryBlockSource : public TBlockSource {
public:
    explicit TMemoryBlockSource(std::string_view bytes, std::size_t blockSize = std::string_view::npos)
        : Bytes(bytes), BlockSize(blockSize)
    {
    }
    std::string_view NextBlock() override
    {
        const std::string_view block = Bytes.substr(0, BlockSize);
        Bytes.remove_prefix(block.size());
        return block;
    }
    bool HasMoreBlocks() const override { return !Bytes.empty(); }

private:
    std::string_view Bytes;
    std::size_t BlockSize;
};

// Receives the writer's text, its lines ending in a line feed alone (the
// file form ends them with CR LF).
class KELCONFIG_EXPORT TTextSink {
public:
    virtual ~TTextSink() = default;
    virtual void Write(std::string_view text) = 0;
};

// What each operation raises and what it leaves behind:
// - LoadFromFile reads the file whole, then the tree from its bytes. It
//   raises Exception naming the file when the file cannot be opened, is not
//   a regular file (a folder, FIFO, device or socket) or a read fails, at its
//   start, part way or at its end: a read error is never taken for the end
//   of the file, and the tree is read from the bytes before it as far as
//   they go. A failure before anything was read
//   leaves the tree as it was. A failure later, a duplicate caption or value
//   name (the messages of the tree's renames and adds) or a nesting deeper
//   than the reader allows, leaves the tree read so far: the node being read
//   keeps the reader's temporary caption or name, and GetUnfinishedElement
//   tells which elements were not read whole. A load reads the file to its
//   end (see TBlockSource::HasMoreBlocks), so a read error after the first
//   element's end raises too; the tree is then whole.
// - SaveToFile raises Exception naming the file when it may not or cannot be
//   replaced (a write-protected file is not replaced, although its folder
//   may be written); the old file is then byte for byte as it was. A
//   symbolic link is followed and stays a link. The tree is never changed by
//   a save.
// The kinds of these errors (Sysutils.h), with the file's name as it was
// given (GetFileName) and a line (GetLine) where the text is at fault:
// - a load's file errors are FileNotFound, Permission or ReadError, a
//   save's FileNotFound (a missing folder), Permission (a write-protected
//   file, a folder we may not write in) or WriteError (a full disk);
// - a duplicate caption or value name, or a nesting too deep, is Format,
//   at the line of the caption's '[' or the name's '<'. LoadFromStream
//   gives the line only, and passes its source's errors through as they are.
class KELCONFIG_EXPORT TKELConfigFile {
public:
    TKELConfigFile();
    virtual ~TKELConfigFile();
    TKELConfigFile(const TKELConfigFile&) = delete;
    TKELConfigFile& operator=(const TKELConfigFile&) = delete;

    // Clear and the loads replace the root: fetch it again afterwards.
    TKELConfigElement* GetTop() { return Top.get(); }
    const TKELConfigElement* GetTop() const { return Top.get(); }
    bool GetFormatted() const { return Formatted; }

    // After a load that raised: the innermost element whose reading had
    // begun and not ended (the root when the error came between its items,
    // the fresh child when its caption was a duplicate). It and its
    // ancestors are the elements not read whole; every other element in the
    // tree was. Null after a load that completed, after a load that failed
    // before it touched the tree, and after Clear. Like any node pointer it
    // is valid only while the tree keeps that element.
    TKELConfigElement* GetUnfinishedElement() const { return Unfinished; }

    // Empty when the last load understood everything it skipped over (only
    // blanks and comments); otherwise a Shift-JIS message saying what was
    // found and on which line (1-based): the first text the reader skipped
    // or never read (after the first element's end), the end of the file
    // inside an element, a UTF-8 byte-order mark at the start, or text in
    // UTF-8 rather than Shift-JIS (TUtf8Sniffer). A file with such a finding
    // loads as before, but writing it back would lose what was not read.
    // Empty after a load that raised, and after Clear.
    const std::string& GetLoadWarning() const;

    void Clear();
    void LoadFromFile(const std::string& fileName);
    // As LoadFromFile, from any source; its read errors pass through.
    void LoadFromStream(TBlockSource& source);
    void SaveToFile(const std::string& fileName, bool formatted);
    void SaveToSink(TTextSink& sink, bool formatted);
    // The bytes SaveToFile would write, so a caller can compare them with
    // the file's before it replaces it.
    std::string SaveToBytes(bool formatted);

private:
    void Save(TTextSink& sink, bool formatted, std::string_view lineEnd);

    TRootElement Top;
    TKELConfigElement* Unfinished = nullptr;
    std::string LoadWarning;
    bool Formatted = true;
};

}  // namespace kel

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration tree: elements with a caption, named text values and
// child elements. Names among one element's values and captions among one
// element's children are unique, byte for byte. Captions, names and texts
// are byte strings (Shift-JIS in the editor's catalogue); the *Utf8 lookups
// take UTF-8 and look for its Shift-JIS form.
//
// Ownership: an element owns its values and its children, and a tree is
// owned by its root: a TKELConfigFile's, or one made by MakeRoot. A node
// the tree owns is destroyed only through its owner (DeleteValue,
// RemoveElement, Remove, the Clear calls), never by delete, which is
// private. A const element gives only const nodes, so a const tree cannot
// be changed through it.
//
//     TRootElement root = TKELConfigElement::MakeRoot("TOP");
//     TKELConfigElement* item = root->AddElement("Potion");
//     item->WriteInteger("Count", 3);
//     for (const TKELConfigElement* child : std::as_const(*root).Elements())
//         use(child->GetCaption(), child->ReadInteger("Count", 1));
//
// Every operation either succeeds or raises and leaves the tree as it was;
// every error it raises is of kind Rule (Sysutils.h), without a file or line:
// - a duplicate name or caption (adds and renames) raises Exception;
// - a zero byte in a caption, name or text raises Exception: the file form
//   and every C string would cut it there;
// - an index outside a list, or a child that is not this element's, raises
//   EListError (Keldefs.h) and destroys nothing;
// - ReadInteger raises Exception for a missing value and EConvertError for
//   a text that is not a decimal integer;
// - Remove on a root raises Exception.
// A pointer to a node is valid until that node or an ancestor is destroyed.
// The tree is not thread-safe: one thread at a time may use it.
#pragma once

#include "config/Kelconfig_export.h"

#include "Kelcfg_index.h"
#include "Kelcfg_range.h"
#include "Kellists.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kel {

class TKELConfigElement;
// Marks the constructors the tree calls once it has checked the keys.
struct TKeysChecked {};

// A root element and the tree below it, freed together.
using TRootElement = TNodePtr<TKELConfigElement>;

class KELCONFIG_EXPORT TKELConfigValue {
public:
    TKELConfigValue(TKELConfigElement* owner, std::string name, std::string text);
    virtual ~TKELConfigValue() = default;
    TKELConfigValue(const TKELConfigValue&) = delete;
    TKELConfigValue& operator=(const TKELConfigValue&) = delete;

    TKELConfigElement* GetOwner() { return Owner; }
    const TKELConfigElement* GetOwner() const { return Owner; }
    const std::string& GetName() const { return Name; }
    // Raises Exception when another value of the owner has that name.
    void SetName(const std::string& name);
    const std::string& GetText() const { return Text; }
    void SetText(std::string text);

private:
    friend class TKELConfigElement;
    friend struct TNodeDeleter<TKELConfigValue>;
    TKELConfigValue(TKeysChecked, TKELConfigElement* owner, std::string name, std::string text);
    // Private: a value the tree holds is made and destroyed by its owner alone.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* value);

    TKELConfigElement* const Owner;
    std::string Name;
    std::string Text;
};

class KELCONFIG_EXPORT TKELConfigElement {
public:
    // A parentless element owned by the pointer returned.
    static TRootElement MakeRoot(std::string caption);

    TKELConfigElement(TKELConfigElement* parent, std::string caption);
    virtual ~TKELConfigElement();
    TKELConfigElement(const TKELConfigElement&) = delete;
    TKELConfigElement& operator=(const TKELConfigElement&) = delete;

    TKELConfigElement* GetParent() { return Parent; }
    const TKELConfigElement* GetParent() const { return Parent; }
    const std::string& GetCaption() const { return Caption; }
    // Raises Exception when a sibling has that caption; a root takes any.
    void SetCaption(const std::string& caption);

    std::int32_t GetValueCount() const { return ValueList.GetCount(); }
    // Raises EListError for an index outside the list.
    TKELConfigValue* GetValues(std::int32_t index);
    const TKELConfigValue* GetValues(std::int32_t index) const;
    // The values in order, for range-for.
    TNodeRange<TKELConfigValue> Values() { return TNodeRange<TKELConfigValue>(ValueList); }
    TNodeRange<const TKELConfigValue> Values() const { return TNodeRange<const TKELConfigValue>(ValueList); }
    // Null when no value has that name.
    TKELConfigValue* FindValue(const std::string& name);
    const TKELConfigValue* FindValue(const std::string& name) const;
    // As FindValue, for a name in UTF-8; null also for a name with no
    // Shift-JIS form, which no value can have.
    TKELConfigValue* FindValueUtf8(std::string_view name);
    const TKELConfigValue* FindValueUtf8(std::string_view name) const;
    TKELConfigValue* FindValueUtf8(std::u8string_view name);
    const TKELConfigValue* FindValueUtf8(std::u8string_view name) const;
    // Appends a value; raises Exception, adding nothing, for a name in use.
    TKELConfigValue* AddValue(const std::string& name, const std::string& text);
    // As AddValue, but a name in use gives null instead of raising.
    TKELConfigValue* TryAddValue(std::string_view name, std::string_view text);
    // Raises EListError for an index outside the list, destroying nothing.
    void DeleteValue(std::int32_t index);
    void ClearValues();

    std::int32_t GetElementCount() const { return ElementList.GetCount(); }
    // Raises EListError for an index outside the list.
    TKELConfigElement* GetElements(std::int32_t index);
    const TKELConfigElement* GetElements(std::int32_t index) const;
    // The children in order, for range-for.
    TNodeRange<TKELConfigElement> Elements() { return TNodeRange<TKELConfigElement>(ElementList); }
    TNodeRange<const TKELConfigElement> Elements() const { return TNodeRange<const TKELConfigElement>(ElementList); }
    // Null when no child has that caption.
    TKELConfigElement* FindElement(const std::string& caption);
    const TKELConfigElement* FindElement(const std::string& caption) const;
    // As FindElement, for a caption in UTF-8.
    TKELConfigElement* FindElementUtf8(std::string_view caption);
    const TKELConfigElement* FindElementUtf8(std::string_view caption) const;
    TKELConfigElement* FindElementUtf8(std::u8string_view caption);
    const TKELConfigElement* FindElementUtf8(std::u8string_view caption) const;
    // Appends a child; raises Exception, adding nothing, for a caption in use.
    TKELConfigElement* AddElement(const std::string& caption);
    // As AddElement, but a caption in use gives null instead of raising.
    TKELConfigElement* TryAddElement(std::string_view caption);
    // Destroys child and its subtree; raises EListError, destroying nothing,
    // when child is not one of this element's children.
    void RemoveElement(TKELConfigElement* child);
    // Raises EListError for an index outside the list, destroying nothing.
    void DeleteElement(std::int32_t index);
    void ClearElements();
    // Moves the child at from to index to, the others keeping their order;
    // raises EListError for an index outside the list, changing nothing.
    void MoveElement(std::int32_t from, std::int32_t to);
    // Destroys this element through its parent; it must not be used
    // afterwards. Raises Exception for a root, which stays.
    void Remove();

    // The value's text, or defaultText when there is no such value.
    std::string ReadText(const std::string& name, const std::string& defaultText) const;
    // Raises Exception when there is no such value, EConvertError when its
    // text is not a plain decimal 32-bit integer.
    std::int32_t ReadInteger(const std::string& name) const;
    // As ReadInteger, but defaultValue when there is no such value. A text
    // that is there and not an integer still raises EConvertError: a broken
    // value is not taken for a missing one.
    std::int32_t ReadInteger(const std::string& name, std::int32_t defaultValue) const;
    // Sets the value's text, appending the value when it is missing.
    void WriteInteger(const std::string& name, std::int32_t value);
    // Byte order of captions; recursive sorts every level below too. The
    // comparison never raises, so neither does the sort.
    void SortElements(bool recursive);

private:
    friend class TKELConfigValue;
    friend struct TNodeDeleter<TKELConfigElement>;
    TKELConfigElement(TKeysChecked, TKELConfigElement* parent, std::string caption);
    // Private: an element is made by MakeRoot or its parent and destroyed
    // through its owner alone.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* element);

    TKELConfigElement* const Parent;
    std::string Caption;
    TFastList ValueList{1};
    TFastList ElementList{1};
    TNameIndex<TKELConfigValue, &TKELConfigValue::GetName> ValueIndex;
    TNameIndex<TKELConfigElement, &TKELConfigElement::GetCaption> ElementIndex;
};

// Unsigned byte order of captions: -1, 0 or +1.
KELCONFIG_EXPORT int CompareCaptions(const std::string& a, const std::string& b);

// Whether a and b hold the same caption, the same values in the same order
// and, level by level, the same children.
KELCONFIG_EXPORT bool SameElement(const TKELConfigElement& a, const TKELConfigElement& b);

}  // namespace kel

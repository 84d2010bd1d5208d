// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelcfg_tree.h"

#include "sjis/Sjiscodec.h"
#include "Sysutils.h"

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace kel {

namespace {

std::string DuplicateMessage(const char* prefix, const std::string& name)
{
    return prefix + name + Sjis("' が重複しています。");
}

[[noreturn, gnu::cold, gnu::noinline]] void RaiseZeroByte(const char* field)
{
    throw Exception(TErrorKind::Rule, field + Sjis(" にゼロのバイト（0x00）は使えません。"));
}

// A zero byte would cut the string in the file and in every C string. Run
// on every key and text a load reads, so kept to the one scan.
inline void RefuseZeroByte(const char* field, std::string_view bytes)
{
    if (!bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr) [[unlikely]]
        RaiseZeroByte(field);
}

constexpr const char* CaptionField = "TKELConfigElement: Caption";
constexpr const char* NameField = "TKELConfigValue: Name";
constexpr const char* TextField = "TKELConfigValue: Text";

// A UTF-8 key with no Shift-JIS form names no node.
std::string_view AsChars(std::u8string_view utf8)
{
    return {reinterpret_cast<const char*>(utf8.data()), utf8.size()};
}

int CompareElementCaptions(void* item, void* pivot, void* /*user*/)
{
    return CompareCaptions(static_cast<TKELConfigElement*>(item)->GetCaption(),
                           static_cast<TKELConfigElement*>(pivot)->GetCaption());
}

}  // namespace

int CompareCaptions(const std::string& a, const std::string& b)
{
    // std::string compares char_traits<char>, which orders as unsigned bytes.
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

bool SameElement(const TKELConfigElement& a, const TKELConfigElement& b)
{
    if (a.GetCaption() != b.GetCaption() || a.GetValueCount() != b.GetValueCount() ||
        a.GetElementCount() != b.GetElementCount())
        return false;
    for (std::int32_t i = 0; i < a.GetValueCount(); ++i)
        if (a.GetValues(i)->GetName() != b.GetValues(i)->GetName() ||
            a.GetValues(i)->GetText() != b.GetValues(i)->GetText())
            return false;
    for (std::int32_t i = 0; i < a.GetElementCount(); ++i)
        if (!SameElement(*a.GetElements(i), *b.GetElements(i)))
            return false;
    return true;
}

TKELConfigValue::TKELConfigValue(TKELConfigElement* owner, std::string name, std::string text)
    : TKELConfigValue(TKeysChecked{}, owner, std::move(name), std::move(text))
{
    RefuseZeroByte(NameField, Name);
    RefuseZeroByte(TextField, Text);
}

TKELConfigValue::TKELConfigValue(TKeysChecked, TKELConfigElement* owner, std::string name, std::string text)
    : Owner(owner), Name(std::move(name)), Text(std::move(text))
{
}

void* TKELConfigValue::operator new(std::size_t bytes)
{
    return ::operator new(bytes);
}

void TKELConfigValue::operator delete(void* value)
{
    ::operator delete(value);
}

void TKELConfigValue::SetName(const std::string& name)
{
    RefuseZeroByte(NameField, name);
    const auto assign = [this](const std::string& n) { Name = n; };
    if (Owner == nullptr)
        assign(name);
    else if (!Owner->ValueIndex.Rename(Owner->ValueList, this, name, assign))
        throw Exception(TErrorKind::Rule, DuplicateMessage("TKELConfigValue: Name `", name));
}

void TKELConfigValue::SetText(std::string text)
{
    RefuseZeroByte(TextField, text);
    Text = std::move(text);
}

TKELConfigElement::TKELConfigElement(TKELConfigElement* parent, std::string caption)
    : TKELConfigElement(TKeysChecked{}, parent, std::move(caption))
{
    RefuseZeroByte(CaptionField, Caption);
}

TKELConfigElement::TKELConfigElement(TKeysChecked, TKELConfigElement* parent, std::string caption)
    : Parent(parent), Caption(std::move(caption))
{
}

TRootElement TKELConfigElement::MakeRoot(std::string caption)
{
    RefuseZeroByte(CaptionField, caption);
    return TRootElement(new TKELConfigElement(TKeysChecked{}, nullptr, std::move(caption)));
}

TKELConfigElement::~TKELConfigElement()
{
    ElementIndex.DestroyNodes(ElementList);
    ValueIndex.DestroyNodes(ValueList);
}

void* TKELConfigElement::operator new(std::size_t bytes)
{
    return ::operator new(bytes);
}

void TKELConfigElement::operator delete(void* element)
{
    ::operator delete(element);
}

void TKELConfigElement::SetCaption(const std::string& caption)
{
    RefuseZeroByte(CaptionField, caption);
    const auto assign = [this](const std::string& c) { Caption = c; };
    if (Parent == nullptr)
        assign(caption);
    else if (!Parent->ElementIndex.Rename(Parent->ElementList, this, caption, assign))
        throw Exception(TErrorKind::Rule, DuplicateMessage("TKELConfigElement: Caption '", caption));
}

TKELConfigValue* TKELConfigElement::GetValues(std::int32_t index)
{
    return static_cast<TKELConfigValue*>(ValueList.GetItems(index));
}

const TKELConfigValue* TKELConfigElement::GetValues(std::int32_t index) const
{
    return static_cast<const TKELConfigValue*>(ValueList.GetItems(index));
}

TKELConfigValue* TKELConfigElement::FindValue(const std::string& name)
{
    return ValueIndex.Find(ValueList, name);
}

const TKELConfigValue* TKELConfigElement::FindValue(const std::string& name) const
{
    return ValueIndex.Find(ValueList, name);
}

const TKELConfigValue* TKELConfigElement::FindValueUtf8(std::string_view name) const
{
    const std::optional<std::string> key = Utf8ToSjis(name);
    return key ? FindValue(*key) : nullptr;
}

TKELConfigValue* TKELConfigElement::FindValueUtf8(std::string_view name)
{
    return const_cast<TKELConfigValue*>(std::as_const(*this).FindValueUtf8(name));
}

const TKELConfigValue* TKELConfigElement::FindValueUtf8(std::u8string_view name) const
{
    return FindValueUtf8(AsChars(name));
}

TKELConfigValue* TKELConfigElement::FindValueUtf8(std::u8string_view name)
{
    return FindValueUtf8(AsChars(name));
}

TKELConfigValue* TKELConfigElement::AddValue(const std::string& name, const std::string& text)
{
    if (TKELConfigValue* added = TryAddValue(name, text))
        return added;
    throw Exception(TErrorKind::Rule, DuplicateMessage("TKELConfigElement: AddValue->Name `", name));
}

TKELConfigValue* TKELConfigElement::TryAddValue(std::string_view name, std::string_view text)
{
    // Before the lookup, so a name with a zero byte raises rather than
    // passing for a free one.
    RefuseZeroByte(NameField, name);
    RefuseZeroByte(TextField, text);
    return ValueIndex.AppendIfFree(ValueList, name, [&] {
        return TNodePtr<TKELConfigValue>(
            new TKELConfigValue(TKeysChecked{}, this, std::string(name), std::string(text)));
    });
}

void TKELConfigElement::DeleteValue(std::int32_t index)
{
    ValueIndex.Destroy(ValueList, index);
}

void TKELConfigElement::ClearValues()
{
    ValueIndex.DestroyAll(ValueList);
}

TKELConfigElement* TKELConfigElement::GetElements(std::int32_t index)
{
    return static_cast<TKELConfigElement*>(ElementList.GetItems(index));
}

const TKELConfigElement* TKELConfigElement::GetElements(std::int32_t index) const
{
    return static_cast<const TKELConfigElement*>(ElementList.GetItems(index));
}

TKELConfigElement* TKELConfigElement::FindElement(const std::string& caption)
{
    return ElementIndex.Find(ElementList, caption);
}

const TKELConfigElement* TKELConfigElement::FindElement(const std::string& caption) const
{
    return ElementIndex.Find(ElementList, caption);
}

const TKELConfigElement* TKELConfigElement::FindElementUtf8(std::string_view caption) const
{
    const std::optional<std::string> key = Utf8ToSjis(caption);
    return key ? FindElement(*key) : nullptr;
}

TKELConfigElement* TKELConfigElement::FindElementUtf8(std::string_view caption)
{
    return const_cast<TKELConfigElement*>(std::as_const(*this).FindElementUtf8(caption));
}

const TKELConfigElement* TKELConfigElement::FindElementUtf8(std::u8string_view caption) const
{
    return FindElementUtf8(AsChars(caption));
}

TKELConfigElement* TKELConfigElement::FindElementUtf8(std::u8string_view caption)
{
    return FindElementUtf8(AsChars(caption));
}

TKELConfigElement* TKELConfigElement::AddElement(const std::string& caption)
{
    if (TKELConfigElement* added = TryAddElement(caption))
        return added;
    throw Exception(TErrorKind::Rule, DuplicateMessage("TKELConfigElement: AddElement->Caption `", caption));
}

TKELConfigElement* TKELConfigElement::TryAddElement(std::string_view caption)
{
    RefuseZeroByte(CaptionField, caption);
    return ElementIndex.AppendIfFree(ElementList, caption, [&] {
        return TNodePtr<TKELConfigElement>(new TKELConfigElement(TKeysChecked{}, this, std::string(caption)));
    });
}

void TKELConfigElement::RemoveElement(TKELConfigElement* child)
{
    // Look the child up first, so a stranger is neither destroyed nor unlinked.
    ElementIndex.Destroy(ElementList, ElementList.IndexOf(child));
}

void TKELConfigElement::DeleteElement(std::int32_t index)
{
    ElementIndex.Destroy(ElementList, index);
}

void TKELConfigElement::MoveElement(std::int32_t from, std::int32_t to)
{
    ElementList.Move(from, to);
}

void TKELConfigElement::ClearElements()
{
    ElementIndex.DestroyAll(ElementList);
}

void TKELConfigElement::Remove()
{
    if (Parent == nullptr)
        throw Exception(TErrorKind::Rule, "TKELConfigElement: Remove " + Sjis("親なしは、削除不可能です。"));
    Parent->RemoveElement(this);
}

std::string TKELConfigElement::ReadText(const std::string& name, const std::string& defaultText) const
{
    const TKELConfigValue* value = FindValue(name);
    return value != nullptr ? value->GetText() : defaultText;
}

std::int32_t TKELConfigElement::ReadInteger(const std::string& name, std::int32_t defaultValue) const
{
    const TKELConfigValue* value = FindValue(name);
    return value != nullptr ? StrToInt(value->GetText()) : defaultValue;
}

std::int32_t TKELConfigElement::ReadInteger(const std::string& name) const
{
    const TKELConfigValue* value = FindValue(name);
    if (value == nullptr)
        throw Exception(TErrorKind::Rule, "TKELConfigElement::ReadInteger\n  Value `" + name + Sjis("' がありません。"));
    return StrToInt(value->GetText());
}

void TKELConfigElement::WriteInteger(const std::string& name, std::int32_t value)
{
    TKELConfigValue* target = FindValue(name);
    if (target == nullptr)
        target = AddValue(name, std::string());
    target->SetText(IntToStr(value));
}

void TKELConfigElement::SortElements(bool recursive)
{
    ElementList.Sort(&CompareElementCaptions, nullptr);
    if (recursive)
        for (std::int32_t i = 0; i < ElementList.GetCount(); ++i)
            GetElements(i)->SortElements(true);
}

}  // namespace kel

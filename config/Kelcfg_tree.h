// The configuration tree: elements with a caption, named text values and
// child elements. Names among one element's values and captions among one
// element's children are unique, byte for byte.
#pragma once

#include "Kelcfg_index.h"
#include "Kellists.h"

#include <cstdint>
#include <string>

namespace kel {

class TKELConfigElement;

class TKELConfigValue {
public:
    TKELConfigValue(TKELConfigElement* owner, std::string name, std::string text);
    virtual ~TKELConfigValue() = default;
    TKELConfigValue(const TKELConfigValue&) = delete;
    TKELConfigValue& operator=(const TKELConfigValue&) = delete;

    TKELConfigElement* GetOwner() const { return Owner; }
    const std::string& GetName() const { return Name; }
    void SetName(const std::string& name);
    const std::string& GetText() const { return Text; }
    void SetText(std::string text) { Text = std::move(text); }

private:
    TKELConfigElement* const Owner;
    std::string Name;
    std::string Text;
};

class TKELConfigElement {
public:
    TKELConfigElement(TKELConfigElement* parent, std::string caption);
    virtual ~TKELConfigElement();
    TKELConfigElement(const TKELConfigElement&) = delete;
    TKELConfigElement& operator=(const TKELConfigElement&) = delete;

    TKELConfigElement* GetParent() const { return Parent; }
    const std::string& GetCaption() const { return Caption; }
    void SetCaption(const std::string& caption);

    std::int32_t GetValueCount() const { return ValueList.GetCount(); }
    TKELConfigValue* GetValues(std::int32_t index) const;
    TKELConfigValue* FindValue(const std::string& name) const;
    TKELConfigValue* AddValue(const std::string& name, const std::string& text);
    void DeleteValue(std::int32_t index);
    void ClearValues();

    std::int32_t GetElementCount() const { return ElementList.GetCount(); }
    TKELConfigElement* GetElements(std::int32_t index) const;
    TKELConfigElement* FindElement(const std::string& caption) const;
    TKELConfigElement* AddElement(const std::string& caption);
    void RemoveElement(TKELConfigElement* child);
    void DeleteElement(std::int32_t index);
    void ClearElements();
    // Destroys this element through its parent; it must not be used afterwards.
    void Remove();

    std::int32_t ReadInteger(const std::string& name) const;
    void WriteInteger(const std::string& name, std::int32_t value);
    void SortElements(bool recursive);

private:
    friend class TKELConfigValue;

    TKELConfigElement* const Parent;
    std::string Caption;
    TFastList ValueList{1};
    TFastList ElementList{1};
    TNameIndex<TKELConfigValue, &TKELConfigValue::GetName> ValueIndex;
    TNameIndex<TKELConfigElement, &TKELConfigElement::GetCaption> ElementIndex;
};

// Unsigned byte order of captions: -1, 0 or +1.
int CompareCaptions(const std::string& a, const std::string& b);

}  // namespace kel

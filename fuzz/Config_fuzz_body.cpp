// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Config_fuzz_body.h"

#include "config/Kelcfg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kel::fuzz {

namespace {

class TStringSink : public TTextSink {
public:
    void Write(std::string_view text) override { Bytes.append(text); }
    std::string Bytes;
};

// Whatever tree a load left, its saved text loads back as the same tree.
void CheckRoundTrip(const TKELConfigFile& file, const std::string& saved)
{
    TKELConfigFile again;
    TMemoryBlockSource source(saved, 5);
    again.LoadFromStream(source);
    if (!SameElement(*again.GetTop(), *file.GetTop())) {
        std::fprintf(stderr, "saved text loads as another tree:\n%s\n", saved.c_str());
        std::abort();
    }
}

}  // namespace

void RunConfigInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TKELConfigFile file;
    // In small blocks, so tokens and escapes straddle block edges as they do
    // at the edges of a file's buffer.
    TMemoryBlockSource input(bytes, 7);
    try {
        file.LoadFromStream(input);
    } catch (const Exception&) {
        // Duplicate names and zero bytes end a load; the partial tree is still
        // written below.
    }
    // Removing and adding after a load mixes the load's nodes with new ones.
    TKELConfigElement* top = file.GetTop();
    for (std::int32_t i = top->GetElementCount() - 1; i >= 0; i -= 2)
        top->DeleteElement(i);
    for (std::int32_t i = top->GetValueCount() - 1; i >= 0; i -= 2)
        top->DeleteValue(i);
    top->TryAddElement("added");
    top->SortElements(true);
    for (bool formatted : {true, false}) {
        TStringSink sink;
        file.SaveToSink(sink, formatted);
        CheckRoundTrip(file, sink.Bytes);
    }
    if (!bytes.empty()) {
        for (bool doubleByte : {true, false}) {
            TMemoryByteStream tokens(std::string_view(bytes).substr(1));
            while (tokens.GetPosition() < bytes.size() - 1)
                ReadToken(tokens, bytes[0], doubleByte);
            (void)EscapeText(bytes, "[]<>\"", doubleByte);
        }
    }
}

}  // namespace kel::fuzz

#include "Itemcodes.h"

namespace kel {

std::string TargetFileName(const std::string& baseName)
{
    return baseName + TargetExtension;
}

std::string TargetBaseName(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace kel

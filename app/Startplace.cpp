#include "Startplace.h"

#include "Itemcodes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kel {

std::optional<TStartPlace> StartPlaceFromArguments(const std::vector<std::string>& arguments, std::string& problem)
{
    if (arguments.empty())
        return TStartPlace{};
    if (arguments.size() > 1 || arguments[0].empty()) {
        problem = StartUsage;
        return std::nullopt;
    }
    const std::string& given = arguments[0];
    struct stat st {};
    if (::stat(given.c_str(), &st) != 0) {
        problem = given + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode))
        return TStartPlace{given, {}};

    const auto slash = given.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : given.substr(0, slash + 1);
    const std::string name = given.substr(folder.size());
    const std::string extension = TargetExtension;
    // Only what the target list shows can be opened: NAME.GRIMVAULT2, not hidden.
    if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0 ||
        name[0] == '.') {
        problem = given + ": not a save (" + StartUsage + ")";
        return std::nullopt;
    }
    return TStartPlace{folder, TargetBaseName(name)};
}

}  // namespace kel

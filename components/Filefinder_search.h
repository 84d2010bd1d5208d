// The platform search behind the file finder: DOS-style attribute matching
// over a POSIX directory listing.
#pragma once

#include "Filefinder.h"

#include <ctime>
#include <functional>

namespace kel::components {

// Calls found for each entry that matches pattern (a folder part up to the
// last "/", then a wildcard name; bytes, as the system names files) and the
// attribute mask, in the order the file system lists them. Returns why the
// folder could not be listed, or leNone.
TListError SearchFiles(const QByteArray& pattern, std::uint8_t mask, const std::function<void(const ffblk&)>& found);

// DOS (FAT) packed date and time of a moment, in local time.
void PackDosDateTime(std::time_t moment, std::uint16_t& date, std::uint16_t& time);

}  // namespace kel::components

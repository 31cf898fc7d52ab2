#pragma once

#include <string>
#include <vector>

namespace core {

// The parts joined with a separator between each two.
std::string join(const std::vector<std::string>& parts, const std::string& separator);

} // namespace core

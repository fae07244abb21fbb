#include "model/ModelLog.h"

#include <iostream>

namespace Kelto {
namespace Model {

void LogIndexRefused(const std::string& what, std::size_t index, std::size_t limit)
{
    std::cerr << "protocol model: " << what << " index " << index << " refused (table holds " << limit
              << ")" << std::endl;
}

} // namespace Model
} // namespace Kelto

#include "model/ModelLog.h"

#include "core/Logger.h"

namespace Kelto {
namespace Model {

void LogIndexRefused(const std::string& what, std::size_t index, std::size_t limit)
{
    Logger::Log(Logger::Error, "Protocol model: " + what + " index " + std::to_string(index) +
                                   " refused, the table holds " + std::to_string(limit));
}

} // namespace Model
} // namespace Kelto

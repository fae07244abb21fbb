#include "Model/ChangeLines.h"

namespace OrvelBridge {
namespace Model {
namespace ChangeText {

std::string Format(const std::string& value) { return value; }
std::string Format(bool value) { return value ? "true" : "false"; }

} // namespace ChangeText
} // namespace Model
} // namespace OrvelBridge

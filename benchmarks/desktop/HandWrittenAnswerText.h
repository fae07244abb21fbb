#pragma once

// The hand-written resource list reading the client used before it read them
// with simdjson, for the side-by-side timing only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace BrimbleMessages {
class ZorvanMessage;
namespace Data {
class Resource;
}
}

namespace handwritten_answer_text {

std::shared_ptr<BrimbleMessages::ZorvanMessage> readResourceListInParts(const std::string& text, int parts,
                                                                        std::size_t minimum,
                                                                        std::shared_ptr<void>* documents = nullptr);
bool readResourceRecord(std::string_view text, BrimbleMessages::Data::Resource& record);

} // namespace handwritten_answer_text

#pragma once

// Reading a bridge frame's text into its message. A large resource list
// (thousands of records, megabytes of text) is read on several threads: the
// JSON scanner finds its records in one pass, and the parts are read side by
// side, straight from the text (or through documents, freed where they were
// read, for records in other forms). Every other frame, and any text the
// scanner refuses or does not take apart cleanly, is read whole by the JSON
// reader, so that what is read is always what the JSON reader reads.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Json {
class CharReader;
}
namespace BrimbleMessages {
class ZorvanMessage;
namespace Data {
class Resource;
}
}

namespace zorvan_desktopclient::answertext {

// Below this a frame is read whole: splitting would not pay for the threads.
constexpr std::size_t SplitFromBytes = 256 * 1024;

// The resource list's message of `text` read in up to `parts` parts, or null
// when the text is not one that splitting applies to (smaller than `minimum`,
// not a resource list, not cleanly cut apart, a part not read): the caller
// then reads it whole. With `documents`, the parts' documents are handed
// there to be freed when the caller lets it go (after handing the message
// on); without it they are freed before the return.
std::shared_ptr<BrimbleMessages::ZorvanMessage> readResourceListInParts(const std::string& text, int parts,
                                                                        std::size_t minimum = SplitFromBytes,
                                                                        std::shared_ptr<void>* documents = nullptr);

// One record of a resource list (its JSON object's text) read straight from
// the text into `record`, as the record's document reader reads it; false
// when the text is not in a form this reader takes (the bridge's own always
// is), and the record is then to be read through a document.
bool readResourceRecord(std::string_view text, BrimbleMessages::Data::Resource& record);

// A bridge frame's text read into its message, as the connection hands it
// on: a large resource list in parts (their documents handed to `parts`, as
// above), any other text whole by `reader`. Null, with a log line for a text
// that is not JSON or is nested past the JSON nesting bound, when it is no
// message the client knows.
std::shared_ptr<BrimbleMessages::ZorvanMessage> readAnswer(const std::string& text, Json::CharReader& reader,
                                                           std::shared_ptr<void>* parts);

// The processors this process may run on, at most `cap`.
int usableProcessors(int cap);

} // namespace zorvan_desktopclient::answertext

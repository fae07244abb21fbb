#pragma once

// Reading a bridge frame's text into its message. A large resource list
// (thousands of records, megabytes of text) is read on several threads: its
// records are cut apart in one quick scan and read in parts side by side,
// each part's document freed where it was read. Every other frame, and any
// text the scan does not take apart cleanly, is read whole as before.

#include <cstddef>
#include <memory>
#include <string>

namespace BrimbleMessages {
class ZorvanMessage;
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

// The processors this process may run on, at most `cap`.
int usableProcessors(int cap);

} // namespace zorvan_desktopclient::answertext

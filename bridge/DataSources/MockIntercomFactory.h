#pragma once

#include <memory>
#include <string>

namespace OrvelBridge {

class Client;

// Turns an intercom selection text into a simulated intercom: "mockdata",
// optionally followed by "-" and tokens that choose the kind ("tarn",
// "halvo", "hybridhalvo", "hybridfenda", "fenda") and options ("ialpha",
// "trunk"), in any case.
class MockIntercomFactory {
public:
    // A new, unstarted simulated intercom; none when the text's first token
    // is not "mockdata".
    static std::shared_ptr<Client> Construct(const std::string& address);
};

} // namespace OrvelBridge

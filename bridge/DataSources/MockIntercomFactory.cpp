#include "DataSources/MockIntercomFactory.h"

#include "DataSources/MockFENDAVirtualIntercomClient.h"
#include "DataSources/MockTARNVirtualIntercomClient.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace OrvelBridge {

namespace {

std::vector<std::string> Tokens(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start <= lower.size()) {
        std::size_t end = lower.find('-', start);
        if (end == std::string::npos)
            end = lower.size();
        std::string token = lower.substr(start, end - start);
        const auto first = token.find_first_not_of(" \t\r\n");
        const auto last = token.find_last_not_of(" \t\r\n");
        if (first != std::string::npos)
            tokens.push_back(token.substr(first, last - first + 1));
        start = end + 1;
    }
    return tokens;
}

} // namespace

std::shared_ptr<Client> MockIntercomFactory::Construct(const std::string& address)
{
    const std::vector<std::string> tokens = Tokens(address);
    if (tokens.empty() || tokens.front() != "mockdata")
        return nullptr;
    const auto has = [&tokens](const char* token) {
        return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
    };
    using Configuration = MockVirtualIntercomClient::FrameConfiguration;

    std::shared_ptr<MockVirtualIntercomClient> mock;
    if (has("tarn")) {
        mock = std::make_shared<MockTARNVirtualIntercomClient>();
    } else if (has("halvo")) {
        mock = std::make_shared<MockVirtualIntercomClient>();
        mock->SetFrameConfiguration(Configuration::EightFrames);
    } else if (has("hybridhalvo")) {
        mock = std::make_shared<MockVirtualIntercomClient>();
        mock->SetFrameConfiguration(Configuration::HybridNineFrames);
    } else if (has("hybridfenda")) {
        mock = std::make_shared<MockVirtualIntercomClient>();
        mock->SetFrameIndex(8);
        mock->SetFrameConfiguration(Configuration::HybridNineFrames);
    } else if (has("fenda")) {
        mock = std::make_shared<MockFENDAVirtualIntercomClient>();
    } else {
        mock = std::make_shared<MockVirtualIntercomClient>();
        mock->SetFrameConfiguration(Configuration::SingleFrame);
    }
    if (has("ialpha"))
        mock->EnableInputAlphas();
    if (has("trunk"))
        mock->EnableTrunking();
    if (has("devices"))
        mock->EnableDevicePanels();
    return mock;
}

} // namespace OrvelBridge

// Opens one configuration file once, in this process, as the bridge's worker
// does on an OpenFileRequest (the request's frame parsed, the file read, the
// connection's model built under the heap policy of a large build, the
// upload freed), then answers a request for the
// last port, and prints what it took:
//   bridge_file_open_once <path>
//   "<open ms> <port answer ms> <resident MB after>"
// It exists for profilers (callgrind, heaptrack, perf), which need a program
// that ends by itself; it ends without freeing the model, so that a heap
// profiler counts what the open holds as not freed.
#include "FrameParse.h"
#include "OpenRequest.h"
#include "../../tests/support/ProcessStatus.h"

#include "HeapPolicy.h"
#include "core/BrimbleClient.h"
#include "Handlers/BrimbleClientFileInterface.h"
#include "Handlers/BrimbleClientPortInterface.h"
#include "Model/IntercomConfiguration.h"

#include "messages/FileMessages.h"
#include "messages/MessageText.h"
#include "messages/PortMessages.h"

#include <json/json.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

double ResidentMegabytes()
{
    return OrvelTestSupport::StatusMegabytes("self", "VmRSS:");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path>\n", argv[0]);
        return 2;
    }
    OrvelBridge::HeapPolicy::Configure();
    std::string frame;
    {
        const std::string bytes = OpenRequest::ReadFile(argv[1]);
        if (bytes.empty())
            return 2;
        BrimbleMessages::OpenFileRequest request;
        OpenRequest::Fill(request, bytes);
        frame = BrimbleMessages::ToCompactJson(request);
    }
    OrvelBridge::BrimbleClient client{OrvelBridge::BrimbleClient::ConnectionHandle()};
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto parsed = BrimbleServer::ParseAndReleaseFrame(frame, *reader, 256u * 1024u * 1024u);
    auto* request = dynamic_cast<BrimbleMessages::OpenFileRequest*>(parsed.message.get());
    if (request == nullptr) {
        std::fprintf(stderr, "the frame did not parse: %s\n", parsed.problem.c_str());
        return 1;
    }
    std::unique_ptr<BrimbleMessages::OpenFileResponse> response;
    {
        OrvelBridge::HeapPolicy::LargeBuild build(request->GetData().size());
        response = client.GetBrimbleFileInterface().ProcessRequest(std::move(*request), 256 * 1024 * 1024);
        std::vector<std::byte>().swap(request->GetData());
    }
    parsed.message.reset();
    ::malloc_trim(0);
    const auto opened = Clock::now();
    if (response->GetResult() != BrimbleAPI::OpenFileResult::Success) {
        std::fprintf(stderr, "the open failed\n");
        return 1;
    }
    const auto ports = client.GetConfig() != nullptr ? client.GetConfig()->GetPortCount() : 0;
    auto port = client.GetBrimblePortInterface().ProcessRequest(BrimbleMessages::PortRequest(ports - 1));
    const std::string answer = BrimbleMessages::ToCompactJson(*port);
    const auto answered = Clock::now();
    std::printf("%.3f %.3f %.1f\n", std::chrono::duration<double, std::milli>(opened - start).count(),
                std::chrono::duration<double, std::milli>(answered - opened).count(), ResidentMegabytes());
    // Left as it is, so that a heap profiler sees what the open holds.
    std::fflush(stdout);
    std::quick_exit(0);
}

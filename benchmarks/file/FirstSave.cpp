// Saves one configuration file once, in a process of its own, as a user's
// first save of an opened file is: the bridge's heap policy set as at its
// start, the file opened through the bridge's file requests (as an
// OpenFileRequest is handled), then the first SaveFileRequest timed, and
// prints, space-separated:
//   <save ms> <save processor ms> <saved bytes> <answer text ms> <plain copy ms>
// The answer's text (its Base64 data) is timed on its own after the save. The
// plain copy (the floor) writes the saved bytes into a fresh buffer of their
// size, in this same process after the save, as any first write of them pays.
//
//   protocol_file_first_save <file>

#include "HeapPolicy.h"
#include "OpenRequest.h"

#include "core/BrimbleClient.h"
#include "Handlers/BrimbleClientFileInterface.h"

#include "messages/FileMessages.h"
#include "messages/MessageText.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double ProcessorMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    OrvelBridge::HeapPolicy::Configure();
    OrvelBridge::BrimbleClient client{OrvelBridge::BrimbleClient::ConnectionHandle()};
    {
        const std::string bytes = OpenRequest::ReadFile(argv[1]);
        if (bytes.empty()) {
            std::fprintf(stderr, "%s is empty or missing\n", argv[1]);
            return 2;
        }
        BrimbleMessages::OpenFileRequest request;
        OpenRequest::Fill(request, bytes);
        OrvelBridge::HeapPolicy::LargeBuild build(bytes.size());
        auto opened = client.GetBrimbleFileInterface().ProcessRequest(std::move(request), 256 * 1024 * 1024);
        if (opened->GetResult() != BrimbleAPI::OpenFileResult::Success) {
            std::fprintf(stderr, "the file did not open\n");
            return 1;
        }
    }

    BrimbleMessages::SaveFileRequest request;
    request.SetRequestId(2);
    const double startCpu = ProcessorMs();
    const auto start = Clock::now();
    auto saved = client.GetBrimbleFileInterface().ProcessRequest(request);
    const double saveMs = Milliseconds(start);
    const double saveCpu = ProcessorMs() - startCpu;
    if (saved->GetResult() != BrimbleAPI::SaveFileResult::Success || saved->GetData().empty()) {
        std::fprintf(stderr, "the save failed\n");
        return 1;
    }
    const auto textStart = Clock::now();
    const std::string answer = BrimbleMessages::ToCompactJson(*saved);
    const double textMs = Milliseconds(textStart);

    const std::vector<std::byte>& bytes = saved->GetData();
    const auto copyStart = Clock::now();
    std::unique_ptr<std::byte[]> copy(new std::byte[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    const double copyMs = Milliseconds(copyStart);
    // The copy is read after the clock stops, so that it is made.
    if (answer.empty() || std::memcmp(copy.get(), bytes.data(), bytes.size()) != 0)
        return 1;
    std::printf("%.3f %.3f %zu %.3f %.3f\n", saveMs, saveCpu, bytes.size(), textMs, copyMs);
    return 0;
}

// A response handed from the request/notification transport's thread to the
// session's thread, as the session worker hands it over. "handed-over": the
// transport fills the response before handing it on and the session reads it
// after: ordered by Qt's queue, so no report. "late-write": the transport
// writes the response again after handing it on, unordered with the
// session's read: the hand-over annotations must not hide that race.
#include "WaitUnordered.h"
#include <velmoclient/DravikSession.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

using namespace velmoclient;

namespace {

class Transport : public DravikTransport {
public:
    void send(DravikRequest&&) override {}
    void onReceiveResponse(std::function<void(const QSharedPointer<DravikResponse>&)> callback) override
    {
        responseCallback = std::move(callback);
    }
    void onReceiveEvent(std::function<void(const QSharedPointer<DravikEvent>&)>) override {}
    void start() override {}
    void stop() override {}

    std::function<void(const QSharedPointer<DravikResponse>&)> responseCallback;
};

class Session : public DravikSession {
public:
    int seen = 0;

protected:
    void onTransactionStarted() override {}
    void onEventReceivedStage1(const QSharedPointer<DravikEvent>&) override {}
    void onEventReceivedStage2(const DravikEvent&) override {}
    void onTransactionCompleted() override {}
    void onResponseReceived(const DravikResponse& response) override
    {
        seen = response.code;
        QCoreApplication::quit();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool lateWrite = argc > 1 && std::strcmp(argv[1], "late-write") == 0;

    Transport transport;
    Session session;
    session.setTransport(&transport);
    session.start();

    std::atomic<bool> written{false};
    // Held outside the thread: releasing the worker's reference at its end
    // would itself order the late write before the session's read.
    QSharedPointer<DravikResponse> response;
    std::thread worker([&transport, &response, &written, lateWrite] {
        response = QSharedPointer<DravikResponse>::create();
        response->code = 1;
        transport.responseCallback(response);
        if (lateWrite)
            response->code = 2;
        written.store(true, std::memory_order_relaxed);
    });
    waitUnordered(written);
    const int status = QCoreApplication::exec();
    worker.join();
    session.stop();
    std::printf("received %d\n", session.seen);
    return status;
}

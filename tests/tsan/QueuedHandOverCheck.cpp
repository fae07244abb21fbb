// An action handed from a worker thread to the GUI thread through a queued
// signal, as the bridge client hands its actions over. "handed-over": the
// worker fills the message before the emit and the receiver reads it after:
// ordered by Qt's queue, so no report. "late-write": the worker writes the
// message again after the emit, unordered with the receiver's read: the
// hand-over annotations must not hide that race.
#include "WaitUnordered.h"
#include "api/QueuedHandOver.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

struct Message {
    int value = 0;
};

struct Action {
    std::shared_ptr<Message> message;
    ORVEL_QUEUED_HAND_OVER_MEMBERS(Action, std::shared_ptr<Message>, message)
};

class Emitter : public QObject {
    Q_OBJECT

signals:
    void received(Action action);
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    zorvan_desktopclient::installQueuedHandOverFilter();
    const bool lateWrite = argc > 1 && std::strcmp(argv[1], "late-write") == 0;

    Emitter emitter;
    QObject receiver;
    int seen = 0;
    QObject::connect(&emitter, &Emitter::received, &receiver, [&seen](const Action& action) {
        seen = action.message->value;
        QCoreApplication::quit();
    });

    std::atomic<bool> written{false};
    // Held outside the thread: releasing the worker's reference at its end
    // would itself order the late write before the receiver's read.
    std::shared_ptr<Message> message;
    std::thread worker([&emitter, &message, &written, lateWrite] {
        message = std::make_shared<Message>();
        message->value = 1;
        {
            Action action;
            action.message = message;
            emit emitter.received(action);
        }
        if (lateWrite)
            message->value = 2;
        written.store(true, std::memory_order_relaxed);
    });
    waitUnordered(written);
    const int status = QCoreApplication::exec();
    worker.join();
    std::printf("received %d\n", seen);
    return status;
}

#include "QueuedHandOverCheck.moc"

// A data race of our own, in a thread that Qt starts while a ZeroMQ context
// runs its I/O thread: the suppressions must let its report through.
#include <QCoreApplication>
#include <QThread>

#include <zmq.hpp>

namespace {

int shared = 0; // written by both threads without a lock, on purpose

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    zmq::context_t context(1);
    zmq::socket_t socket(context, zmq::socket_type::pair);
    socket.bind("inproc://race-check");
    QThread* thread = QThread::create([] {
        for (int i = 0; i < 1000; ++i)
            shared = shared + 1;
    });
    thread->start();
    for (int i = 0; i < 1000; ++i)
        shared = shared + 1;
    thread->wait();
    delete thread;
    return 0;
}

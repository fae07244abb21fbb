// Races of our own, in a thread that Qt starts while a ZeroMQ context runs its
// I/O thread: the suppressions must let their reports through. "global" races
// on a global; "qt-buffer" on the bytes of a QByteArray, whose block Qt's
// QArrayData::allocate (named in the suppressions) allocated.
#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <cstring>

#include <zmq.hpp>

namespace {

int shared = 0; // written by both threads without a lock, on purpose

// Increments `*value` from a Qt thread and this one, without a lock.
void Race(int* value)
{
    QThread* thread = QThread::create([value] {
        for (int i = 0; i < 1000; ++i)
            *value = *value + 1;
    });
    thread->start();
    for (int i = 0; i < 1000; ++i)
        *value = *value + 1;
    thread->wait();
    delete thread;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    zmq::context_t context(1);
    zmq::socket_t socket(context, zmq::socket_type::pair);
    socket.bind("inproc://race-check");
    const char* which = argc > 1 ? argv[1] : "global";
    if (std::strcmp(which, "qt-buffer") == 0) {
        QByteArray bytes(64, '\0');
        Race(reinterpret_cast<int*>(bytes.data()));
    } else {
        Race(&shared);
    }
    return 0;
}

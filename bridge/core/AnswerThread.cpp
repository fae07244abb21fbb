#include "AnswerThread.h"

#include "PocoLogger.h"

#include <Poco/LogStream.h>

#include <exception>

namespace OrvelBridge {

AnswerThread::~AnswerThread()
{
    Stop();
}

void AnswerThread::Start()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_running)
        return;
    _running = true;
    _stop = false;
    _thread = std::thread([this] { Loop(); });
}

void AnswerThread::Stop()
{
    std::deque<Entry> dropped;
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _running = false;
        dropped.swap(_jobs);
        thread = std::move(_thread);
    }
    _wake.notify_all();
    for (Entry& entry : dropped) {
        entry.job = nullptr;
        Finish(entry);
    }
    if (thread.joinable())
        thread.join();
}

bool AnswerThread::IsRunning() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _running;
}

bool AnswerThread::Post(Job&& job, Done&& done)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_running)
            return false;
        _jobs.push_back({std::move(job), std::move(done)});
    }
    _wake.notify_one();
    return true;
}

void AnswerThread::Finish(Entry& entry)
{
    entry.job = nullptr;
    if (entry.done)
        entry.done();
    entry.done = nullptr;
}

void AnswerThread::Loop()
{
    for (;;) {
        Entry entry;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop)
                return;
            entry = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            entry.job();
        } catch (const std::exception& e) {
            PocoLogger("Orvel.Bridge").GetLogStream().warning() << "Answer job exception: " << e.what() << std::endl;
        } catch (...) {
            PocoLogger("Orvel.Bridge").GetLogStream().warning() << "Answer job exception" << std::endl;
        }
        Finish(entry);
    }
}

} // namespace OrvelBridge

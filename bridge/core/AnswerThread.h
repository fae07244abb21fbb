#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace OrvelBridge {

// The bridge's answer thread: finishes heavy answers (a file's serialisation,
// a workbook's build, the text of a large response and its sending) beside
// the worker, one job at a time in posting order, so that one connection's
// large save or export does not hold the worker for the others.
//
// A job works only on what the worker handed it (data taken in the request's
// turn, moved into the job) and on its connection's own file, which nothing
// else touches while that connection's next turn waits for the job
// (ConnectionWork::Hold). It takes no lock of the model, the configuration
// copy or a session. The hand-over in both directions is this queue's lock
// and the connection work's lock; both are leaves.
class AnswerThread {
public:
    using Job = std::function<void()>;
    // Called once a job has run or has been dropped, after the job (and what
    // it holds) is gone.
    using Done = std::function<void()>;

    AnswerThread() = default;
    ~AnswerThread();
    AnswerThread(const AnswerThread&) = delete;
    AnswerThread& operator=(const AnswerThread&) = delete;

    void Start();
    // Drops what is queued (each `done` still called) and joins: bounded by
    // the job under way.
    void Stop();
    bool IsRunning() const;

    // False when the thread does not run: then nothing is queued and both
    // are left with the caller.
    bool Post(Job&& job, Done&& done);

private:
    struct Entry {
        Job job;
        Done done;
    };
    void Loop();
    static void Finish(Entry& entry);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Entry> _jobs;
    bool _running = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace OrvelBridge

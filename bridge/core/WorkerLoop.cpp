#include "WorkerLoop.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace OrvelBridge {

class WorkerLoop::Impl {
public:
    std::unique_ptr<boost::asio::io_context> context = std::make_unique<boost::asio::io_context>(1);
};

WorkerLoop::WorkerLoop() : _impl(std::make_unique<Impl>()) {}

WorkerLoop::~WorkerLoop() = default;

void WorkerLoop::Post(WorkItem item)
{
    boost::asio::post(*_impl->context, std::move(item));
}

void WorkerLoop::Run()
{
    auto guard = boost::asio::make_work_guard(*_impl->context);
    _impl->context->run();
}

void WorkerLoop::Stop()
{
    _impl->context->stop();
}

bool WorkerLoop::IsStopped() const
{
    return _impl->context->stopped();
}

void WorkerLoop::Restart()
{
    _impl->context->restart();
}

} // namespace OrvelBridge

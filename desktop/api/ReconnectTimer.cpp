#include "api/ReconnectTimer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace zorvan_desktopclient {

namespace {

class QtReconnectTimer : public ReconnectTimer {
public:
    explicit QtReconnectTimer(QObject* owner) : timer_(new QTimer(owner)) {}
    ~QtReconnectTimer() override { delete timer_.data(); }

    void start(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        QObject::connect(timer_.data(), &QTimer::timeout, timer_.data(), std::move(tick));
        timer_->start(interval);
    }

private:
    QPointer<QTimer> timer_;
};

} // namespace

std::unique_ptr<ReconnectTimer> makeQtReconnectTimer(QObject* owner)
{
    return std::make_unique<QtReconnectTimer>(owner);
}

} // namespace zorvan_desktopclient

#pragma once

#include <QObject>

namespace velmoclient {

// Delivers events into an application; the application frame starts it just
// before the event loop and stops it just after.
class EventSource : public QObject {
    Q_OBJECT

public:
    explicit EventSource(QObject* parent = nullptr);
    ~EventSource() override;

    void start() { doStart(); }
    void stop() { doStop(); }

protected:
    virtual void doStart() {}
    virtual void doStop() {}
};

} // namespace velmoclient

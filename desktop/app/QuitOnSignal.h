#pragma once

#include <QObject>

class QSocketNotifier;

namespace zorvan_desktopclient {

// Turns SIGTERM and SIGINT into an orderly quit of the event loop, so that a
// session manager or a terminal ending the program still runs the shut-down
// (settings saved, bridge connection closed). One per process.
class QuitOnSignal : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zorvan_desktopclient

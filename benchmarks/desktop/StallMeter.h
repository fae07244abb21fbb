#pragma once

// The longest gap between ticks of a 10 ms timer on the GUI thread, and the
// processor time the GUI thread spent in it: on a loaded machine the gap
// stretches with the wait for a processor, the time spent does not, so it is
// close to the gap the same work leaves on an idle machine.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <ctime>

// This thread's processor time in milliseconds.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct StallMeter {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    double lastCpu = threadCpuMs();
    qint64 longest = 0;
    double longestCpu = 0;
    // When the longest gap began, in milliseconds of the meter's clock.
    qint64 longestFrom = 0;
    StallMeter()
    {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            const double cpu = threadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                longestCpu = cpu - lastCpu;
                longestFrom = last;
            }
            last = now;
            lastCpu = cpu;
        });
        timer.start(10);
    }
};

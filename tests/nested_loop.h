#pragma once

#include <QTimer>

#include <functional>

// Runs `action`, and on every pass of any event loop meanwhile (the nested loop of a modal box,
// a menu or a modal window) calls `step` until it returns true: a test answers from inside
// what `action` opens.
inline void duringNestedLoop(const std::function<void()>& action,
                             const std::function<bool()>& step) {
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (step()) poll.stop();
    });
    poll.start();
    action();
    poll.stop();
}

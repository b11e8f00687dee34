/*
 * Keeps one atomic counter that goes up per tracked object and down when that object emits
 * destroyed.
 */
#include "OpenCalls.h"

#include <QObject>

#include <atomic>

namespace opencalls {
namespace {
std::atomic<int> openCalls{0};
}

void track(QObject *call)
{
    if (!call)
        return;
    ++openCalls;
    QObject::connect(call, &QObject::destroyed, [] { --openCalls; });
}

int count()
{
    return openCalls.load();
}

} // namespace opencalls

/*
 * The real clock: now() reads the system's current local date and time.
 */
#include "core/Clock.h"

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

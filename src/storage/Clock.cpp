/*
 * Reads the system's current local date and time for Clock::now().
 */
#include "Clock.h"

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

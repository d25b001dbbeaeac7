/*
 * Keeps the one context as a function-local static and falls back to function-local defaults, a
 * system Clock and a ConsolePresenter, so clock() and presenter() always have an object to return.
 */
#include "core/AppContext.h"

#include "core/Clock.h"
#include "core/MessagePresenter.h"

namespace {
Clock &systemClock()
{
    static Clock clock;
    return clock;
}
MessagePresenter &consolePresenter()
{
    static ConsolePresenter presenter;
    return presenter;
}
} // namespace

AppContext::AppContext() : m_clock(&systemClock()), m_presenter(&consolePresenter())
{
}

AppContext &AppContext::instance()
{
    static AppContext context;
    return context;
}

Clock &AppContext::clock() const
{
    return *m_clock;
}
void AppContext::setClock(Clock *clock)
{
    m_clock = clock ? clock : &systemClock();
}

MessagePresenter &AppContext::presenter() const
{
    return *m_presenter;
}
void AppContext::setPresenter(MessagePresenter *presenter)
{
    m_presenter = presenter ? presenter : &consolePresenter();
}

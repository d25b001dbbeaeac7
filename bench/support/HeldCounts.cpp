/*
 * Installs its own presenter in the app context for its lifetime, told to hold later reads; run()
 * releases them, drains queued events and adds the elapsed nanoseconds.
 */
#include "HeldCounts.h"

#include "core/AppContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>

HeldCounts::HeldCounts()
{
    AppContext::instance().setPresenter(&m_presenter);
    m_presenter.holdLaterReads(true);
}

HeldCounts::~HeldCounts()
{
    AppContext::instance().setPresenter(nullptr);
}

void HeldCounts::run()
{
    QElapsedTimer timer;
    timer.start();
    m_presenter.runLaterReads();
    QCoreApplication::processEvents();
    m_nanoseconds += timer.nsecsElapsed();
}

double HeldCounts::averageMilliseconds(qint64 runs) const
{
    return runs > 0 ? double(m_nanoseconds) / 1e6 / double(runs) : 0.0;
}

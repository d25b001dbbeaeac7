#pragma once

#include "RecordingPresenter.h"

#include <QtGlobal>

// The counts a list window leaves to the program's reading thread while its
// first page is drawn, held back so that a benchmark times the first page
// alone and then runs them, untimed or apart. Installs a presenter that
// holds them for as long as it lives; the console presenter afterwards.
class HeldCounts
{
public:
    HeldCounts();
    ~HeldCounts();
    HeldCounts(const HeldCounts &) = delete;
    HeldCounts &operator=(const HeldCounts &) = delete;

    // Runs the counts held and what they tell the windows; adds their time.
    void run();
    // The time run() took on average over `runs`, in milliseconds.
    double averageMilliseconds(qint64 runs) const;

private:
    RecordingPresenter m_presenter;
    qint64 m_nanoseconds = 0;
};

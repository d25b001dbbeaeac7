#pragma once

#include "report/ReportDataSet.h"

#include <QDateTime>
#include <QList>

// The datasets of one print, found by name (without regard to case), plus
// the moment printed by [Date] and [Time].
class ReportData
{
public:
    void add(ReportDataSet dataSet);
    const ReportDataSet *find(const QString &name) const;
    const QList<ReportDataSet> &dataSets() const { return m_sets; }

    QDateTime printTime;

private:
    QList<ReportDataSet> m_sets;
};

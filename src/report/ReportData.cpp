/*
 * Keeps the datasets of one print in insertion order. Adding a dataset whose name matches an
 * existing one (ignoring case) replaces it in place. find returns a pointer into the list, which
 * an append may invalidate.
 */
#include "report/ReportData.h"

void ReportData::add(ReportDataSet dataSet)
{
    for (ReportDataSet &existing : m_sets) {
        if (existing.name().compare(dataSet.name(), Qt::CaseInsensitive) == 0) {
            existing = std::move(dataSet);
            return;
        }
    }
    m_sets.append(std::move(dataSet));
}

const ReportDataSet *ReportData::find(const QString &name) const
{
    for (const ReportDataSet &set : m_sets) {
        if (set.name().compare(name, Qt::CaseInsensitive) == 0)
            return &set;
    }
    return nullptr;
}

/*
 * Holds the template being designed, together with the selection and the current band. Every edit
 * goes through its methods, which ignore bands or objects that do not exist. Edits that keep
 * indices in place (object contents and rects) emit objectChanged. Edits that can shift indices
 * (inserting or removing objects or bands, replacing a band's objects) clear the selection first
 * and then emit structureChanged.
 */
#include "report/designer/DesignDocument.h"

DesignDocument::DesignDocument(ReportTemplate report, QObject *parent) : QObject(parent), m_report(std::move(report))
{
    // A template with bands starts with the first band current; otherwise the current band stays
    // -1.
    if (!m_report.bands.isEmpty())
        m_currentBand = 0;
}

const ReportObject *DesignDocument::object(ObjectRef ref) const
{
    const ReportBand *b = band(ref.band);
    // The band lookup checks the band index; this check covers a negative or too large object
    // index.
    if (!b || ref.index < 0 || ref.index >= b->objects.size())
        return nullptr;
    return &b->objects.at(ref.index);
}

const ReportBand *DesignDocument::band(int index) const
{
    if (index < 0 || index >= m_report.bands.size())
        return nullptr;
    return &m_report.bands.at(index);
}

ObjectRefs DesignDocument::allObjects() const
{
    ObjectRefs refs;
    for (int b = 0; b < m_report.bands.size(); ++b) {
        for (int i = 0; i < m_report.bands.at(b).objects.size(); ++i)
            refs.append({b, i});
    }
    return refs;
}

void DesignDocument::setSelection(const ObjectRefs &refs)
{
    ObjectRefs valid;
    for (const ObjectRef &ref : refs) {
        // Refs to missing objects and repeated refs are dropped, and the order of the first
        // occurrences is kept.
        if (object(ref) && !valid.contains(ref))
            valid.append(ref);
    }
    if (!valid.isEmpty())
        m_currentBand = valid.first().band;
    if (valid == m_selection)
        return;
    m_selection = valid;
    Q_EMIT selectionChanged();
}

void DesignDocument::setCurrentBand(int band)
{
    // An index outside the bands makes no band current.
    const int b = this->band(band) ? band : -1;
    if (b == m_currentBand)
        return;
    m_currentBand = b;
    Q_EMIT selectionChanged();
}

void DesignDocument::setObject(ObjectRef ref, const ReportObject &object)
{
    if (!this->object(ref))
        return;
    m_report.bands[ref.band].objects[ref.index] = object;
    Q_EMIT objectChanged(ref);
}

void DesignDocument::setObjectRect(ObjectRef ref, const QRectF &rect)
{
    if (!object(ref))
        return;
    m_report.bands[ref.band].objects[ref.index].setRect(rect);
    Q_EMIT objectChanged(ref);
}

void DesignDocument::insertObject(ObjectRef ref, const ReportObject &object)
{
    if (!band(ref.band))
        return;
    QList<ReportObject> &objects = m_report.bands[ref.band].objects;
    // The index is clamped: index 99 into a band of 3 objects appends at 3, and a negative index
    // inserts at 0.
    objects.insert(qBound(0, ref.index, int(objects.size())), object);
    dropSelection();
    Q_EMIT structureChanged();
}

ReportObject DesignDocument::removeObject(ObjectRef ref)
{
    if (!object(ref))
        return {};
    ReportObject removed = m_report.bands[ref.band].objects.takeAt(ref.index);
    dropSelection();
    Q_EMIT structureChanged();
    return removed;
}

void DesignDocument::setBandObjects(int band, const QList<ReportObject> &objects)
{
    if (!this->band(band))
        return;
    m_report.bands[band].objects = objects;
    dropSelection();
    Q_EMIT structureChanged();
}

void DesignDocument::insertBand(int index, const ReportBand &band)
{
    const int at = qBound(0, index, int(m_report.bands.size()));
    m_report.bands.insert(at, band);
    dropSelection();
    // The new band becomes current after the selection is dropped.
    m_currentBand = at;
    Q_EMIT structureChanged();
}

ReportBand DesignDocument::removeBand(int index)
{
    if (!band(index))
        return {};
    ReportBand removed = m_report.bands.takeAt(index);
    dropSelection();
    // The band that took the removed one's place becomes current; when the last of 3 bands (index
    // 2) is removed, index 1 becomes current.
    m_currentBand = m_report.bands.isEmpty() ? -1 : qMin(index, int(m_report.bands.size()) - 1);
    Q_EMIT structureChanged();
    return removed;
}

void DesignDocument::setBandSettings(int index, const ReportBand &settings)
{
    if (!band(index))
        return;
    ReportBand &b = m_report.bands[index];
    // The band's objects are kept across the assignment, so settings never replace or lose the
    // band's content.
    const QList<ReportObject> objects = b.objects;
    b = settings;
    b.objects = objects;
    Q_EMIT structureChanged();
}

void DesignDocument::setPage(const ReportPageSetup &page)
{
    m_report.page = page;
    Q_EMIT structureChanged();
}

void DesignDocument::dropSelection()
{
    // Refs shift when objects or bands come or go; the command that made the
    // change selects what it wants afterwards.
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    Q_EMIT selectionChanged();
}

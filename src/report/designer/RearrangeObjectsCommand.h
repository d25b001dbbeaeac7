#pragma once

#include "report/ReportObject.h"
#include "report/designer/ObjectRef.h"

#include <QMap>
#include <QUndoCommand>

class DesignDocument;

// Gives bands a new object list: the drawing order changed (bring to front,
// send to back) or objects went from one band to another. Each named band
// gets its list whole; afterwards `selected` (refs into the new lists) is
// the selection, and undo selects what was selected before.
class RearrangeObjectsCommand : public QUndoCommand
{
public:
    RearrangeObjectsCommand(DesignDocument *document, QMap<int, QList<ReportObject>> lists, ObjectRefs selected,
                            const QString &text);

    void redo() override;
    void undo() override;

private:
    void apply(const QMap<int, QList<ReportObject>> &lists, const ObjectRefs &selection);

    DesignDocument *m_document;
    QMap<int, QList<ReportObject>> m_old;
    QMap<int, QList<ReportObject>> m_new;
    ObjectRefs m_oldSelection;
    ObjectRefs m_newSelection;
};

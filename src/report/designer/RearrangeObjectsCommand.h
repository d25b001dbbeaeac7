#pragma once

#include "report/ReportObject.h"
#include "report/designer/ObjectRef.h"

#include <QMap>
#include <QUndoCommand>

class DesignDocument;

// The common ground of the edits that give bands a new object list
// (RestackObjectsCommand, MoveToBandCommand): each named band gets its list
// whole; afterwards `selected` (refs into the new lists) is the selection,
// and undo selects what was selected before.
class RearrangeObjectsCommand : public QUndoCommand
{
public:
    struct Lists {
        QMap<int, QList<ReportObject>> lists;
        ObjectRefs selected;
    };

    RearrangeObjectsCommand(DesignDocument *document, Lists lists, const QString &text);

    void redo() override;
    void undo() override;
    // False when every band keeps the list it has: nothing to record.
    bool changesAnything() const { return m_old != m_new; }

private:
    void apply(const QMap<int, QList<ReportObject>> &lists, const ObjectRefs &selection);

    DesignDocument *m_document;
    QMap<int, QList<ReportObject>> m_old;
    QMap<int, QList<ReportObject>> m_new;
    ObjectRefs m_oldSelection;
    ObjectRefs m_newSelection;
};

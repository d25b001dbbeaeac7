/*
 * Records whole object lists per band as one undo step. The constructor takes the new lists and
 * selection, and it snapshots each named band's current list and the current selection as the old
 * state. redo and undo each replace every named band's list and then set the matching selection,
 * so the selected refs point into the lists just written.
 */
#include "report/designer/RearrangeObjectsCommand.h"

#include "report/designer/DesignDocument.h"

RearrangeObjectsCommand::RearrangeObjectsCommand(DesignDocument *document, Lists lists, const QString &text)
    : QUndoCommand(text), m_document(document), m_new(std::move(lists.lists)), m_oldSelection(document->selection()),
      m_newSelection(std::move(lists.selected))
{
    for (auto it = m_new.cbegin(); it != m_new.cend(); ++it) {
        const ReportBand *band = document->band(it.key());
        // A band index that does not resolve is stored with an empty list as its old state.
        m_old.insert(it.key(), band ? band->objects : QList<ReportObject>());
    }
}

void RearrangeObjectsCommand::redo()
{
    apply(m_new, m_newSelection);
}

void RearrangeObjectsCommand::undo()
{
    apply(m_old, m_oldSelection);
}

void RearrangeObjectsCommand::apply(const QMap<int, QList<ReportObject>> &lists, const ObjectRefs &selection)
{
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        m_document->setBandObjects(it.key(), it.value());
    m_document->setSelection(selection);
}

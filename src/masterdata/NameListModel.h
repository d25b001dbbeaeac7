#pragma once

#include "masterdata/EditModel.h"
#include "masterdata/NameListKind.h"
#include "masterdata/NameRow.h"

#include <QList>
#include <optional>

// The state and rules of one name-list window: the name field, the row
// clicked last, the list as last loaded and the states of "修改" and "删除".
// The window hands it the name field's text and the row clicked, calls the
// action of each button, and shows what the model holds.
class NameListModel : public EditModel
{
    Q_OBJECT
public:
    explicit NameListModel(NameListKind kind, QObject *parent = nullptr);

    const NameListKind &kind() const { return m_kind; }

    // The name field as the user left it.
    const QString &nameText() const { return m_nameText; }
    void setNameText(const QString &text) { m_nameText = text; }

    // The ID of the row clicked last (empty until a click) and the name of
    // that row or of the last check.
    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }

    const QList<NameRow> &rows() const { return m_rows; }
    // "记录总数: " + the number of rows.
    QString countCaption() const;

    bool updateEnabled() const { return m_updateEnabled; }
    bool deleteEnabled() const { return m_deleteEnabled; }

    // The window was shown: the list is read again.
    void show();
    // Reads the list; throws ClosedDataSetError when it cannot, leaving the
    // rows as they were.
    void reload();

    // A click in the list. nullopt (a click on the caption row or on an empty
    // list) selects nothing and changes nothing.
    void select(const std::optional<NameRow> &row);

    // The actions of "增加" (and Enter), "修改", "删除" and "清空". "删除"
    // asks first (No preselected) and deletes only on Yes.
    void add();
    void update();
    void remove();
    void clean();

    // True when the trimmed name field is not empty; otherwise the hint asks
    // for a name and the focus goes to the name field.
    bool checkInput();
    void clearInput();

private:
    void afterChange();

    NameListKind m_kind;
    QString m_nameText;
    QString m_id;
    QString m_name;
    QList<NameRow> m_rows;
    bool m_updateEnabled = false;
    bool m_deleteEnabled = false;
};

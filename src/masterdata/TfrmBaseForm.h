#pragma once

#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class EditModel;
class HintLabel;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The editing window the name lists and the products share: the group box
// "编辑" with the name field, the hint label and the buttons "增加" (also
// Enter), "修改", "删除", "清空", and the group box with the list grid
// below. Subclasses add their fields to fieldGrid() and implement the
// handlers; every handler runs inside the error boundary. The base window is
// never created on its own.
class TfrmBaseForm : public FormWindow
{
    Q_OBJECT
public:
    ~TfrmBaseForm() override;

    StringGrid *grid() const { return sgList; }
    HintLabel *hintLabel() const { return lblMsg; }

protected:
    // controlHeight: the height of the group box "编辑".
    TfrmBaseForm(QWidget *parent, int controlHeight);

    // The handlers of the window's events.
    void FormShow() override = 0;
    virtual void sgListClick() = 0;
    virtual void btnAddClick() = 0;
    virtual void btnUpdateClick() = 0;
    virtual void btnDeleteClick() = 0;
    virtual void btnCleanClick() = 0;

    // Rows of label and field pairs; row 0 holds "名称:" and the name field.
    QGridLayout *fieldGrid() const { return m_fields; }

    // Shows the model's hints in the hint label and moves the focus where
    // the model asks.
    void followModel(EditModel *model);

    // The texts of the data row selected in the grid, or nullopt when no
    // data row is selected or the row holds no row ID in column 1 (so the
    // caption row is never taken for a row).
    std::optional<QStringList> selectedRowCells() const;

    QGroupBox *grpCtrl;
    QLabel *lblName;
    QLineEdit *edtName;
    HintLabel *lblMsg;
    QPushButton *btnAdd;
    QPushButton *btnUpdate;
    QPushButton *btnDelete;
    QPushButton *btnClean;
    QGroupBox *gbList;
    StringGrid *sgList;
    // "增加", "修改" and "删除" run through it: one write at a time.
    WriteGuard m_writes;

private:
    QGridLayout *m_fields;
};

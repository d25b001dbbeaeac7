#pragma once

#include "masterdata/UserModel.h"
#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QWidget>

class HintLabel;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// "登录用户": the accounts. What the logged-in user may do is shown by the
// enabled controls and enforced by the UserModel behind them (RowRights).
// The password digest is never read into the window.
class TfrmUser final : public FormWindow
{
    Q_OBJECT
public:
    explicit TfrmUser(QWidget *parent = nullptr);

    // The help text of lbl6, its 13 lines joined by CR LF.
    static QString HelpText();

    UserModel &model() { return m_model; }

protected:
    void FormShow() override;
    void sgListClick();
    void btnAddClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnCleanClick();

private:
    QGroupBox *buildEditGroup();
    QGridLayout *buildFields();
    QLabel *buildHelp();
    void orderTabs();
    void connectEvents();
    void InitGrid();
    void showList();
    void showState();
    void readFields();

    QGroupBox *gbCtrl;
    QLineEdit *edtUserName;
    QLineEdit *edtRealName;
    QLineEdit *edtPWD;
    QLineEdit *edtConfPWD;
    QComboBox *cbStatus;
    QComboBox *cbPower;
    HintLabel *lblMsg;
    QPushButton *btnAdd;
    QPushButton *btnUpdate;
    QPushButton *btnDelete;
    QPushButton *btnClean;
    QLabel *lbl6;
    QGroupBox *gbList;
    StringGrid *sgList;

    UserModel m_model;
    WriteGuard m_writes; // "增加", "修改", "删除": one at a time
};

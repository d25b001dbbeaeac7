/*
 * Builds the account window by hand. An edit group with six fields, a hint line, four buttons and
 * a help text sits above a six-column grid of accounts. The widgets only mirror UserModel:
 * readFields copies every field into the model's Input before each action, and the model's changed
 * and listReloaded signals redraw the fields, the enabled states and the grid. The add, update and
 * delete clicks run wrapped by m_writes; clean and the grid events are wrapped by ErrorBoundary
 * alone. FormShow passes the logged-in user's name and power to the model, which loads the list
 * and opens what that login may do.
 */
#include "masterdata/TfrmUser.h"

#include "core/AppContext.h"
#include "masterdata/EditWidgets.h"
#include "masterdata/NameListHelper.h"
#include "storage/TextColumns.h"
#include "ui/ComboBoxHelper.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With password set, the field hides what is typed.
QLineEdit *textField(QWidget *parent, const char *name, bool password = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(180);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    return edit;
}

// The drop-down is not editable and starts on its first item, so its current text is one of the
// given items.
QComboBox *pickList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

// Empty strings give the blank lines between the four sections; buildHelp strips the carriage
// returns before showing the text.
QString TfrmUser::HelpText()
{
    return QStringList{
        QStringLiteral("用户帐号管理提示:"),
        QString(),
        QStringLiteral("1、admin"),
        QStringLiteral("      admin 是最高级管理员，可以管理包括自己在内的所有用户帐号"),
        QString(),
        QStringLiteral("2、普通管理员"),
        QStringLiteral("       除 admin 之外的管理员，可以管理包括自己在内、admin除外的用户帐号"),
        QString(),
        QStringLiteral("3、普通用户"),
        QStringLiteral("      只能修改自己的用户帐号"),
        QString(),
        QStringLiteral("4、未登录状态"),
        QStringLiteral("      不能修改任何用户帐号"),
    }
        .join(QStringLiteral("\r\n"));
}

// buildEditGroup creates every field and button before orderTabs and connectEvents use them.
// showState at the end gives the widgets the model's starting input (first power, first status)
// and its closed buttons before FormShow runs.
TfrmUser::TfrmUser(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("TfrmUser"));
    setWindowTitle(QStringLiteral("登录用户"));
    resize(1133, 441);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(5);
    outer->addWidget(buildEditGroup());
    gbList = new QGroupBox(QStringLiteral("已有用户"), this);
    gbList->setObjectName(QStringLiteral("gbList"));
    sgList = EditWidgets::MakeListGrid(gbList);
    outer->addWidget(gbList, 1);

    orderTabs();
    connectEvents();
    showState();
}

QGroupBox *TfrmUser::buildEditGroup()
{
    gbCtrl = new QGroupBox(QStringLiteral("编辑"), this);
    gbCtrl->setObjectName(QStringLiteral("gbCtrl"));
    // A first height; it is raised at the end of this method once the help label exists and its
    // needed height is known.
    gbCtrl->setFixedHeight(250);
    auto *ctrl = new QHBoxLayout(gbCtrl);
    ctrl->setContentsMargins(12, 8, 12, 8);
    ctrl->setSpacing(24);

    auto *left = new QVBoxLayout;
    left->addLayout(buildFields());
    left->addSpacing(6);
    lblMsg = new HintLabel(gbCtrl);
    lblMsg->setTextFormat(Qt::PlainText);
    left->addWidget(lblMsg);
    const EditWidgets::Buttons buttons = EditWidgets::MakeButtons(gbCtrl, QStringLiteral("重置"));
    btnAdd = buttons.add;
    setDefaultButton(btnAdd);
    btnUpdate = buttons.update;
    btnDelete = buttons.del;
    btnClean = buttons.clean;
    left->addLayout(buttons.row);
    left->addStretch(1);
    // The fields side takes three parts of the width and the help text takes two parts.
    ctrl->addLayout(left, 3);

    ctrl->addWidget(buildHelp(), 2);
    // Tall enough for the whole help text with the workstation's font.
    gbCtrl->setFixedHeight(qMax(250, lbl6->sizeHint().height() + 40));
    return gbCtrl;
}

// Captions go in columns 0 and 2 and fields in columns 1 and 3. For example, edtConfPWD at (1, 2)
// has its caption in row 1, column 2, and the field itself in column 3. Only the two field columns
// stretch.
QGridLayout *TfrmUser::buildFields()
{
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    edtUserName = textField(gbCtrl, "edtUserName");
    edtRealName = textField(gbCtrl, "edtRealName");
    edtUserName->setMaxLength(TextColumns::UserName.width);
    edtRealName->setMaxLength(TextColumns::RealName.width);
    edtPWD = textField(gbCtrl, "edtPWD", true);
    edtConfPWD = textField(gbCtrl, "edtConfPWD", true);
    cbStatus = pickList(gbCtrl, "cbStatus", UserModel::StatusItems());
    cbPower = pickList(gbCtrl, "cbPower", UserModel::PowerItems());
    const struct {
        const char *caption;
        QWidget *field;
        int row, col;
    } cells[] = {
        {"用户名:", edtUserName, 0, 0},  {"真实姓名:", edtRealName, 0, 2}, {"新密码:", edtPWD, 1, 0},
        {"确认密码:", edtConfPWD, 1, 2}, {"状态:", cbStatus, 2, 0},        {"用户权限:", cbPower, 2, 2},
    };
    for (const auto &c : cells) {
        // The captions are UTF-8 byte strings, so they are read with fromUtf8.
        auto *label = new QLabel(QString::fromUtf8(c.caption), gbCtrl);
        label->setBuddy(c.field);
        fields->addWidget(label, c.row, c.col, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(c.field, c.row, c.col + 1);
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    return fields;
}

QLabel *TfrmUser::buildHelp()
{
    lbl6 = new QLabel(gbCtrl);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    lbl6->setTextFormat(Qt::PlainText);
    // The label breaks lines at the line feeds; the carriage returns would
    // only draw as boxes.
    lbl6->setText(HelpText().remove(u'\r'));
    lbl6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl6->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    return lbl6;
}

void TfrmUser::orderTabs()
{
    // Each neighbouring pair is linked, so these 11 widgets give 10 links, running from the user
    // name to the grid.
    const QList<QWidget *> chain{edtUserName, edtRealName, edtPWD,    edtConfPWD, cbStatus, cbPower,
                                 btnAdd,      btnUpdate,   btnDelete, btnClean,   sgList};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TfrmUser::connectEvents()
{
    connect(&m_model, &EditModel::hint, lblMsg, &HintLabel::showMessage);
    connect(&m_model, &EditModel::changed, this, &TfrmUser::showState);
    connect(&m_model, &EditModel::listReloaded, this, &TfrmUser::showList);
    connect(btnAdd, &QPushButton::clicked, this, m_writes.guarded([this] { btnAddClick(); }));
    connect(btnUpdate, &QPushButton::clicked, this, m_writes.guarded([this] { btnUpdateClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, m_writes.guarded([this] { btnDeleteClick(); }));
    connect(btnClean, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnCleanClick(); }));
    connect(sgList, &StringGrid::click, this, ErrorBoundary::guarded([this] { sgListClick(); }));
    // A key that moves the selection loads the newly selected row as a click would, so browsing
    // with the keys fills the fields.
    connect(sgList, &StringGrid::keyUp, this, ErrorBoundary::guarded([this](int key) {
                if (StringGrid::IsListMoveKey(key))
                    sgListClick();
            }));
}

// Columns 1 to 5 hold ID, user name, real name, power and status, in the same order that showList
// writes and sgListClick reads.
void TfrmUser::InitGrid()
{
    sgList->setColCount(6);
    sgList->setCaptions({QStringLiteral("序号"), QStringLiteral("ID"), QStringLiteral("用户名"),
                         QStringLiteral("真实姓名"), QStringLiteral("用户权限"), QStringLiteral("状态")});
    const int widths[] = {60, -1, 150, 150, 150, 150};
    for (int col = 0; col < 6; ++col)
        sgList->setColWidth(col, widths[col]);
}

void TfrmUser::FormShow()
{
    InitGrid();
    // The model receives the login held by AppContext, which decides the rights it grants on show
    // and on each selected row.
    const LoginState &login = AppContext::instance().login();
    m_model.show(login.userName(), login.power());
}

// Row 0 is the caption row and accounts fill rows 1 onward, with their number in column 0. For
// example, three accounts give a row count of 4 and fill rows 1 to 3.
void TfrmUser::showList()
{
    const QList<UserRow> &rows = m_model.rows();
    StringGrid::UpdateScope update(sgList);
    sgList->setRowCount(int(rows.size()) + 1);
    for (int n = 1; n <= rows.size(); ++n) {
        const UserRow &r = rows[n - 1];
        const QString texts[] = {QString::number(n), r.id, r.userName, r.realName, r.power, r.status};
        for (int col = 0; col < 6; ++col)
            sgList->setCells(col, n, texts[col]);
    }
}

void TfrmUser::showState()
{
    const UserModel::Input &in = m_model.input();
    for (auto [edit, text] : {std::pair{edtUserName, in.userName},
                              {edtRealName, in.realName},
                              {edtPWD, in.password},
                              {edtConfPWD, in.confirmation}})
        if (edit->text() != text)
            edit->setText(text);
    // The drop-down is also set when no item is chosen. For example, an empty power matches the
    // empty text of index -1, but the drop-down is still set.
    if (cbPower->currentText() != in.power || cbPower->currentIndex() < 0)
        ADOHelper::SetComboBoxItemIndex(cbPower, in.power);
    if (cbStatus->currentText() != in.status || cbStatus->currentIndex() < 0)
        ADOHelper::SetComboBoxItemIndex(cbStatus, in.status);
    btnAdd->setEnabled(m_model.addEnabled());
    btnUpdate->setEnabled(m_model.updateEnabled());
    btnDelete->setEnabled(m_model.deleteEnabled());
    edtUserName->setEnabled(m_model.userNameEnabled());
    // Power and status open and close together, following the single listsEnabled flag.
    cbPower->setEnabled(m_model.listsEnabled());
    cbStatus->setEnabled(m_model.listsEnabled());
}

void TfrmUser::readFields()
{
    // Writes straight into the model's Input through the reference, so nothing is held in the
    // window.
    UserModel::Input &in = m_model.input();
    in.userName = edtUserName->text();
    in.realName = edtRealName->text();
    in.password = edtPWD->text();
    in.confirmation = edtConfPWD->text();
    in.power = cbPower->currentText();
    in.status = cbStatus->currentText();
}

void TfrmUser::sgListClick()
{
    const int row = sgList->selectedRow();
    // Row 0, rows past the end, and rows whose ID cell RowId cannot read are all ignored.
    if (row < 1 || row >= sgList->rowCount() || !MyHelper::RowId(sgList->cells(1, row)))
        return;
    readFields();
    // Cells 1 to 5 become ID, user name, real name, power and status, matching the column order
    // set in InitGrid.
    m_model.select(UserRow{sgList->cells(1, row), sgList->cells(2, row), sgList->cells(3, row), sgList->cells(4, row),
                           sgList->cells(5, row)});
}

void TfrmUser::btnAddClick()
{
    readFields();
    m_model.add();
}

void TfrmUser::btnUpdateClick()
{
    readFields();
    m_model.update();
}

void TfrmUser::btnDeleteClick()
{
    readFields();
    m_model.remove();
}

void TfrmUser::btnCleanClick()
{
    readFields();
    m_model.clean();
}

/*
 * Builds the editing group of the receipt window around a ReceiptEntry and keeps both in step.
 * Entry signals update the number, date, time, header combos, totals and the edit button, while
 * edits in the widgets are written back to the entry. The constructor builds the top strip before
 * the bottom strip, because the bottom strip limits the length of the pay-unit combo that the top
 * strip creates. Combo changes made by code run with m_syncing set, so their passing texts are not
 * sent; each one ends with a single takeComboText. Clicks on the number field reach the entry
 * through eventFilter.
 */
#include "receipts/ReceiptEditorView.h"

#include "masterdata/MasterTables.h"
#include "masterdata/NameListBinding.h"
#include "masterdata/NameListHelper.h"
#include "receipts/ReceiptItemGrid.h"
#include "receipts/TfrmReceiptNO.h"
#include "storage/TextColumns.h"
#include "ui/ComboBoxHelper.h"
#include "ui/DateField.h"
#include "ui/ErrorBoundary.h"
#include "ui/Named.h"
#include "ui/TextLimit.h"
#include "ui/TimeField.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Header = ReceiptEntry::Header;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Maps each header field to its name-list table; every enumerator is handled, and the empty string
// after the switch is reached only for a value outside the enum.
QString tableOf(Header field)
{
    switch (field) {
    case Header::PayUnit:
        return MasterTables::PayUnit();
    case Header::PayType:
        return MasterTables::PayType();
    case Header::Accountant:
        return MasterTables::Accountant();
    case Header::Payee:
        return MasterTables::Payee();
    case Header::RemarkMain:
        return MasterTables::Remark();
    }
    return QString();
}

} // namespace

ReceiptEditorView::ReceiptEditorView(ReceiptEntry &entry, ReceiptWindowLinks links, QWidget *parent)
    : QGroupBox(QStringLiteral("【编辑收据】"), parent), m_entry(entry), m_links(std::move(links))
{
    setObjectName(QStringLiteral("gbEdit"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(buildTopStrip());
    m_sgAdd = new ReceiptItemGrid(entry, this);
    layout->addWidget(m_sgAdd, 1);
    layout->addWidget(buildBottomStrip());
    connectEntry();
    showEntry();
}

QWidget *ReceiptEditorView::buildTopStrip()
{
    m_topStrip = named(new QWidget(this), "pnlTop");
    auto *row = new QHBoxLayout(m_topStrip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    row->addWidget(caption(QStringLiteral("收据编号:"), m_topStrip));
    m_edtReceiptNO = named(new QLineEdit(m_topStrip), "edtReceiptNO");
    // The number is never typed in; it changes through a click, a double click or the entry.
    m_edtReceiptNO->setReadOnly(true);
    m_edtReceiptNO->setToolTip(QStringLiteral("单击: 获取最新收据编号\n双击: 重新设置收据编号"));
    m_edtReceiptNO->setMinimumWidth(150);
    QFont numberFont = m_edtReceiptNO->font();
    numberFont.setBold(true);
    m_edtReceiptNO->setFont(numberFont);
    m_edtReceiptNO->setStyleSheet(QStringLiteral("QLineEdit { color: #c62828; }"));
    // The view watches the field's mouse presses through eventFilter.
    m_edtReceiptNO->installEventFilter(this);
    row->addWidget(m_edtReceiptNO);
    // Hidden label that mirrors the entry's working number.
    m_lblReceiptNO = named(new QLabel(m_topStrip), "lblReceiptNO");
    m_lblReceiptNO->hide();
    row->addWidget(m_lblReceiptNO);

    row->addSpacing(12);
    row->addWidget(caption(QStringLiteral("开单日期:"), m_topStrip));
    m_deReceiptDate = named(new DateField(m_topStrip), "deReceiptDate");
    m_tpReceiptTime = named(new TimeField(m_topStrip), "tpReceiptTime");
    row->addWidget(m_deReceiptDate);
    row->addWidget(m_tpReceiptTime);

    row->addSpacing(12);
    row->addWidget(caption(QStringLiteral("交款单位:"), m_topStrip));
    // The pay unit is the only header combo in the top strip; it takes the spare width.
    row->addWidget(headerCombo(Header::PayUnit, "cbPayUnit", true), 1);
    row->addWidget(refreshButton(Header::PayUnit, "imgRefreshPayUnit", QStringLiteral("刷新交款单位注列表")));
    return m_topStrip;
}

QWidget *ReceiptEditorView::buildBottomStrip()
{
    auto *strip = named(new QWidget(this), "pnlBottom");
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    auto *totals = new QHBoxLayout;
    totals->setSpacing(6);
    totals->addWidget(caption(QStringLiteral("收款总额:"), strip));
    m_edtTotalMoneyBig = named(new QLineEdit(strip), "edtTotalMoneyBig");
    m_edtTotalMoneyBig->setReadOnly(true);
    totals->addWidget(m_edtTotalMoneyBig, 3);
    totals->addSpacing(12);
    totals->addWidget(caption(QStringLiteral("收款小写:"), strip));
    m_edtTotalMoney = named(new QLineEdit(strip), "edtTotalMoney");
    m_edtTotalMoney->setReadOnly(true);
    m_edtTotalMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edtTotalMoney->setMinimumWidth(130);
    totals->addWidget(m_edtTotalMoney, 1);
    QFont totalFont = m_edtTotalMoney->font();
    totalFont.setBold(true);
    totalFont.setPointSizeF(totalFont.pointSizeF() * 1.15);
    m_edtTotalMoney->setFont(totalFont);
    m_edtTotalMoneyBig->setFont(totalFont);
    // Shown, never typed into: Tab passes them by (a click still selects).
    for (QLineEdit *shown : {m_edtTotalMoney, m_edtTotalMoneyBig})
        shown->setFocusPolicy(Qt::ClickFocus);
    grid->addLayout(totals, 0, 0);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(4);
    const auto addList = [&](const QString &label, Header field, const char *combo, bool editable, const char *refresh,
                             const QString &hint, int stretch) {
        lists->addWidget(caption(label, strip));
        lists->addWidget(headerCombo(field, combo, editable), stretch);
        lists->addWidget(refreshButton(field, refresh, hint));
        lists->addSpacing(8);
    };
    // m_combos[PayUnit] already exists here only because buildTopStrip ran first; run in the other
    // order, this would be a null pointer.
    TextLimit::Apply(m_combos[int(Header::PayUnit)], TextColumns::PayUnit.width);
    // Pay type, accountant and payee are pick-only lists; the remark can be typed.
    addList(QStringLiteral("付款方式:"), Header::PayType, "cbPayType", false, "imgRefreshPayType",
            QStringLiteral("刷新付款方式列表"), 2);
    addList(QStringLiteral("会计:"), Header::Accountant, "cbAccountant", false, "imgRefreshAccountant",
            QStringLiteral("刷新会计列表"), 2);
    addList(QStringLiteral("收款人:"), Header::Payee, "cbPayee", false, "imgRefreshPayee",
            QStringLiteral("刷新收款人列表"), 2);
    addList(QStringLiteral("收据备注:"), Header::RemarkMain, "cbRemarkMain", true, "imgRefreshRemarkMain",
            QStringLiteral("刷新收据备注列表"), 3);
    TextLimit::Apply(m_combos[int(Header::RemarkMain)], TextColumns::ReceiptRemark.width);
    m_combos[int(Header::RemarkMain)]->setToolTip(QStringLiteral("当收据模板不支持每个产品分别备注时使用"));

    auto *clean = named(new QToolButton(strip), "imgClean");
    clean->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    clean->setToolTip(QStringLiteral("重置/清空已输入的内容"));
    clean->setAutoRaise(true);
    // ErrorBoundary::guarded wraps the click, so an error raised by the reset goes through the
    // boundary instead of escaping the signal.
    connect(clean, &QToolButton::clicked, this, ErrorBoundary::guarded([this] { imgCleanClick(); }));
    lists->addWidget(clean);
    lists->addSpacing(8);

    m_btnAdd = named(new QPushButton(QStringLiteral("添加收据"), strip), "btnAdd");
    m_btnEdit = named(new QPushButton(QStringLiteral("修改收据"), strip), "btnEdit");
    for (QPushButton *button : {m_btnAdd, m_btnEdit}) {
        button->setMinimumSize(92, 30);
        lists->addWidget(button);
    }
    m_btnAdd->setToolTip(QStringLiteral("保存为一张新收据（Ctrl+S）"));
    m_btnEdit->setToolTip(QStringLiteral("保存对所载收据的修改（修改时 Ctrl+S）"));
    // With neither the default nor the auto-default role, Enter pressed while typing does not
    // press a save button.
    m_btnAdd->setDefault(false);
    m_btnAdd->setAutoDefault(false);
    m_btnEdit->setAutoDefault(false);
    // Starts from the entry's current mode; editModeChanged keeps it in step afterwards.
    m_btnEdit->setEnabled(m_entry.editMode());
    grid->addLayout(lists, 1, 0);
    return strip;
}

QComboBox *ReceiptEditorView::headerCombo(Header field, const char *name, bool editable)
{
    auto *combo = named(new QComboBox(this), name);
    combo->setEditable(editable);
    // NoInsert keeps a typed text out of the list itself; only the current text is used.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(editable ? 140 : 90);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Stored by field so that showHeader, takeComboText and refreshList find the combo again.
    m_combos[int(field)] = combo;
    // While m_syncing is set, the texts a combo passes through during a programmatic change are
    // not sent to the entry.
    connect(combo, &QComboBox::currentTextChanged, this, [this, field] {
        if (!m_syncing)
            takeComboText(field);
    });
    return combo;
}

QToolButton *ReceiptEditorView::refreshButton(Header field, const char *name, const QString &hint)
{
    auto *button = named(new QToolButton(this), name);
    button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, ErrorBoundary::guarded([this, field] { refreshList(field); }));
    return button;
}

void ReceiptEditorView::connectEntry()
{
    // Entry to field: a new number is shown. The next connection goes the other way, so any text
    // the field gets is written back as the working number.
    connect(&m_entry, &ReceiptEntry::numberChanged, m_edtReceiptNO, &QLineEdit::setText);
    // Every change of the number field is copied into the working number.
    connect(m_edtReceiptNO, &QLineEdit::textChanged, this, [this](const QString &text) { m_entry.setNumber(text); });
    connect(&m_entry, &ReceiptEntry::workingNumberChanged, m_lblReceiptNO, &QLabel::setText);
    connect(&m_entry, &ReceiptEntry::dateTimeChanged, this, [this] {
        // The blockers keep the fields' own change signals from writing the values straight back
        // into the entry.
        const QSignalBlocker b1(m_deReceiptDate), b2(m_tpReceiptTime);
        m_deReceiptDate->setDate(m_entry.date());
        m_tpReceiptTime->setTime(m_entry.time());
    });
    // User edits of the date or time go to the entry separately, one part at a time.
    connect(m_deReceiptDate, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_entry.setDate(d); });
    connect(m_tpReceiptTime, &QTimeEdit::timeChanged, this, [this](const QTime &t) { m_entry.setTime(t); });
    connect(&m_entry, &ReceiptEntry::headerChanged, this, &ReceiptEditorView::showHeader);
    connect(&m_entry, &ReceiptEntry::totalChanged, this, [this](const QString &total, const QString &words) {
        m_edtTotalMoney->setText(total);
        m_edtTotalMoneyBig->setText(words);
    });
    // The edit button is usable only while the entry is in edit mode.
    connect(&m_entry, &ReceiptEntry::editModeChanged, m_btnEdit, &QWidget::setEnabled);
}

void ReceiptEditorView::showEntry()
{
    // Loads the entry's current values into the fields once, at construction.
    m_syncing = true;
    m_edtReceiptNO->setText(m_entry.number());
    m_lblReceiptNO->setText(m_entry.workingNumber());
    m_edtTotalMoney->setText(m_entry.total());
    m_edtTotalMoneyBig->setText(m_entry.totalInWords());
    {
        const QSignalBlocker b1(m_deReceiptDate), b2(m_tpReceiptTime);
        m_deReceiptDate->setDate(m_entry.date());
        m_tpReceiptTime->setTime(m_entry.time());
    }
    m_syncing = false;
}

void ReceiptEditorView::showHeader(Header field, const QString &text)
{
    QComboBox *combo = m_combos[int(field)];
    // Nothing is done when the combo already shows the text, which also stops a repeated
    // headerChanged from causing an echo.
    if (combo->currentText() == text)
        return;
    m_syncing = true;
    ADOHelper::SetComboBoxItemIndex(combo, text);
    // A pick-only list cannot show a name it does not hold: a loaded receipt
    // whose name has left the list since gets it back as an entry, so that
    // storing the change does not silently drop it.
    if (!combo->isEditable() && !text.isEmpty() && combo->currentText() != text) {
        // The item is added and selected without signals; the single takeComboText below reports
        // the result.
        const QSignalBlocker blocker(combo);
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
    }
    m_syncing = false;
    // Whatever the combo ends up showing goes back to the entry, even when it differs from the
    // text it was given.
    takeComboText(field);
}

void ReceiptEditorView::takeComboText(Header field)
{
    m_entry.setHeader(field, m_combos[int(field)]->currentText());
}

void ReceiptEditorView::bindNameLists()
{
    // Fills all five header lists, each through refreshList.
    for (Header field : {Header::PayUnit, Header::PayType, Header::Accountant, Header::Payee, Header::RemarkMain})
        refreshList(field);
}

void ReceiptEditorView::refreshList(Header field)
{
    m_syncing = true;
    // Refilling the list can change the current text several times; these changes are suppressed,
    // and one setHeader follows with the final text.
    MyHelper::BindNameList(tableOf(field), m_combos[int(field)]);
    m_syncing = false;
    takeComboText(field);
}

bool ReceiptEditorView::eventFilter(QObject *watched, QEvent *event)
{
    // Both handlers run inside ErrorBoundary::Guard, and the event is still passed on, so the line
    // edit handles the click as usual.
    if (watched == m_edtReceiptNO) {
        if (event->type() == QEvent::MouseButtonPress)
            ErrorBoundary::Guard([this] { edtReceiptNOClick(); });
        else if (event->type() == QEvent::MouseButtonDblClick)
            ErrorBoundary::Guard([this] { edtReceiptNODblClick(); });
    }
    return QGroupBox::eventFilter(watched, event);
}

void ReceiptEditorView::edtReceiptNOClick()
{
    // Replaces the number with the one the entry composes now.
    m_entry.composeNumber();
}

void ReceiptEditorView::edtReceiptNODblClick()
{
    ReceiptWindowLinks::ShowWhereItIs(m_links.receiptNO());
}

void ReceiptEditorView::imgCleanClick()
{
    // Resets the entry; the view follows through the entry's signals.
    m_entry.reset();
}

#pragma once

#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptWindowLinks.h"

#include <QGroupBox>
#include <array>

class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReceiptItemGrid;
class TimeField;

// The upper half of the receipt window, "【编辑收据】": number, date and
// time, paying unit, the item grid, the totals, the other header lists and
// the two store buttons. It forwards
// every event of its controls to the ReceiptEntry and shows what it holds.
// A double click on the number opens the numbering window the links give.
class ReceiptEditorView : public QGroupBox
{
    Q_OBJECT
public:
    ReceiptEditorView(ReceiptEntry &entry, ReceiptWindowLinks links, QWidget *parent);

    // The header lists from their tables; each shows its first name.
    void bindNameLists();
    QPushButton *addButton() const { return m_btnAdd; }
    QPushButton *editButton() const { return m_btnEdit; }
    ReceiptItemGrid *itemGrid() const { return m_sgAdd; }
    // The strip above the item grid (the receipt list's menu opens on it too).
    QWidget *topStrip() const { return m_topStrip; }

public Q_SLOTS:
    void edtReceiptNOClick();
    void edtReceiptNODblClick();
    void imgCleanClick();
    void refreshList(ReceiptEntry::Header field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopStrip();
    QWidget *buildBottomStrip();
    QComboBox *headerCombo(ReceiptEntry::Header field, const char *name, bool editable);
    QToolButton *refreshButton(ReceiptEntry::Header field, const char *name, const QString &hint);
    void connectEntry();
    void showEntry();
    void showHeader(ReceiptEntry::Header field, const QString &text);
    void takeComboText(ReceiptEntry::Header field);

    ReceiptEntry &m_entry;
    ReceiptWindowLinks m_links;
    QWidget *m_topStrip = nullptr;
    QLineEdit *m_edtReceiptNO = nullptr;
    QLabel *m_lblReceiptNO = nullptr;
    DateField *m_deReceiptDate = nullptr;
    TimeField *m_tpReceiptTime = nullptr;
    std::array<QComboBox *, 5> m_combos{};
    ReceiptItemGrid *m_sgAdd = nullptr;
    QLineEdit *m_edtTotalMoney = nullptr;
    QLineEdit *m_edtTotalMoneyBig = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnEdit = nullptr;
    bool m_syncing = false;
};

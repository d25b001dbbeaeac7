#pragma once

#include "receipts/ReceiptRange.h"

#include <QGroupBox>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class ReceiptWindowModel;
class StringGrid;

// The lower half of the receipt window, "【收据列表】 总数: n": the range
// filter, the search (a text and a range of totals), room for the template
// choice and print buttons, and the list of stored receipts (sgList),
// newest first.
class ReceiptListView : public QGroupBox
{
    Q_OBJECT
public:
    ReceiptListView(ReceiptWindowModel &model, QWidget *parent);

    StringGrid *list() const { return m_sgList; }
    QComboBox *filterBox() const { return m_cbListFilter; }
    QLineEdit *searchField() const { return m_edtListSearch; }
    QPushButton *searchButton() const { return m_btnListSearch; }
    // The strip below the range filter and the search, where "收据模板："
    // with its list, the preview picture and "打印收据" go.
    QHBoxLayout *templateBar() const { return m_templateBar; }
    // The number in column 1 of the current row; empty without one.
    QString selectedReceiptNO() const;

public Q_SLOTS:
    void cbListFilterChange();
    // Enter in one of the search fields, or "查询".
    void btnListSearchClick();

private:
    QHBoxLayout *buildSearchBar();
    void showList();
    void showFilter(ReceiptRange::Filter filter);

    ReceiptWindowModel &m_model;
    QComboBox *m_cbListFilter;
    QLineEdit *m_edtListSearch;
    QLineEdit *m_edtListMinMoney;
    QLineEdit *m_edtListMaxMoney;
    QPushButton *m_btnListSearch;
    QHBoxLayout *m_templateBar;
    StringGrid *m_sgList;
};

#pragma once

#include <QWidget>
#include <functional>

class DesignDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct ReportBand;

// The settings of the current band: name, height, and for a master data
// band its dataset and the fixed rows per page; a data footer's keeping
// with the last row; a page header's first page.
//
// Controls (objectName): lblBandType, edtBandName, spnBandHeight,
// cbDataSet, spnFixedRows, chkKeepWithData, chkPrintOnFirstPage.
class BandPropertyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BandPropertyPanel(DesignDocument *document, QWidget *parent = nullptr);

public Q_SLOTS:
    void refresh();

private:
    void change(const QString &text, const std::function<void(ReportBand &)> &fn);

    DesignDocument *m_document;
    bool m_filling = false;
    QLabel *m_type;
    QLineEdit *m_name;
    QDoubleSpinBox *m_height;
    QComboBox *m_dataSet;
    QSpinBox *m_fixedRows;
    QCheckBox *m_keepWithData;
    QCheckBox *m_everyPage;
    QCheckBox *m_printOnFirstPage;
    QLabel *m_dataSetLabel;
    QLabel *m_fixedRowsLabel;
};

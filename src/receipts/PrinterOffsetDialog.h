#pragma once

#include <QDialog>
#include <QPointF>

class QDoubleSpinBox;

// "打印偏移": where this workstation's printer puts the page, in millimetres
// (x to the right, y down), as measured on the calibration page. Edits the
// values only; the caller keeps them. "打印校准页" emits
// calibrationRequested, so the page can be printed without closing.
//
// Controls (objectName): edtOffsetX, edtOffsetY, btnCalibration, btnOK, btnCancel.
class PrinterOffsetDialog : public QDialog
{
    Q_OBJECT
public:
    PrinterOffsetDialog(QPointF offsetMm, QWidget *parent = nullptr);

    QPointF offset() const;

Q_SIGNALS:
    void calibrationRequested();

private:
    QDoubleSpinBox *m_x;
    QDoubleSpinBox *m_y;
};

/*
 * Builds the dialog that edits this workstation's printer offset in millimetres. It has two spin
 * boxes seeded from the given point, a hint on measuring the calibration cross, and three buttons.
 * The calibration button only emits calibrationRequested and leaves the printing to the owner,
 * while OK and Cancel close the dialog. offset() reads the boxes back, with x to the right and y
 * downward.
 */
#include "receipts/PrinterOffsetDialog.h"

#include "receipts/ReceiptPrintChoices.h"
#include "report/ReportOutput.h"
#include "ui/DialogButtons.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// setValue comes after setRange and setDecimals, so a stored value is clamped to the range and
// rounded to one decimal: 2.37 shows as 2.4.
QDoubleSpinBox *offsetBox(QWidget *parent, const char *name, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-ReceiptPrintChoices::MaxOffsetMm, ReceiptPrintChoices::MaxOffsetMm);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" 毫米"));
    box->setValue(value);
    box->setMinimumWidth(110);
    return box;
}

} // namespace

PrinterOffsetDialog::PrinterOffsetDialog(QPointF offsetMm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterOffsetDialog"));
    setWindowTitle(QStringLiteral("打印偏移"));

    auto *hint = new QLabel(QStringLiteral("先以零偏移打印校准页，用尺量出十字中心到纸张左边和上边的距离，"
                                           "各减去 %1 毫米，填入下面（向左、向上为负数）。本设置只对本机有效。")
                                .arg(ReportOutput::kCalibrationCross),
                            this);
    hint->setWordWrap(true);

    m_x = offsetBox(this, "edtOffsetX", offsetMm.x());
    m_y = offsetBox(this, "edtOffsetY", offsetMm.y());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("向右偏移(&X)："), m_x);
    form->addRow(QStringLiteral("向下偏移(&Y)："), m_y);

    auto *calibration = new QPushButton(QStringLiteral("打印校准页(&C)"), this);
    calibration->setObjectName(QStringLiteral("btnCalibration"));
    // Without auto-default, focusing this button does not make it the Enter target, so Enter stays
    // with OK.
    calibration->setAutoDefault(false);
    auto *ok = new QPushButton(DialogButtons::Text(QDialogButtonBox::Ok), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(DialogButtons::Text(QDialogButtonBox::Cancel), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(calibration);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // The signal is forwarded rather than handled here, so the dialog stays open while the owner
    // prints the page.
    connect(calibration, &QPushButton::clicked, this, &PrinterOffsetDialog::calibrationRequested);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QPointF PrinterOffsetDialog::offset() const
{
    // Returns what the boxes hold at call time, within range and at one decimal, whether the
    // dialog was accepted or rejected.
    return QPointF(m_x->value(), m_y->value());
}

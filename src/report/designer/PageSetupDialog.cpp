/*
 * Edits a page setup: the constructor builds the paper, orientation and margin controls, fills
 * them from the given ReportPageSetup, and page() reads the six values back. Three handlers keep
 * the controls in step. Choosing a paper writes its size, swapped when landscape is checked.
 * Editing width or height selects the matching paper entry and orientation. Clicking an
 * orientation swaps width and height when they disagree with it. m_filling is raised while the
 * code sets the spin boxes itself, so their valueChanged signals do not rerun sizeEdited halfway;
 * each writer then calls sizeEdited once.
 */
#include "report/designer/PageSetupDialog.h"

#include "ui/DialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Every length field shares this setup: one decimal and half-millimetre steps, so 210 shows as
// "210.0 mm".
QDoubleSpinBox *mmSpin(const char *name, double min, double max, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    return spin;
}

bool same(double a, double b)
{
    return qAbs(a - b) < 0.05;
}

} // namespace

QList<PageSetupDialog::Paper> PageSetupDialog::papers()
{
    // The custom entry's 0 × 0 marks it as having no fixed size: paperChosen stops on it, and
    // sizeEdited selects it through findData(QSizeF(0, 0)) when nothing else matches.
    return {
        {QStringLiteral("A4 (210 × 297)"), 210, 297},
        {QStringLiteral("A5 (148 × 210)"), 148, 210},
        {QStringLiteral("B5 (176 × 250)"), 176, 250},
        {QStringLiteral("16开 (184 × 260)"), 184, 260},
        {QStringLiteral("Letter (215.9 × 279.4)"), 215.9, 279.4},
        {QStringLiteral("二等分 (241 × 140)"), 241, 140},
        {QStringLiteral("三等分 (241 × 93)"), 241, 93},
        {QStringLiteral("收据 (218 × 130)"), 218, 130},
        {QStringLiteral("自定义"), 0, 0},
    };
}

PageSetupDialog::PageSetupDialog(const ReportPageSetup &page, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("页面设置"));
    auto *layout = new QVBoxLayout(this);

    auto *paperGroup = new QGroupBox(QStringLiteral("纸张"), this);
    auto *paperForm = new QFormLayout(paperGroup);
    m_paper = new QComboBox(paperGroup);
    m_paper->setObjectName(QStringLiteral("cbPaper"));
    // Each entry carries its portrait size ("自定义" none), so that no code
    // counts on the order of the list.
    for (const Paper &p : papers())
        m_paper->addItem(p.name, QSizeF(p.width, p.height));
    paperForm->addRow(QStringLiteral("纸张大小:"), m_paper);
    m_width = mmSpin("spnPaperWidth", 10, 2000, paperGroup);
    m_height = mmSpin("spnPaperHeight", 10, 2000, paperGroup);
    paperForm->addRow(QStringLiteral("宽度:"), m_width);
    paperForm->addRow(QStringLiteral("高度:"), m_height);
    m_portrait = new QRadioButton(QStringLiteral("纵向"), paperGroup);
    m_portrait->setObjectName(QStringLiteral("rbPortrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向"), paperGroup);
    m_landscape->setObjectName(QStringLiteral("rbLandscape"));
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    paperForm->addRow(QStringLiteral("方向:"), orientation);
    layout->addWidget(paperGroup);

    auto *marginGroup = new QGroupBox(QStringLiteral("页边距"), this);
    auto *marginGrid = new QGridLayout(marginGroup);
    const char *names[] = {"spnMarginLeft", "spnMarginTop", "spnMarginRight", "spnMarginBottom"};
    const char *captions[] = {"左:", "上:", "右:", "下:"};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = mmSpin(names[i], 0, 200, marginGroup);
        marginGrid->addWidget(new QLabel(QString::fromUtf8(captions[i]), marginGroup), i / 2, (i % 2) * 2);
        marginGrid->addWidget(m_margins[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(marginGroup);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    DialogButtons::Name(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Values are written with m_filling raised and before any signal is connected; the single
    // sizeEdited call then selects the paper and orientation, e.g. 297 × 210 selects A4 and checks
    // landscape.
    m_filling = true;
    m_width->setValue(page.width);
    m_height->setValue(page.height);
    m_margins[0]->setValue(page.marginLeft);
    m_margins[1]->setValue(page.marginTop);
    m_margins[2]->setValue(page.marginRight);
    m_margins[3]->setValue(page.marginBottom);
    m_filling = false;
    sizeEdited();

    // activated fires only on a user's choice, so the setCurrentIndex call in sizeEdited does not
    // lead back into paperChosen.
    connect(m_paper, &QComboBox::activated, this, &PageSetupDialog::paperChosen);
    connect(m_width, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeEdited);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::sizeEdited);
    connect(m_portrait, &QRadioButton::clicked, this, &PageSetupDialog::orientationChosen);
    connect(m_landscape, &QRadioButton::clicked, this, &PageSetupDialog::orientationChosen);
}

ReportPageSetup PageSetupDialog::page() const
{
    ReportPageSetup p;
    p.width = m_width->value();
    p.height = m_height->value();
    p.marginLeft = m_margins[0]->value();
    p.marginTop = m_margins[1]->value();
    p.marginRight = m_margins[2]->value();
    p.marginBottom = m_margins[3]->value();
    return p;
}

void PageSetupDialog::paperChosen()
{
    const QSizeF paper = m_paper->currentData().toSizeF();
    if (paper.width() <= 0)
        return; // custom: the fields stay for typing
    // A named paper is written in the current orientation: with landscape checked, A5 gives width
    // 210 and height 148.
    const bool landscape = m_landscape->isChecked();
    m_filling = true;
    m_width->setValue(landscape ? paper.height() : paper.width());
    m_height->setValue(landscape ? paper.width() : paper.height());
    m_filling = false;
    sizeEdited();
}

void PageSetupDialog::sizeEdited()
{
    if (m_filling)
        return;
    const double w = m_width->value();
    const double h = m_height->value();
    QSizeF match(0, 0); // "自定义"
    // Each named paper is tried in both orientations; the first match wins, and with none the
    // custom entry is selected.
    for (const Paper &p : papers()) {
        if (p.width > 0 && ((same(w, p.width) && same(h, p.height)) || (same(w, p.height) && same(h, p.width)))) {
            match = QSizeF(p.width, p.height);
            break;
        }
    }
    m_paper->setCurrentIndex(m_paper->findData(match));
    (w > h ? m_landscape : m_portrait)->setChecked(true);
}

void PageSetupDialog::orientationChosen()
{
    const double w = m_width->value();
    const double h = m_height->value();
    // Swaps only when the numbers contradict the checked button, e.g. portrait clicked on 297 ×
    // 210 gives 210 × 297; a square is never swapped, so sizeEdited checks portrait again even
    // after landscape was clicked.
    if ((m_landscape->isChecked() && w < h) || (m_portrait->isChecked() && w > h)) {
        m_filling = true;
        m_width->setValue(h);
        m_height->setValue(w);
        m_filling = false;
    }
    sizeEdited();
}

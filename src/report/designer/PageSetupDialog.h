#pragma once

#include "report/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Paper size (from a list or custom), orientation and margins of a template.
// Controls (objectName): cbPaper, spnPaperWidth, spnPaperHeight, rbPortrait,
// rbLandscape, spnMarginLeft, spnMarginTop, spnMarginRight, spnMarginBottom.
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageSetupDialog(const ReportPageSetup &page, QWidget *parent = nullptr);

    ReportPageSetup page() const;

    struct Paper {
        QString name;
        double width;
        double height;
    };
    // The named sizes, portrait; the last entry of the list is "自定义".
    static QList<Paper> papers();

private:
    void paperChosen(int index);
    void sizeEdited();
    void orientationChosen();

    bool m_filling = false;
    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QDoubleSpinBox *m_margins[4];
};

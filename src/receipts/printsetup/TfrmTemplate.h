#pragma once

#include "report/designer/DesignerPreviewData.h"
#include "ui/FormWindow.h"

class QLabel;
class StringGrid;

// "修改收据模板": the templates of the template folder in a grid; a double
// click opens the designer, modally, on the chosen one. The list is read
// when the window is created, at every new showing and after the designer
// closes, so templates saved under a new name show at once. The designer's
// preview prints what previewData gives (the program's selected receipt).
class TfrmTemplate : public FormWindow
{
    Q_OBJECT

public:
    explicit TfrmTemplate(QWidget *parent = nullptr);
    explicit TfrmTemplate(DesignerPreviewData previewData, QWidget *parent = nullptr);

    StringGrid *grid() const { return m_sg; }

    // The list is read again at every showing, its page's included, so
    // templates saved elsewhere meanwhile show.
    void FormShow() override { LoadTemplateGrid(m_sg); }
    void PageShown() override { LoadTemplateGrid(m_sg); }

public Q_SLOTS:
    void FormCreate();
    void FormResize();
    void sgDblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadTemplateGrid(StringGrid *grid);

    DesignerPreviewData m_previewData;
    QLabel *m_lblTip;
    StringGrid *m_sg;
};

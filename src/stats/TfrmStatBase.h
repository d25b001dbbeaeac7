#pragma once

#include "stats/ExportFormat.h"
#include "stats/ExportRunner.h"
#include "stats/StatColumn.h"
#include "stats/StatPeriod.h"
#include "stats/StatShowStyle.h"
#include "stats/StatWindowModel.h"
#include "ui/FormWindow.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

struct ReportDocument;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class StatChartView;
class StringGrid;

// What both statistics windows share: the condition group "统计条件" with
// its six conditions, the display style and the buttons "导出Excel", "统计"
// (the default button: Enter runs it unless another button has the focus),
// "导出Word", "导出Html"; below a splitter the result group "统计结果". A
// subclass places its result grid and the chart. The window is a view on a
// StatWindowModel of its kind: it reads its fields into the model, calls it
// and shows what it holds. Every handler runs inside the error boundary.
class TfrmStatBase : public FormWindow
{
    Q_OBJECT
public:
    ~TfrmStatBase() override;

    // The file the save dialog would return (ExportRunner::ExportAs); tests
    // and tools replace the dialog with this.
    using SaveFileChooser = ExportRunner::SaveFileChooser;
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }

    StatChartView *chart() const { return dbcht1; }
    const StatWindowModel &model() const { return m_model; }

    // The handlers of the window's events, public so that the program and
    // tests can run them as the controls do. FormShow runs at every new
    // showing (FormWindow), not when its page merely comes back into view.
    void FormShow() override;
    // The page chosen again: the switches and the display style the other
    // statistics window shares are reread and the lists refilled, keeping
    // the dates, the typed texts and each list's choice while it is listed.
    void PageShown() override;
    void btnStatClick();
    void cbShowStyleChange();
    void btnExportExcelClick() { exportGrid(ExportFormat::Excel); }
    void btnExportDocClick() { exportGrid(ExportFormat::Word); }
    void btnExportHtmlClick() { exportGrid(ExportFormat::Html); }
    // "打印": the result laid out as a document in the print preview; with a
    // chart shown, its points and its picture.
    void btnPrintClick();
    void btnExportPdfClick() { exportGrid(ExportFormat::Pdf); }
    // What "打印" shows instead of the preview dialog; tests and tools
    // replace the dialog with this.
    using PreviewShower = std::function<void(const ReportDocument &document)>;
    void setPreviewShower(PreviewShower shower) { m_showPreview = std::move(shower); }
    void conditionClick(StatCondition condition);
    void refreshListClick(StatCondition condition);
    // A quick period beside the dates: both dates are set, nothing runs.
    void quickPeriodClick(StatQuickPeriod period);

protected:
    TfrmStatBase(QWidget *parent, const StatKind &kind);

    // The grid that shows the model's result, placed by the subclass; the
    // model follows its sorting, so that both keep the rows in one order.
    void setResultGrid(StringGrid *grid);
    // Captions and widths of the grids: the result grid here, a subclass
    // adds its others.
    virtual void prepareGrids();
    // A run replaced what is shown; a subclass clears what belonged to the
    // rows shown before (the receipt lines).
    virtual void resultReplaced() {}

    // A result grid as both windows set it up: whole rows, column 0
    // centred, every cell centred vertically.
    static StringGrid *makeGrid(QWidget *parent, const char *objectName, const QList<StatColumn> &columns);
    static void prepareGrid(StringGrid *grid, const QList<StatColumn> &columns);

    QSplitter *splMain;
    QGroupBox *gbCondition;
    QGroupBox *gbResult;
    QComboBox *cbShowStyle;
    QPushButton *btnExportExcel;
    QPushButton *btnStat;
    QPushButton *btnExportDoc;
    QPushButton *btnExportHtml;
    QPushButton *btnPrint;
    QPushButton *btnExportPdf;
    QDateEdit *deBegein;
    QDateEdit *deEnd;
    QLineEdit *edtReceiptNO;
    QLineEdit *edtCreateUser = nullptr;
    QLineEdit *edtProduct = nullptr; // sales statistics only
    QCheckBox *chkIncludeVoided = nullptr;
    QComboBox *cbTrend = nullptr; // "汇总方式": 不汇总, 按月汇总, 按日汇总
    StatChartView *dbcht1;

private:
    // The chart as it is shown, for printing.
    QImage chartPicture() const;
    void buildConditions(QGridLayout *grid);
    void readConditionFields();
    StatShowStyle shownStyle() const;
    void enableInputs(StatCondition condition);
    // Boxes, their inputs and the style list as the model holds them.
    void showSharedSettings();
    // Fills the four lists from their tables; keepChoice: the entry chosen
    // stays chosen while it is still listed.
    void fillLists(bool keepChoice);
    // Shows the grid (numeric) or the chart in the result place.
    void showChart(bool chart);
    QComboBox *list(StatCondition condition) const;
    // The conditions this window shows, in their order.
    QList<StatCondition> shownConditions() const;
    void exportGrid(ExportFormat format);

    StatWindowModel m_model;
    StringGrid *m_resultGrid = nullptr;
    // Null for a condition the window's kind does not have.
    std::array<QCheckBox *, StatConditionCount> m_boxes{};
    std::array<QWidget *, StatConditionCount> m_lists{};
    // The quick periods beside the dates, enabled with them.
    QList<QToolButton *> m_quickPeriods;
    SaveFileChooser m_chooseFile;
    PreviewShower m_showPreview;
};

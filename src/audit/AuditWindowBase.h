#pragma once

#include "stats/ExportFormat.h"
#include "stats/ExportRunner.h"
#include "stats/ExportTable.h"
#include "stats/StatColumn.h"
#include "ui/FormWindow.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <Qt>

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class StringGrid;

// What both administrator windows share: the condition group "查询条件"
// with the range (deBegin 至 deEnd) and a row of buttons: those a window adds,
// "查询" (btnQuery, the default button), "导出Excel", "导出Word" and
// "导出Html"; below it the result group gbResult with the list sgList, which
// sorts by a click on a caption. A subclass adds its conditions, runs its
// model and says what the exports write; the export buttons write the rows
// as the list shows them.
class AuditWindowBase : public FormWindow
{
    Q_OBJECT
public:
    // Replaces the save dialog of the exports (tests, tools).
    void setSaveFileChooser(ExportRunner::SaveFileChooser chooser) { m_chooseFile = std::move(chooser); }

    virtual void btnQueryClick() = 0;
    void btnExportExcelClick() { exportRows(ExportFormat::Excel); }
    void btnExportDocClick() { exportRows(ExportFormat::Word); }
    void btnExportHtmlClick() { exportRows(ExportFormat::Html); }

protected:
    AuditWindowBase(QWidget *parent, const QString &caption, const QList<StatColumn> &columns,
                    const QString &resultCaption);

    // A field in the condition row after those added before, with its label
    // before it (none when empty).
    void addCondition(const QString &label, QWidget *field);
    // A button before "查询".
    void addButton(QPushButton *button);
    QPushButton *makeButton(const char *objectName, const QString &text);

    // Shows the rows in the list and the caption over it.
    void showRows(const QList<QStringList> &rows, const QString &resultCaption);

    // What the subclass's model writes and how it follows the list's order.
    virtual ExportTable exportTable() const = 0;
    virtual QString proposedExportName(const QDate &today) const = 0;
    virtual void sortRows(int column, Qt::SortOrder order) = 0;

    QGroupBox *gbCondition;
    QDateEdit *deBegin;
    QDateEdit *deEnd;
    QPushButton *btnQuery;
    QPushButton *btnExportExcel;
    QPushButton *btnExportDoc;
    QPushButton *btnExportHtml;
    QGroupBox *gbResult;
    StringGrid *sgList;

private:
    void exportRows(ExportFormat format);
    // Tab goes along the condition row, then the buttons, as they stand,
    // then into the list; kept so as fields and buttons are added.
    void orderTabs();

    QHBoxLayout *m_conditions;
    QHBoxLayout *m_buttons;
    ExportRunner::SaveFileChooser m_chooseFile;
};

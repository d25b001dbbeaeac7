#pragma once

#include "report/ReportDocument.h"
#include "report/ReportTemplate.h"
#include "report/designer/DesignerPreviewData.h"

#include <QDialog>
#include <QKeySequence>
#include <functional>

class QMenu;

class BandPropertyPanel;
class DesignCanvas;
class DesignDocument;
class DesignObjectTree;
class ObjectPropertyPanel;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;

// The template designer: the page with its bands and objects, the property
// panels, page settings, undo and redo, preview, save and save as.
//
//   ReportDesigner::edit(path, templateFolder, previewData, this);   // modal; reports load errors
//
// A missing file opens an empty report, which is saved under a name asked
// for; "另存为" always asks for a name and writes <name>.fr3 into the
// template folder. A file saved without edits keeps its bytes. Closing with
// unsaved edits asks whether to save them. The name, the question and the
// picture file of a picture object are asked through the application's
// presenter; the preview prints what previewData gives.
//
// Actions (objectName): actSave, actSaveAs, actPreview, actPageSetup,
// actUndo, actRedo, actDelete, actCopy, actCut, actPaste, actDuplicate,
// actBringToFront, actSendToBack, actLock, actObjectTree, actToolSelect, actToolText, actToolLine,
// actToolRect, actToolPicture, actAddBand, actDeleteBand, actAlignLeft,
// actAlignHCenter, actAlignRight, actAlignTop, actAlignVCenter,
// actAlignBottom, actSameWidth, actSameHeight, actSameSize; the zoom is
// cbZoom, the surface "designCanvas".
class ReportDesigner : public QDialog
{
    Q_OBJECT

public:
    // Loads the file; throws ReportFileError when it is there but is no
    // template of this program. A missing file or empty path: empty report.
    ReportDesigner(const QString &path, const QString &templateFolder, DesignerPreviewData previewData = {},
                   QWidget *parent = nullptr);
    ~ReportDesigner() override;

    // Opens the designer modally on the file. A file that cannot be read is
    // reported in the error box and no designer opens; false then.
    // written (when given) hears of every file the designer writes: its
    // path, the bytes it held before (empty for a new file) and after.
    using WrittenHandler = std::function<void(const QString &path, const QByteArray &before, const QByteArray &after)>;
    static bool edit(const QString &path, const QString &templateFolder, const DesignerPreviewData &previewData,
                     QWidget *parent, WrittenHandler written = {});
    void setWrittenHandler(WrittenHandler written) { m_written = std::move(written); }

    DesignDocument *document() const { return m_document; }
    DesignCanvas *canvas() const { return m_canvas; }
    // The file the template is saved to; empty until it has a name.
    QString filePath() const { return m_path; }
    QString templateName() const;

    // Save: to the file, or under a name asked for when there is none.
    // False when nothing was written (cancelled, or the error was shown).
    bool save();
    // suggestion: the name the prompt offers; the template's own when empty.
    bool saveAs(const QString &suggestion = QString());
    // The pages the preview shows: the template over the selected receipt,
    // or over the sample receipt.
    ReportDocument previewDocument() const;
    void preview();
    void pageSetup();

    void done(int result) override;

private:
    void buildActions();
    QAction *makeAction(const char *name, const QString &text, const QKeySequence &key, std::function<void()> handler);
    QAction *addMenuButton(const char *name, const QString &text, QMenu *menu);
    void addFileActions();
    void addEditActions();
    void addClipboardActions();
    void addArrangeActions();
    void addToolActions();
    void addBandActions();
    void addAlignActions();
    void addZoom();
    void buildLayout();
    void fitToScreen();
    bool writeTo(const QString &path);
    void updateTitle();
    void updateActions();
    void deleteCurrentBand();

    DesignerPreviewData m_previewData;
    QString m_path;
    QString m_suggestedName;
    QString m_folder;
    ReportTemplate m_loaded;
    QByteArray m_loadedBytes;

    DesignDocument *m_document;
    DesignCanvas *m_canvas;
    ObjectPropertyPanel *m_objectPanel;
    BandPropertyPanel *m_bandPanel;
    DesignObjectTree *m_objectTree;
    QToolBar *m_toolBar;
    QComboBox *m_zoom;
    QLabel *m_status;
    QList<QAction *> m_alignActions;
    QAction *m_delete = nullptr;
    QAction *m_deleteBand = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_toFront = nullptr;
    QAction *m_toBack = nullptr;
    QAction *m_lock = nullptr;
    QAction *m_objectTreeAction = nullptr;
    WrittenHandler m_written;
};

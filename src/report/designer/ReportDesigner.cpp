/*
 * Runs the modal template designer. It loads a template file and builds a DesignDocument, then
 * places the canvas, property panels and object tree around it, and tool-bar actions call
 * DesignEdits operations on that document. updateActions sets which actions are enabled, following
 * the selection, the document structure and the clipboard; the title follows the undo stack's
 * clean state. Saving writes either the loaded bytes unchanged or freshly serialized XML, asks
 * before replacing a file that FastReportFile::IsFastReport recognises, and passes the old and new
 * bytes to a caller-supplied handler. Closing with unsaved edits asks whether to save.
 */
#include "report/designer/ReportDesigner.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "report/FastReportFile.h"
#include "report/ReportFileError.h"
#include "report/ReportLayout.h"
#include "report/ReportPreviewDialog.h"
#include "report/TemplateFile.h"
#include "report/designer/BandPropertyPanel.h"
#include "report/designer/DesignCanvas.h"
#include "report/designer/DesignClipboard.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/DesignNames.h"
#include "report/designer/DesignObjectTree.h"
#include "report/designer/ObjectPropertyPanel.h"
#include "report/designer/PageSetupDialog.h"
#include "storage/ADOHelper.h"
#include "ui/ErrorBoundary.h"

#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Appended to every saved name and removed from a typed name that already ends with it in any
// case, so "a.FR3" becomes "a".
const QString kExtension = QStringLiteral(".fr3");

// The raw bytes are kept beside the parsed template so that an unedited save can write them back
// unchanged.
struct Loaded {
    ReportTemplate report;
    QByteArray bytes;
};

// A missing file is an empty report; anything else that cannot be read throws.
Loaded loadFile(const QString &path)
{
    Loaded loaded;
    // An empty path, or one that is not a regular file, gives an empty template with empty bytes.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportFileError(
            QStringLiteral("无法打开收据模板文件“%1”：%2").arg(QFileInfo(path).fileName(), file.errorString()));
    }
    loaded.bytes = file.readAll();
    loaded.report = TemplateFile::fromXml(loaded.bytes, QFileInfo(path).fileName());
    return loaded;
}

// A name that can be a file name on every system the program runs on.
QString invalidNameReason(const QString &name)
{
    // An empty result means the name is acceptable; saveAs shows any other result as an error and
    // asks again.
    if (name.isEmpty())
        return QStringLiteral("模板名称不能为空。");
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        // Control characters below 32 are refused with the same message as the listed characters.
        if (forbidden.contains(c) || c.unicode() < 32)
            return QStringLiteral("模板名称不能包含字符 \\ / : * ? \" < > |。");
    }
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
        return QStringLiteral("模板名称不能以“.”开头或结尾。");
    // File names end at 255 bytes; 80 characters of Chinese (three bytes each
    // in UTF-8) and the extension stay below that.
    if (name.size() > 80)
        return QStringLiteral("模板名称不能超过 80 个字符。");
    return {};
}

} // namespace

ReportDesigner::ReportDesigner(const QString &path, const QString &templateFolder, DesignerPreviewData previewData,
                               QWidget *parent)
    : QDialog(parent), m_previewData(std::move(previewData)), m_folder(templateFolder)
{
    // A ReportFileError thrown here leaves the constructor before any widget exists; edit()
    // catches it and shows its message.
    Loaded loaded = loadFile(path);
    m_loaded = loaded.report;
    m_loadedBytes = loaded.bytes;
    // m_path is set only when bytes were read, so a missing or zero-length file counts as new and
    // its first save goes through saveAs, which offers the base name kept in m_suggestedName.
    if (!m_loadedBytes.isEmpty())
        m_path = path;
    m_suggestedName = QFileInfo(path).completeBaseName();

    setObjectName(QStringLiteral("ReportDesigner"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The document comes first because every view takes it, and the views must exist before
    // buildActions and buildLayout, which wire and place them.
    m_document = new DesignDocument(m_loaded, this);
    m_canvas = new DesignCanvas(m_document, this);
    m_objectPanel = new ObjectPropertyPanel(m_document, this);
    m_bandPanel = new BandPropertyPanel(m_document, this);
    m_objectTree = new DesignObjectTree(m_document, this);
    buildActions();
    buildLayout();
    // Runs after buildLayout so that minimumSizeHint reflects the finished layout.
    fitToScreen();

    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(m_document, &DesignDocument::selectionChanged, this, &ReportDesigner::updateActions);
    connect(m_document, &DesignDocument::structureChanged, this, &ReportDesigner::updateActions);
    connect(m_objectTree, &DesignObjectTree::objectsPicked, this,
            [this](const ObjectRefs &refs) { m_canvas->ensureVisible(refs.first()); });
    connect(m_canvas, &DesignCanvas::cursorMoved, this, [this](int band, QPointF mm) {
        const ReportBand *b = m_document->band(band);
        // Shows the band name and the cursor position in mm to one decimal, e.g. 12.5 and 3.0; an
        // index with no band clears the text.
        m_status->setText(
            b ? QStringLiteral("%1  左 %2 mm  上 %3 mm").arg(b->name).arg(mm.x(), 0, 'f', 1).arg(mm.y(), 0, 'f', 1)
              : QString());
    });
    // Title and actions are set once here, since none of the connected signals has fired yet.
    updateTitle();
    updateActions();
    m_canvas->setFocus();
}

ReportDesigner::~ReportDesigner()
{
    // The document goes with the children, after this window's members: its
    // undo stack, unsaved edits and all, announces on its way out that it is
    // clean, which this half-destroyed window must no longer hear.
    m_document->undoStack()->disconnect(this);
}

bool ReportDesigner::edit(const QString &path, const QString &templateFolder, const DesignerPreviewData &previewData,
                          QWidget *parent, WrittenHandler written)
{
    // The designer exists only for this call: exec blocks until it closes, then unique_ptr deletes
    // it. A load failure returns false after showing the error; any completed session returns
    // true.
    std::unique_ptr<ReportDesigner> designer;
    try {
        designer = std::make_unique<ReportDesigner>(path, templateFolder, previewData, parent);
    } catch (const ReportFileError &error) {
        ADOHelper::ShowError(error.message());
        return false;
    }
    designer->setWrittenHandler(std::move(written));
    // Said once as the form opens; the preview repeats it above the pages.
    if (const QStringList &lost = designer->document()->report().importWarnings; !lost.isEmpty())
        ADOHelper::ShowHint(QStringLiteral("模板“%1”由 FastReport 制作，其中以下内容本程序无法表示，不会打印：\r\n%2")
                                .arg(designer->templateName(), lost.join(QStringLiteral("\r\n"))));
    designer->exec();
    return true;
}

QString ReportDesigner::templateName() const
{
    // The name used in the title and in messages: the saved file's base name, otherwise the base
    // name of the path given at load, otherwise a fixed default.
    if (!m_path.isEmpty())
        return QFileInfo(m_path).completeBaseName();
    return m_suggestedName.isEmpty() ? QStringLiteral("新模板") : m_suggestedName;
}

void ReportDesigner::buildActions()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("designerToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addFileActions();
    addEditActions();
    addToolActions();
    addBandActions();
    addAlignActions();
    addZoom();
}

QAction *ReportDesigner::makeAction(const char *name, const QString &text, const QKeySequence &key,
                                    std::function<void()> handler)
{
    // Each action is also added to the dialog, so its shortcut works even when it sits only in a
    // menu, as the align actions do. Its handler runs inside ErrorBoundary::guarded, and a key,
    // when given, is repeated in the tooltip in the platform's notation.
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    }
    connect(a, &QAction::triggered, this, ErrorBoundary::guarded(std::move(handler)));
    addAction(a);
    return a;
}

// A tool-bar entry that opens its menu at once.
QAction *ReportDesigner::addMenuButton(const char *name, const QString &text, QMenu *menu)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setMenu(menu);
    // widgetForAction returns the button only once the action is on the tool bar, hence this
    // order; InstantPopup opens the menu on a click anywhere on the button.
    m_toolBar->addAction(a);
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(a)))
        button->setPopupMode(QToolButton::InstantPopup);
    return a;
}

void ReportDesigner::addFileActions()
{
    m_toolBar->addAction(makeAction("actSave", QStringLiteral("保存"), QKeySequence::Save, [this] { save(); }));
    m_toolBar->addAction(makeAction("actSaveAs", QStringLiteral("另存为"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
                                    [this] { saveAs(); }));
    m_toolBar->addAction(makeAction("actPreview", QStringLiteral("预览"), QKeySequence(QStringLiteral("Ctrl+P")),
                                    [this] { preview(); }));
    m_toolBar->addAction(
        makeAction("actPageSetup", QStringLiteral("页面设置"), QKeySequence(), [this] { pageSetup(); }));
    m_toolBar->addSeparator();
}

void ReportDesigner::addEditActions()
{
    // The undo stack's own actions keep their text and enabled state in step with the stack, and
    // they are connected without ErrorBoundary::guarded because makeAction does not create them.
    QAction *undo = m_document->undoStack()->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_document->undoStack()->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actRedo"));
    // Redo answers both Ctrl+Y and the platform's standard redo key.
    redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence::Redo});
    addAction(undo);
    addAction(redo);
    m_toolBar->addAction(undo);
    m_toolBar->addAction(redo);
    m_delete = makeAction("actDelete", QStringLiteral("删除"), QKeySequence(),
                          [this] { DesignEdits::deleteSelection(*m_document); });
    m_toolBar->addAction(m_delete);
    m_toolBar->addSeparator();
    addClipboardActions();
    addArrangeActions();
}

void ReportDesigner::addClipboardActions()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    m_copy = makeAction("actCopy", QStringLiteral("复制"), QKeySequence::Copy, [this, clipboard] {
        // Only non-null data reaches the clipboard, which then owns it.
        if (QMimeData *data = DesignEdits::copySelection(*m_document))
            clipboard->setMimeData(data);
    });
    m_cut = makeAction("actCut", QStringLiteral("剪切"), QKeySequence::Cut, [this, clipboard] {
        if (QMimeData *data = DesignEdits::cutSelection(*m_document))
            clipboard->setMimeData(data);
    });
    m_paste = makeAction("actPaste", QStringLiteral("粘贴"), QKeySequence::Paste,
                         [this, clipboard] { DesignEdits::paste(*m_document, clipboard->mimeData()); });
    m_duplicate = makeAction("actDuplicate", QStringLiteral("重复"), QKeySequence(QStringLiteral("Ctrl+D")),
                             [this] { DesignEdits::duplicateSelection(*m_document); });
    for (QAction *a : {m_copy, m_cut, m_paste, m_duplicate})
        m_toolBar->addAction(a);
    m_toolBar->addSeparator();
    // Paste is enabled only by suitable clipboard content, so every clipboard change reruns
    // updateActions.
    connect(clipboard, &QClipboard::dataChanged, this, &ReportDesigner::updateActions);
}

void ReportDesigner::addArrangeActions()
{
    m_toFront = makeAction("actBringToFront", QStringLiteral("置于顶层"), QKeySequence(QStringLiteral("Ctrl+Shift+F")),
                           [this] { DesignEdits::bringToFront(*m_document); });
    m_toBack = makeAction("actSendToBack", QStringLiteral("置于底层"), QKeySequence(QStringLiteral("Ctrl+Shift+B")),
                          [this] { DesignEdits::sendToBack(*m_document); });
    m_lock = makeAction("actLock", QStringLiteral("锁定位置"), QKeySequence(QStringLiteral("Ctrl+L")),
                        [this] { DesignEdits::toggleLock(*m_document); });
    m_lock->setCheckable(true);
    m_objectTreeAction =
        makeAction("actObjectTree", QStringLiteral("对象列表"), QKeySequence(QStringLiteral("F4")),
                   [this] { m_objectTree->parentWidget()->setVisible(m_objectTreeAction->isChecked()); });
    m_objectTreeAction->setCheckable(true);
    m_objectTreeAction->setChecked(true);
    for (QAction *a : {m_toFront, m_toBack, m_lock, m_objectTreeAction})
        m_toolBar->addAction(a);
    m_toolBar->addSeparator();

    // The same on the page under the right mouse button.
    // (On the scroll area: it receives what the page's viewport does not take.)
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_canvas->addActions({m_copy, m_cut, m_paste, m_duplicate});
    // Divides the clipboard entries from the arrange entries in the context menu.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_canvas->addActions({separator, m_toFront, m_toBack, m_lock, m_delete});
}

void ReportDesigner::addToolActions()
{
    // An exclusive group keeps a single tool checked, starting with Select.
    auto *tools = new QActionGroup(this);
    const struct {
        const char *name;
        const char *text;
        DesignCanvas::Tool tool;
    } toolList[] = {
        {"actToolSelect", "选择", DesignCanvas::Tool::Select},   {"actToolText", "文本", DesignCanvas::Tool::Text},
        {"actToolLine", "线条", DesignCanvas::Tool::Line},       {"actToolRect", "矩形", DesignCanvas::Tool::Rectangle},
        {"actToolPicture", "图片", DesignCanvas::Tool::Picture},
    };
    for (const auto &t : toolList) {
        const DesignCanvas::Tool tool = t.tool;
        QAction *a =
            makeAction(t.name, QString::fromUtf8(t.text), QKeySequence(), [this, tool] { m_canvas->setTool(tool); });
        a->setCheckable(true);
        a->setChecked(tool == DesignCanvas::Tool::Select);
        // The tool is stored as data so that toolChanged, whatever its source, can check the
        // matching action.
        a->setData(int(tool));
        tools->addAction(a);
        m_toolBar->addAction(a);
    }
    connect(m_canvas, &DesignCanvas::toolChanged, this, [tools](DesignCanvas::Tool tool) {
        for (QAction *a : tools->actions())
            a->setChecked(a->data().toInt() == int(tool));
    });
    m_toolBar->addSeparator();
}

void ReportDesigner::addBandActions()
{
    auto *bandMenu = new QMenu(this);
    for (ReportBandType type :
         {ReportBandType::ReportTitle, ReportBandType::PageHeader, ReportBandType::MasterData, ReportBandType::Child,
          ReportBandType::DataFooter, ReportBandType::Summary, ReportBandType::PageFooter}) {
        // These seven band types are the ones offered; each item calls addBand for its type.
        bandMenu->addAction(DesignNames::bandCaption(type), this,
                            ErrorBoundary::guarded([this, type] { DesignEdits::addBand(*m_document, type); }));
    }
    addMenuButton("actAddBand", QStringLiteral("插入区域"), bandMenu);
    m_deleteBand =
        makeAction("actDeleteBand", QStringLiteral("删除区域"), QKeySequence(), [this] { deleteCurrentBand(); });
    m_toolBar->addAction(m_deleteBand);
    m_toolBar->addSeparator();
}

void ReportDesigner::addAlignActions()
{
    using A = DesignGeometry::Align;
    const struct {
        const char *name;
        const char *text;
        A how;
    } alignList[] = {
        {"actAlignLeft", "左对齐", A::Left},         {"actAlignHCenter", "水平居中", A::HCenter},
        {"actAlignRight", "右对齐", A::Right},       {"actAlignTop", "顶端对齐", A::Top},
        {"actAlignVCenter", "垂直居中", A::VCenter}, {"actAlignBottom", "底端对齐", A::Bottom},
        {"actSameWidth", "相同宽度", A::SameWidth},  {"actSameHeight", "相同高度", A::SameHeight},
        {"actSameSize", "相同大小", A::SameSize},
    };
    auto *alignMenu = new QMenu(this);
    // Each align action is enabled by updateActions only while two or more objects are selected.
    for (const auto &entry : alignList) {
        const A how = entry.how;
        QAction *a = makeAction(entry.name, QString::fromUtf8(entry.text), QKeySequence(),
                                [this, how] { DesignEdits::alignSelection(*m_document, how); });
        alignMenu->addAction(a);
        m_alignActions.append(a);
    }
    addMenuButton("actAlign", QStringLiteral("对齐"), alignMenu)
        ->setToolTip(QStringLiteral("以第一个选中的对象为准对齐其余对象"));
    m_toolBar->addSeparator();
}

void ReportDesigner::addZoom()
{
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    // Each entry carries its factor, e.g. 150 carries 1.5, so the canvas gets a double and
    // zoomChanged can find the entry again.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoom->setCurrentIndex(m_zoom->findData(1.0));
    m_toolBar->addWidget(new QLabel(QStringLiteral(" 缩放: "), this));
    m_toolBar->addWidget(m_zoom);
    connect(m_zoom, &QComboBox::activated, this, [this](int i) { m_canvas->setZoom(m_zoom->itemData(i).toDouble()); });
    connect(m_canvas, &DesignCanvas::zoomChanged, this, [this](double zoom) {
        const int i = m_zoom->findData(zoom);
        if (i >= 0)
            m_zoom->setCurrentIndex(i);
        else
            m_zoom->setEditText(QStringLiteral("%1%").arg(qRound(zoom * 100)));
    });
}

// Opens roomy, but never larger than the screen it opens on: on a 1366 × 768
// laptop the title bar and the task bar stay in sight.
void ReportDesigner::fitToScreen()
{
    QSize size(1180, 760);
    // Uses the screen of the parent's window when there is a parent, otherwise the primary screen.
    const QWidget *host = parentWidget() ? parentWidget()->window() : nullptr;
    if (const QScreen *screen = host ? host->screen() : QGuiApplication::primaryScreen()) {
        const QSize frame(16, 40); // the window's border and title bar, before they exist
        // On a 1366 × 728 available area the bound is 1350 × 688, giving 1180 × 688; the result is
        // then enlarged to minimumSizeHint if that is larger.
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    }
    resize(size.expandedTo(minimumSizeHint()));
}

void ReportDesigner::buildLayout()
{
    // Three panes side by side: the object tree, the canvas, which alone takes extra width
    // (stretch 1), and the scrolled property panels.
    auto *treeBox = new QGroupBox(QStringLiteral("对象列表"), this);
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(2, 2, 2, 2);
    treeLayout->addWidget(m_objectTree);
    treeBox->setMinimumWidth(160);

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 0, 4, 0);
    sideLayout->addWidget(m_bandPanel);
    sideLayout->addWidget(m_objectPanel);
    sideLayout->addStretch();
    // The panels scroll only vertically: the horizontal bar is off and the panel column is resized
    // to the area's width.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(300);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(treeBox);
    splitter->addWidget(m_canvas);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({240, 620, 310});

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    status->addWidget(m_status, 1);
    status->addPermanentWidget(
        new QLabel(QStringLiteral("方向键移动 0.5 mm，Shift+方向键调整大小，Ctrl+方向键微调"), status));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
}

void ReportDesigner::updateTitle()
{
    // Qt replaces [*] with its modified marker while setWindowModified is true.
    setWindowTitle(QStringLiteral("模板设计器 - %1[*]").arg(templateName()));
    setWindowModified(m_document->isModified());
}

void ReportDesigner::updateActions()
{
    // Delete, copy, cut, duplicate and the arrange actions need one selected object, and alignment
    // needs two. Paste needs clipboard data in the designer's own MIME type and a current band to
    // paste into.
    const int selected = int(m_document->selection().size());
    m_delete->setEnabled(selected > 0);
    for (QAction *a : {m_copy, m_cut, m_duplicate, m_toFront, m_toBack, m_lock})
        a->setEnabled(selected > 0);
    m_lock->setChecked(DesignEdits::selectionLocked(*m_document));
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    m_paste->setEnabled(clip && clip->hasFormat(QString::fromLatin1(DesignClipboard::kMimeType))
                        && m_document->band(m_document->currentBand()));
    for (QAction *a : std::as_const(m_alignActions))
        a->setEnabled(selected > 1);
    m_deleteBand->setEnabled(m_document->band(m_document->currentBand()) != nullptr);
}

void ReportDesigner::deleteCurrentBand()
{
    const int index = m_document->currentBand();
    const ReportBand *band = m_document->band(index);
    if (!band)
        return;
    // An empty band is deleted without a question; for any other band the user sees its object
    // count, and a refusal keeps it.
    if (!band->objects.isEmpty()
        && !ADOHelper::AskDestructive(
            QStringLiteral("删除区域“%1”和其中的 %2 个对象吗？").arg(band->name).arg(band->objects.size())))
        return;
    DesignEdits::deleteBand(*m_document, index);
}

void ReportDesigner::pageSetup()
{
    PageSetupDialog dialog(m_document->report().page, this);
    // A cancelled dialog changes nothing; an accepted one passes the new page to
    // DesignEdits::setPage.
    if (dialog.exec() == QDialog::Accepted)
        DesignEdits::setPage(*m_document, dialog.page());
}

ReportDocument ReportDesigner::previewDocument() const
{
    return ReportLayout::run(m_previewData.prepared(m_document->report()), m_previewData.current());
}

void ReportDesigner::preview()
{
    bool sample = true;
    // current() fills sample, and the preview title names either sample data or the selected
    // receipt to match.
    const ReportData data = m_previewData.current(&sample);
    ReportDocument document = ReportLayout::run(m_previewData.prepared(m_document->report()), data);
    // A layout with no pages gets a hint instead of an empty preview.
    if (document.pageCount() == 0) {
        ADOHelper::ShowHint(QStringLiteral(
            "模板没有可以预览的页面：请确认模板中有区域，并且主数据区域使用的数据集（如 frxDsDetail）有数据。"));
        return;
    }
    ReportPreviewDialog dialog(std::move(document), this);
    dialog.setWindowTitle(QStringLiteral("预览 - %1（%2）")
                              .arg(templateName(), sample ? QStringLiteral("示例数据") : QStringLiteral("选中的收据")));
    dialog.setDocumentName(templateName());
    dialog.exec();
}

bool ReportDesigner::writeTo(const QString &path)
{
    // An unedited file keeps its own bytes, whatever program wrote them.
    const bool unedited = !m_loadedBytes.isEmpty() && m_document->report() == m_loaded;
    // m_loaded is the template as last read or written, so equality means no change since then; a
    // new template has no bytes and is always serialized.
    const QByteArray bytes = unedited ? m_loadedBytes : TemplateFile::toXml(m_document->report());
    QByteArray before;
    // The file's current bytes, or nothing if it cannot be opened, are used to recognise the other
    // format and are passed to m_written as the old content.
    if (QFile old(path); old.open(QIODevice::ReadOnly))
        before = old.readAll();
    // A FastReport form is the office's own, fitted to its paper: it is
    // replaced by this program's format only when the user says so, and
    // then kept beside it.
    const bool convertsForm = bytes != before && FastReportFile::IsFastReport(before);
    // Declining the conversion saves the edits under a new name with the suffix （新） through
    // saveAs, and this file stays as it was.
    if (convertsForm
        && !ADOHelper::AskConfirm(QStringLiteral("模板“%1”是 FastReport 格式的文件。\r\n\r\n"
                                                 "选择“是”：转换为本程序的格式保存在原处，原文件保留为“%2”。\r\n"
                                                 "选择“否”：原文件保持不变，修改另存为新的模板。")
                                      .arg(templateName(), QFileInfo(path).fileName() + QStringLiteral(".bak"))))
        return saveAs(templateName() + QStringLiteral("（新）"));
    try {
        // The backup is written first, so the original still exists beside the file if the second
        // write fails.
        if (convertsForm)
            TemplateFile::saveBytes(before, path + QStringLiteral(".bak"));
        TemplateFile::saveBytes(bytes, path);
    } catch (const ReportFileError &error) {
        ADOHelper::ShowError(error.message()
                             + QStringLiteral("\r\n\r\n模板没有保存，修改仍保留在设计器中。模板文件夹可能是只读的，"
                                              "请检查文件夹的权限，或用“另存为”换一个名称保存。"));
        return false;
    }
    // Only after every write succeeds does the written state become the new baseline: an unedited
    // save writes these bytes again, and the document is marked saved.
    m_loaded = m_document->report();
    m_loadedBytes = bytes;
    m_document->markSaved();
    updateTitle();
    // The handler hears only of real changes; writing identical bytes is not reported.
    if (m_written && before != bytes)
        m_written(path, before, bytes);
    return true;
}

bool ReportDesigner::save()
{
    // A template that was never saved has no path and goes through the naming loop.
    if (m_path.isEmpty())
        return saveAs();
    return writeTo(m_path);
}

bool ReportDesigner::saveAs(const QString &offered)
{
    QString suggestion = offered.isEmpty() ? templateName() : offered;
    // Repeats until a name is usable or the prompt is cancelled; after an error the prompt offers
    // the refused name again for editing.
    for (;;) {
        const std::optional<QString> answer = AppContext::instance().presenter().askText(
            QStringLiteral("保存模板"), QStringLiteral("模板名称:"), suggestion);
        if (!answer)
            return false;
        QString name = answer->trimmed();
        if (name.endsWith(kExtension, Qt::CaseInsensitive))
            name.chop(kExtension.size());
        const QString reason = invalidNameReason(name);
        if (!reason.isEmpty()) {
            ADOHelper::ShowError(reason);
            suggestion = name;
            continue;
        }
        const QString path = QDir(m_folder).filePath(name + kExtension);
        // Replacing another existing file needs confirmation; saving onto the template's own file
        // does not.
        if (QFileInfo::exists(path) && QFileInfo(path) != QFileInfo(m_path)
            && !ADOHelper::AskDestructive(QStringLiteral("模板“%1”已经存在，要替换它吗？").arg(name))) {
            suggestion = name;
            continue;
        }
        // mkpath creates the template folder on the first save into it.
        if (!QDir().mkpath(m_folder) || !writeTo(path))
            return false;
        m_path = path;
        updateTitle();
        return true;
    }
}

void ReportDesigner::done(int result)
{
    // accept and reject both end here. Cancel keeps the window open, and so does a save that fails
    // or throws, because an empty result from GuardValue counts as false; any other answer closes
    // without saving.
    if (m_document->isModified()) {
        using SaveAnswer = MessagePresenter::SaveAnswer;
        const SaveAnswer answer = AppContext::instance().presenter().askSaveChanges(
            QStringLiteral("模板“%1”已修改，是否保存修改？").arg(templateName()));
        if (answer == SaveAnswer::Cancel)
            return;
        if (answer == SaveAnswer::Save && !ErrorBoundary::GuardValue([this] { return save(); }).value_or(false))
            return;
    }
    QDialog::done(result);
}

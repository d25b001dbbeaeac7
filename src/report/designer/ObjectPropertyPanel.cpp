/*
 * Shows and edits the properties of the selected report objects. The constructor builds four
 * groups of editors and wires each editor's signal to a guarded handler. That handler turns the
 * new value into a DesignEdits change of the selection; geometry and name go only to the first
 * selected object. refresh runs whenever the document's selection, objects or structure change and
 * copies the first selected object back into the editors. It does so with m_filling set, so the
 * signals those setters emit are dropped instead of becoming edits.
 */
#include "report/designer/ObjectPropertyPanel.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "report/designer/ColorButton.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/DesignNames.h"
#include "report/designer/DesignerPreviewData.h"
#include "report/designer/FieldMenu.h"
#include "storage/ADOHelper.h"
#include "ui/ErrorBoundary.h"
#include "ui/Named.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Millimetre spin box with two decimals and steps of 0.5, ranging over ±2000 unless given other
// limits. Keyboard tracking is off, so valueChanged fires when typing is finished (Enter or focus
// loss) instead of on each keystroke, and one finished value makes one edit.
QDoubleSpinBox *mmSpin(const char *name, QWidget *parent, double min = -2000, double max = 2000)
{
    auto *spin = named(new QDoubleSpinBox(parent), name);
    spin->setRange(min, max);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setKeyboardTracking(false);
    return spin;
}

// An entry of a list of choices and the value it stands for.
struct Choice {
    QString text;
    int value;
};

// Each entry carries its value, so that the lists' order ties nothing to
// the values of the template.
QComboBox *choice(const char *name, std::initializer_list<Choice> entries, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), name);
    // Each value is stored as the item's data, which findData in select and currentData in
    // connectChoices read back.
    for (const Choice &entry : entries)
        combo->addItem(entry.text, entry.value);
    return combo;
}

void select(QComboBox *combo, int value)
{
    // findData gives -1 for a value not in the list, which leaves the combo with no current entry;
    // setCurrentIndex does not emit activated, so this never produces an edit.
    combo->setCurrentIndex(combo->findData(value));
}

// Frame-side flags in the order of the four frame check boxes: m_frame[i] shows and toggles
// kFrameSides[i].
const int kFrameSides[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};

} // namespace

ObjectPropertyPanel::ObjectPropertyPanel(DesignDocument *document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("objectProperties"));
    // build must come before the connections and the first refresh, which use the widgets it
    // creates.
    build();
    // All three document signals lead to the same full reread of the first selected object.
    connect(document, &DesignDocument::selectionChanged, this, &ObjectPropertyPanel::refresh);
    connect(document, &DesignDocument::objectChanged, this, &ObjectPropertyPanel::refresh);
    connect(document, &DesignDocument::structureChanged, this, &ObjectPropertyPanel::refresh);
    // Fills the editors for whatever is selected when the panel is created, or disables the panel
    // when nothing is.
    refresh();
}

void ObjectPropertyPanel::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildPlaceGroup());
    layout->addWidget(buildTextGroup());
    layout->addWidget(buildLineGroup());
    layout->addWidget(buildPictureGroup());
    // The stretch keeps the groups packed at the top when refresh hides some of them.
    layout->addStretch();

    // The template file is XML, which keeps no control characters: they
    // never reach the template, so it is saved as it is shown.
    for (QWidget *field : std::initializer_list<QWidget *>{m_name, m_font, m_format})
        TextLimit::SingleLine(field);
    // m_text is multi-line, so it gets only the control-character limit, not the single-line one.
    TextLimit::NoControlCharacters(m_text);

    // Wiring comes after every group exists, since handlers reach across groups; the fill toggle
    // reads m_fillColor, for example.
    connectPlaceAndText();
    connectFlags();
    connectChoices();
    connectLineAndPicture();
}

QGroupBox *ObjectPropertyPanel::buildPlaceGroup()
{
    auto *place = new QGroupBox(QStringLiteral("对象"), this);
    auto *placeForm = new QFormLayout(place);
    // Label for the kind caption of the first selected object, or for the note that nothing is
    // selected.
    m_kind = named(new QLabel(place), "lblKind");
    placeForm->addRow(m_kind);
    m_name = named(new QLineEdit(place), "edtName");
    placeForm->addRow(QStringLiteral("名称:"), m_name);
    m_x = mmSpin("spnX", place);
    m_y = mmSpin("spnY", place);
    m_width = mmSpin("spnWidth", place);
    m_height = mmSpin("spnHeight", place);
    placeForm->addRow(QStringLiteral("左:"), m_x);
    placeForm->addRow(QStringLiteral("上:"), m_y);
    placeForm->addRow(QStringLiteral("宽:"), m_width);
    placeForm->addRow(QStringLiteral("高:"), m_height);
    m_locked = named(new QCheckBox(QStringLiteral("锁定位置"), place), "chkLocked");
    m_locked->setToolTip(QStringLiteral("锁定后不能用鼠标或方向键移动、调整大小"));
    placeForm->addRow(m_locked);
    // Entries carry ReportPrintOn values, so refresh and connectChoices go by value, never by row.
    m_printOn = choice("cbPrintOn",
                       {{QStringLiteral("每页"), int(ReportPrintOn::EveryPage)},
                        {QStringLiteral("仅末页"), int(ReportPrintOn::LastPage)},
                        {QStringLiteral("末页以外各页"), int(ReportPrintOn::OtherPages)},
                        {QStringLiteral("多于一页时"), int(ReportPrintOn::SeveralPages)}},
                       place);
    m_printOn->setToolTip(
        QStringLiteral("收据打印成多页时，这个对象出现在哪些页上（例如合计只在末页，“续下页”在其余各页）"));
    placeForm->addRow(QStringLiteral("打印于:"), m_printOn);
    return place;
}

QGroupBox *ObjectPropertyPanel::buildTextGroup()
{
    // Kept in m_textGroup so refresh can hide the whole text section for objects that are not
    // text; all four row builders parent their widgets to it.
    m_textGroup = new QGroupBox(QStringLiteral("文本"), this);
    auto *textForm = new QFormLayout(m_textGroup);
    addTextRows(textForm);
    addFontRows(textForm);
    addAlignmentRows(textForm);
    addFormatRows(textForm);
    return m_textGroup;
}

void ObjectPropertyPanel::addTextRows(QFormLayout *form)
{
    m_text = named(new QPlainTextEdit(m_textGroup), "edtText");
    m_text->setFixedHeight(64);
    // Tab moves on to the next property, as everywhere in the panel.
    m_text->setTabChangesFocus(true);
    m_text->setToolTip(QStringLiteral("文字和表达式，例如 [frxDsMain.\"ReceiptNO\"]"));
    form->addRow(m_text);
    m_field = named(new QToolButton(m_textGroup), "btnField");
    m_field->setText(QStringLiteral("插入字段"));
    // InstantPopup makes the button only open its menu; it has no action of its own.
    m_field->setPopupMode(QToolButton::InstantPopup);
    auto *fieldMenu = new QMenu(m_field);
    m_field->setMenu(fieldMenu);
    // The field list is filled once, from the sample data rather than the provider, so it offers
    // the sample's datasets and fields whatever receipt is selected.
    FieldMenu::fill(fieldMenu, DesignerPreviewData::Sample(), [this](const QString &e) { insertExpression(e); });
    form->addRow(m_field);
}

void ObjectPropertyPanel::addFontRows(QFormLayout *form)
{
    m_font = named(new QComboBox(m_textGroup), "cbFont");
    // Editable, so any family name can be typed besides the listed ones; each keystroke emits
    // currentTextChanged and so reaches the font handler.
    m_font->setEditable(true);
    m_font->addItems({QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"),
                      QStringLiteral("仿宋"), QStringLiteral("微软雅黑"), QStringLiteral("@新宋体"),
                      QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")});
    form->addRow(QStringLiteral("字体:"), m_font);
    m_fontSize = named(new QDoubleSpinBox(m_textGroup), "spnFontSize");
    // Font sizes from 4 to 96 in half steps; keyboard tracking is off, so a typed size gives a
    // single edit.
    m_fontSize->setRange(4, 96);
    m_fontSize->setDecimals(1);
    m_fontSize->setSingleStep(0.5);
    m_fontSize->setKeyboardTracking(false);
    m_color = named(new ColorButton(m_textGroup), "btnColor");
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize, 1);
    sizeRow->addWidget(new QLabel(QStringLiteral("颜色:"), m_textGroup));
    sizeRow->addWidget(m_color);
    form->addRow(QStringLiteral("字号:"), sizeRow);
    m_bold = named(new QCheckBox(QStringLiteral("粗体"), m_textGroup), "chkBold");
    m_italic = named(new QCheckBox(QStringLiteral("斜体"), m_textGroup), "chkItalic");
    m_underline = named(new QCheckBox(QStringLiteral("下划线"), m_textGroup), "chkUnderline");
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    styleRow->addWidget(m_underline);
    form->addRow(styleRow);
}

void ObjectPropertyPanel::addAlignmentRows(QFormLayout *form)
{
    m_hAlign = choice("cbHAlign",
                      {{QStringLiteral("左对齐"), int(ReportHAlign::Left)},
                       {QStringLiteral("居中"), int(ReportHAlign::Center)},
                       {QStringLiteral("右对齐"), int(ReportHAlign::Right)},
                       {QStringLiteral("两端对齐"), int(ReportHAlign::Justify)}},
                      m_textGroup);
    m_vAlign = choice("cbVAlign",
                      {{QStringLiteral("顶端"), int(ReportVAlign::Top)},
                       {QStringLiteral("居中"), int(ReportVAlign::Center)},
                       {QStringLiteral("底端"), int(ReportVAlign::Bottom)}},
                      m_textGroup);
    form->addRow(QStringLiteral("水平:"), m_hAlign);
    form->addRow(QStringLiteral("垂直:"), m_vAlign);
    m_wordWrap = named(new QCheckBox(QStringLiteral("自动换行"), m_textGroup), "chkWordWrap");
    m_shrink = named(new QCheckBox(QStringLiteral("缩小字体以适应"), m_textGroup), "chkShrink");
    auto *wrapRow = new QHBoxLayout;
    wrapRow->addWidget(m_wordWrap);
    wrapRow->addWidget(m_shrink);
    form->addRow(wrapRow);
    m_hideWhenEmpty =
        named(new QCheckBox(QStringLiteral("内容为空时隐藏（连同边框）"), m_textGroup), "chkHideWhenEmpty");
    m_hideWhenEmpty->setToolTip(QStringLiteral("表达式的值为空或只有空格时，不打印这个对象，边框和填充也不打印"));
    form->addRow(m_hideWhenEmpty);
    // Only these three angles are offered; an object with any other rotation shows a blank entry
    // here (see select).
    m_rotation =
        choice("cbRotation", {{QStringLiteral("0°"), 0}, {QStringLiteral("90°"), 90}, {QStringLiteral("270°"), 270}},
               m_textGroup);
    m_upright = named(new QCheckBox(QStringLiteral("竖排"), m_textGroup), "chkUpright");
    auto *rotRow = new QHBoxLayout;
    rotRow->addWidget(m_rotation, 1);
    rotRow->addWidget(m_upright);
    form->addRow(QStringLiteral("旋转:"), rotRow);
}

void ObjectPropertyPanel::addFormatRows(QFormLayout *form)
{
    m_formatKind = choice("cbFormatKind",
                          {{QStringLiteral("无"), int(ReportFormat::Kind::None)},
                           {QStringLiteral("数字"), int(ReportFormat::Kind::Number)},
                           {QStringLiteral("日期时间"), int(ReportFormat::Kind::DateTime)}},
                          m_textGroup);
    // The empty first entry lets the pattern be cleared; number and date patterns share one list
    // whatever the chosen kind is.
    m_format = named(new QComboBox(m_textGroup), "cbFormat");
    m_format->setEditable(true);
    m_format->addItems({QString(), QStringLiteral("%2.2n"), QStringLiteral("%2.2f"), QStringLiteral("%g"),
                        QStringLiteral("yyyy 年 MM 月 dd 日"), QStringLiteral("yyyy-MM-dd"),
                        QStringLiteral("yyyy-MM-dd hh:nn:ss")});
    form->addRow(QStringLiteral("格式:"), m_formatKind);
    form->addRow(QString(), m_format);
    auto *frameRow = new QHBoxLayout;
    const char *frameNames[] = {"chkFrameLeft", "chkFrameTop", "chkFrameRight", "chkFrameBottom"};
    const char *frameCaptions[] = {"左", "上", "右", "下"};
    // Builds the four side check boxes in kFrameSides order; the index ties each box to its side
    // flag.
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = named(new QCheckBox(QString::fromUtf8(frameCaptions[i]), m_textGroup), frameNames[i]);
        frameRow->addWidget(m_frame[i]);
    }
    form->addRow(QStringLiteral("边框:"), frameRow);
}

QGroupBox *ObjectPropertyPanel::buildLineGroup()
{
    m_lineGroup = new QGroupBox(QStringLiteral("线条和填充"), this);
    auto *lineForm = new QFormLayout(m_lineGroup);
    // Line widths run from 0 to 10 mm in steps of 0.1, finer than the other millimetre boxes.
    m_lineWidth = mmSpin("spnLineWidth", m_lineGroup, 0, 10);
    m_lineWidth->setSingleStep(0.1);
    m_lineColor = named(new ColorButton(m_lineGroup), "btnLineColor");
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(m_lineWidth, 1);
    lineRow->addWidget(m_lineColor);
    lineForm->addRow(QStringLiteral("线宽:"), lineRow);
    m_lineStyle = choice("cbLineStyle",
                         {{QStringLiteral("实线"), int(ReportLineStyle::Solid)},
                          {QStringLiteral("虚线"), int(ReportLineStyle::Dash)},
                          {QStringLiteral("点线"), int(ReportLineStyle::Dot)}},
                         m_lineGroup);
    lineForm->addRow(QStringLiteral("线型:"), m_lineStyle);
    // Fill is stored only as a colour; the check box switches between the button's colour and
    // transparent (see connectFlags and refresh).
    m_fill = named(new QCheckBox(QStringLiteral("填充"), m_lineGroup), "chkFill");
    m_fillColor = named(new ColorButton(m_lineGroup), "btnFillColor");
    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(m_fill);
    fillRow->addWidget(m_fillColor);
    fillRow->addStretch();
    lineForm->addRow(fillRow);
    return m_lineGroup;
}

QGroupBox *ObjectPropertyPanel::buildPictureGroup()
{
    m_pictureGroup = new QGroupBox(QStringLiteral("图片"), this);
    auto *pictureLayout = new QVBoxLayout(m_pictureGroup);
    m_loadPicture = named(new QPushButton(QStringLiteral("载入图片..."), m_pictureGroup), "btnLoadPicture");
    m_clearPicture = named(new QPushButton(QStringLiteral("清除图片"), m_pictureGroup), "btnClearPicture");
    m_keepAspect = named(new QCheckBox(QStringLiteral("保持宽高比"), m_pictureGroup), "chkKeepAspect");
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_loadPicture);
    pictureRow->addWidget(m_clearPicture);
    pictureLayout->addLayout(pictureRow);
    pictureLayout->addWidget(m_keepAspect);
    return m_pictureGroup;
}

void ObjectPropertyPanel::connectPlaceAndText()
{
    using ErrorBoundary::guarded;
    // Naming waits for editingFinished, so applyName's empty and duplicate checks see the finished
    // name rather than every keystroke.
    connect(m_name, &QLineEdit::editingFinished, this, guarded([this] { applyName(); }));
    // A change in any of the four boxes sends all four current values to applyGeometry as one box.
    for (QDoubleSpinBox *spin : {m_x, m_y, m_width, m_height})
        connect(spin, &QDoubleSpinBox::valueChanged, this, guarded([this] { applyGeometry(); }));
    // textChanged fires on every keystroke, and also when insertExpression adds text; each change
    // is passed with the merge key "text".
    connect(m_text, &QPlainTextEdit::textChanged, this, guarded([this] {
                const QString text = m_text->toPlainText();
                change(
                    QStringLiteral("修改文本"), [text](ReportObject &o) { o.text = text; }, QStringLiteral("text"));
            }));
    connect(m_font, &QComboBox::currentTextChanged, this, guarded([this](const QString &family) {
                // A blank family is skipped, so clearing the field to type a new name leaves the
                // font as it was until a real name appears.
                if (!family.trimmed().isEmpty())
                    change(
                        QStringLiteral("修改字体"), [family](ReportObject &o) { o.font.family = family; },
                        QStringLiteral("font"));
            }));
    // Size, colour and the flags pass no merge key, unlike text, font and format.
    connect(m_fontSize, &QDoubleSpinBox::valueChanged, this, guarded([this](double size) {
                change(QStringLiteral("修改字号"), [size](ReportObject &o) { o.font.size = size; });
            }));
    connect(m_color, &ColorButton::colorPicked, this, guarded([this](const QColor &c) {
                change(QStringLiteral("文字颜色"), [c](ReportObject &o) { o.textColor = c; });
            }));
    // Fires both on picking a preset and on typing, so every intermediate pattern reaches the
    // selection.
    connect(m_format, &QComboBox::currentTextChanged, this, guarded([this](const QString &pattern) {
                change(
                    QStringLiteral("显示格式"), [pattern](ReportObject &o) { o.format.pattern = pattern; },
                    QStringLiteral("format"));
            }));
}

void ObjectPropertyPanel::connectFlags()
{
    // Shared wiring for check boxes: setter receives the object and the new state, text is the
    // edit's caption, and the guarded lambda forwards both to change.
    const auto flag = [this](QCheckBox *box, const QString &text, auto setter) {
        connect(box, &QCheckBox::toggled, this, ErrorBoundary::guarded([this, text, setter](bool on) {
                    change(text, [setter, on](ReportObject &o) { setter(o, on); });
                }));
    };
    flag(m_bold, QStringLiteral("粗体"), [](ReportObject &o, bool on) { o.font.bold = on; });
    flag(m_italic, QStringLiteral("斜体"), [](ReportObject &o, bool on) { o.font.italic = on; });
    flag(m_underline, QStringLiteral("下划线"), [](ReportObject &o, bool on) { o.font.underline = on; });
    flag(m_wordWrap, QStringLiteral("自动换行"), [](ReportObject &o, bool on) { o.wordWrap = on; });
    flag(m_shrink, QStringLiteral("缩小字体以适应"), [](ReportObject &o, bool on) { o.shrinkToFit = on; });
    flag(m_hideWhenEmpty, QStringLiteral("内容为空时隐藏"), [](ReportObject &o, bool on) { o.hideWhenEmpty = on; });
    flag(m_upright, QStringLiteral("竖排"), [](ReportObject &o, bool on) { o.upright = on; });
    flag(m_keepAspect, QStringLiteral("保持宽高比"), [](ReportObject &o, bool on) { o.keepAspectRatio = on; });
    flag(m_locked, QStringLiteral("锁定位置"), [](ReportObject &o, bool on) { o.locked = on; });
    for (int i = 0; i < 4; ++i) {
        const int side = kFrameSides[i];
        flag(m_frame[i], QStringLiteral("边框"),
             [side](ReportObject &o, bool on) { o.frameSides = on ? (o.frameSides | side) : (o.frameSides & ~side); });
    }
    flag(m_fill, QStringLiteral("填充"),
         [this](ReportObject &o, bool on) { o.fillColor = on ? m_fillColor->color() : QColor(Qt::transparent); });
}

void ObjectPropertyPanel::connectChoices()
{
    // The value the chosen entry carries goes to every selected object.
    const auto chosen = [this](QComboBox *combo, const QString &text, auto setter) {
        // activated fires only on a user's choice, not on select's setCurrentIndex in refresh, so
        // filling the combos never reaches change even apart from m_filling.
        connect(combo, &QComboBox::activated, this, ErrorBoundary::guarded([this, combo, text, setter] {
                    // The stored value, not the row, is what the setter receives; the setter casts
                    // it back to its enum.
                    const int value = combo->currentData().toInt();
                    change(text, [setter, value](ReportObject &o) { setter(o, value); });
                }));
    };
    chosen(m_hAlign, QStringLiteral("水平对齐"), [](ReportObject &o, int v) { o.hAlign = ReportHAlign(v); });
    chosen(m_vAlign, QStringLiteral("垂直对齐"), [](ReportObject &o, int v) { o.vAlign = ReportVAlign(v); });
    chosen(m_rotation, QStringLiteral("旋转"), [](ReportObject &o, int v) { o.rotation = v; });
    chosen(m_printOn, QStringLiteral("打印于"), [](ReportObject &o, int v) { o.printOn = ReportPrintOn(v); });
    chosen(m_formatKind, QStringLiteral("显示格式"),
           [](ReportObject &o, int v) { o.format.kind = ReportFormat::Kind(v); });
    chosen(m_lineStyle, QStringLiteral("线型"), [](ReportObject &o, int v) { o.lineStyle = ReportLineStyle(v); });
}

void ObjectPropertyPanel::connectLineAndPicture()
{
    using ErrorBoundary::guarded;
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this,
            guarded([this](double w) { change(QStringLiteral("线宽"), [w](ReportObject &o) { o.lineWidth = w; }); }));
    connect(m_lineColor, &ColorButton::colorPicked, this, guarded([this](const QColor &c) {
                change(QStringLiteral("线条颜色"), [c](ReportObject &o) { o.lineColor = c; });
            }));
    // Picking a colour stores it as the fill at once, even while fill is unticked; if that colour
    // has any alpha, the next refresh shows fill ticked.
    connect(m_fillColor, &ColorButton::colorPicked, this, guarded([this](const QColor &c) {
                change(QStringLiteral("填充颜色"), [c](ReportObject &o) { o.fillColor = c; });
            }));
    connect(m_loadPicture, &QPushButton::clicked, this, guarded([this] { loadPicture(); }));
    connect(m_clearPicture, &QPushButton::clicked, this, guarded([this] {
                change(QStringLiteral("清除图片"), [](ReportObject &o) {
                    // Both data and file name are cleared, since refresh enables the clear button
                    // while either one is set.
                    o.imageData.clear();
                    o.fileName.clear();
                });
            }));
}

void ObjectPropertyPanel::change(const QString &text, const std::function<void(ReportObject &)> &fn,
                                 const QString &mergeKey)
{
    // Drops edits while refresh writes into the editors, and when nothing is selected; otherwise
    // fn goes to DesignEdits::changeSelection with text as the edit's caption and mergeKey passed
    // along.
    if (m_filling || m_document->selection().isEmpty())
        return;
    DesignEdits::changeSelection(*m_document, text, fn, mergeKey);
}

void ObjectPropertyPanel::applyGeometry()
{
    if (m_filling || m_document->selection().isEmpty())
        return;
    // Only the first selected object is moved or resized; the others in the selection keep their
    // boxes.
    const ObjectRef ref = m_document->selection().first();
    DesignEdits::setObjectRect(*m_document, ref,
                               QRectF(m_x->value(), m_y->value(), m_width->value(), m_height->value()));
}

void ObjectPropertyPanel::applyName()
{
    if (m_filling || m_document->selection().isEmpty())
        return;
    const ObjectRef ref = m_document->selection().first();
    const QString name = m_name->text().trimmed();
    const ReportObject *current = m_document->object(ref);
    // A name that is unchanged after trimming does nothing, so leaving the field without typing
    // adds no edit.
    if (name == current->name)
        return;
    const ReportObject *other = m_document->report().findObject(name);
    // An empty name or one held by another object is refused; the field is reset to the stored
    // name before the error is shown.
    if (name.isEmpty() || (other && other != current)) {
        m_name->setText(current->name);
        ADOHelper::ShowError(name.isEmpty() ? QStringLiteral("对象名称不能为空。")
                                            : QStringLiteral("名称“%1”已被其他对象使用，请换一个名称。").arg(name));
        return;
    }
    // The selection is narrowed to this object first, because changeSelection edits every selected
    // object and the name must stay unique.
    m_document->setSelection({ref});
    DesignEdits::changeSelection(*m_document, QStringLiteral("重命名"), [name](ReportObject &o) { o.name = name; });
}

void ObjectPropertyPanel::loadPicture()
{
    if (m_document->selection().isEmpty())
        return;
    const QString path = AppContext::instance().presenter().chooseOpenFile(
        QStringLiteral("选择图片"), QString(), QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that cannot be opened, an empty file and bytes that do not decode as an image all
    // give the same error.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        ADOHelper::ShowError(QStringLiteral("无法读取图片文件“%1”，它可能不是 jpg、png 或 bmp 图片。").arg(path));
        return;
    }
    // The bytes are stored as read, together with the chosen path, on every selected object.
    change(QStringLiteral("载入图片"), [bytes, path](ReportObject &o) {
        o.imageData = bytes;
        o.fileName = path;
    });
}

void ObjectPropertyPanel::insertExpression(const QString &expression)
{
    if (m_document->selection().isEmpty())
        return;
    // Inserting emits textChanged, which turns the new text into an edit through the m_text
    // handler; focus returns so typing continues after the expression.
    m_text->insertPlainText(expression);
    m_text->setFocus();
}

void ObjectPropertyPanel::refresh()
{
    const ObjectRefs selection = m_document->selection();
    const ReportObject *o = selection.isEmpty() ? nullptr : m_document->object(selection.first());
    // With no object the whole panel is disabled and only the kind label changes; the other
    // editors keep their last values.
    setEnabled(o != nullptr);
    if (!o) {
        m_kind->setText(QStringLiteral("未选中对象"));
        return;
    }
    // Every setter below emits its change signal; with m_filling set, change, applyGeometry and
    // applyName return at once instead of writing those values back.
    m_filling = true;
    const bool text = o->kind == ReportObjectKind::Text;
    // With several objects selected the label shows the first object's caption and the count, for
    // example the caption followed by "共选中 3 个对象" for three.
    m_kind->setText(
        selection.size() > 1
            ? QStringLiteral("%1 (共选中 %2 个对象)").arg(DesignNames::objectCaption(o->kind)).arg(selection.size())
            : DesignNames::objectCaption(o->kind));
    // The name is rewritten unless the field has focus and already shows the stored name.
    if (!m_name->hasFocus() || m_name->text() != o->name)
        m_name->setText(o->name);
    m_x->setValue(o->x);
    m_y->setValue(o->y);
    m_width->setValue(o->width);
    m_height->setValue(o->height);
    // Text objects show the text group, pictures show the picture group and hide the line group,
    // and every other kind shows the line group; fill is disabled only for lines.
    m_textGroup->setVisible(text);
    m_pictureGroup->setVisible(o->kind == ReportObjectKind::Picture);
    m_lineGroup->setVisible(o->kind != ReportObjectKind::Picture);
    m_fill->setEnabled(o->kind != ReportObjectKind::Line);
    m_fillColor->setEnabled(o->kind != ReportObjectKind::Line);
    // Text, font and pattern are set only when they differ, so a refresh caused by typing in these
    // fields leaves the cursor where it is.
    if (m_text->toPlainText() != o->text)
        m_text->setPlainText(o->text);
    if (m_font->currentText() != o->font.family)
        m_font->setCurrentText(o->font.family);
    m_fontSize->setValue(o->font.size);
    m_bold->setChecked(o->font.bold);
    m_italic->setChecked(o->font.italic);
    m_underline->setChecked(o->font.underline);
    m_color->setColor(o->textColor);
    select(m_hAlign, int(o->hAlign));
    select(m_vAlign, int(o->vAlign));
    m_wordWrap->setChecked(o->wordWrap);
    m_shrink->setChecked(o->shrinkToFit);
    m_hideWhenEmpty->setChecked(o->hideWhenEmpty);
    select(m_rotation, o->rotation);
    select(m_printOn, int(o->printOn));
    m_upright->setChecked(o->upright);
    select(m_formatKind, int(o->format.kind));
    if (m_format->currentText() != o->format.pattern)
        m_format->setCurrentText(o->format.pattern);
    for (int i = 0; i < 4; ++i)
        m_frame[i]->setChecked(o->frameSides & kFrameSides[i]);
    m_lineWidth->setValue(o->lineWidth);
    m_lineColor->setColor(o->lineColor);
    select(m_lineStyle, int(o->lineStyle));
    // Fill counts as on when the stored colour has any alpha; with no fill the button shows light
    // grey, the colour a later tick of fill would apply.
    m_fill->setChecked(o->fillColor.alpha() > 0);
    m_fillColor->setColor(o->fillColor.alpha() > 0 ? o->fillColor : QColor(0xf0, 0xf0, 0xf0));
    m_clearPicture->setEnabled(!o->imageData.isEmpty() || !o->fileName.isEmpty());
    m_keepAspect->setChecked(o->keepAspectRatio);
    m_locked->setChecked(o->locked);
    // Cleared only after every editor holds the object's values, so the user's next change is the
    // first to become an edit.
    m_filling = false;
}

/*
 * Builds the print settings window, fills its fields from the shared settings row, and writes them
 * back on save. The constructor lays out the fields and shows DefaultPrintSetting's title and
 * remarks. FormShow then calls LoadPrintSetting, which overwrites the fields only when a row
 * exists. The logo path is held in m_logoPath, which a load or the file chooser sets, and the
 * preview is redrawn from it through LoadLogoPreview. Saving reads the fields again, including the
 * logo edit box rather than m_logoPath. It turns the memo's lines back into CR LF text and reports
 * the outcome in the hint label.
 */
#include "receipts/printsetup/TfrmPrintSetting.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "receipts/printsetup/PrintSettingHelper.h"
#include "storage/TextColumns.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"
#include "ui/Named.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The memo shows lines; the database keeps them joined by CR LF.
QString toMemo(QString text)
{
    // CR LF pairs are replaced first so each pair becomes one newline; lone CRs are handled after,
    // so "a\r\nb\rc" becomes "a\nb\nc" and not "a\n\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Every newline becomes CR LF, so "a\nb" is stored as "a\r\nb"; text with no newline, the empty
// string included, comes back unchanged.
QString fromMemo(const QString &text)
{
    return text.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

// Paints a small folder shape for the logo picker button on a transparent 20x16 pixmap, a rounded
// body with a tab above it.
QIcon folderIcon()
{
    QPixmap pixmap(20, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xb0, 0x80, 0x20));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawRoundedRect(QRectF(1.5, 4.5, 17, 10), 1.5, 1.5);
    p.drawRect(QRectF(1.5, 2.5, 7, 3));
    return QIcon(pixmap);
}

} // namespace

TfrmPrintSetting::TfrmPrintSetting(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("TfrmPrintSetting"));
    setWindowTitle(QStringLiteral("打印设置"));
    // The client area has a fixed size, so the maximize button is removed as well.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    auto *group = named(new QGroupBox(QStringLiteral("模板设置"), this), "gbTemplate");
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(16, 14, 16, 12);

    auto *logoCaption = named(new QLabel(QStringLiteral("Logo预览\n150x40px:"), group), "lblLogoPreview");
    logoCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(logoCaption, 0, 0);
    m_imgLogo = named(new QLabel(group), "imgLogo");
    // The label is sized to exactly the size that showLogo passes to LoadLogoPreview, so the
    // scaled picture fills it.
    m_imgLogo->setFixedSize(LogoWidth, LogoHeight);
    m_imgLogo->setFrameShape(QFrame::Box);
    m_imgLogo->setAlignment(Qt::AlignCenter);
    m_imgLogo->setCursor(Qt::PointingHandCursor);
    m_imgLogo->setToolTip(QStringLiteral("选择图片"));
    // Clicks on the preview are caught in eventFilter, which opens the same chooser as the folder
    // button.
    m_imgLogo->installEventFilter(this);
    grid->addWidget(m_imgLogo, 0, 1, Qt::AlignLeft);

    grid->addWidget(named(new QLabel(QStringLiteral("Logo文件:"), group), "lblLogo"), 1, 0, Qt::AlignRight);
    m_edtLogo = named(new QLineEdit(group), "edtLogo");
    // Each line edit is limited to the width of its database column, so no typed text is longer
    // than the column holds.
    m_edtLogo->setMaxLength(TextColumns::Logo.width);
    m_imgSelectLogo = named(new QToolButton(group), "imgSelectLogo");
    m_imgSelectLogo->setIcon(folderIcon());
    m_imgSelectLogo->setToolTip(QStringLiteral("选择图片"));
    m_imgSelectLogo->setAutoRaise(true);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(m_edtLogo, 1);
    logoRow->addWidget(m_imgSelectLogo);
    grid->addLayout(logoRow, 1, 1);

    grid->addWidget(named(new QLabel(QStringLiteral("收据标题:"), group), "lblTitle"), 2, 0, Qt::AlignRight);
    m_edtRecepitTitle = named(new QLineEdit(group), "edtRecepitTitle");
    m_edtRecepitTitle->setMaxLength(TextColumns::ReceiptTitle.width);
    grid->addWidget(m_edtRecepitTitle, 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("右侧备注:"), group), "lblRightRemark"), 3, 0, Qt::AlignRight);
    m_edtRightRemark = named(new QLineEdit(group), "edtRightRemark");
    m_edtRightRemark->setMaxLength(TextColumns::RightRemark.width);
    grid->addWidget(m_edtRightRemark, 3, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("大写金额格式:"), group), "lblAmountWords"), 4, 0, Qt::AlignRight);
    m_cbAmountWords = named(new QComboBox(group), "cbAmountWords");
    // The forms in the order of their values; each says what it writes.
    for (const auto &[form, example] :
         {std::pair{MyHelper::AmountWordsForm::EveryPlace, QStringLiteral("逐位写出每一位：壹拾零元零角零分")},
          std::pair{MyHelper::AmountWordsForm::Standard, QStringLiteral("发票和银行的写法：壹拾元整")}}) {
        // The item data holds the form's int value; LoadPrintSetting looks items up with findData
        // on that value, and btnSaveClick casts it back.
        m_cbAmountWords->addItem(MyHelper::AmountWordsFormName(form), QVariant::fromValue(int(form)));
        // The tooltip goes to the item just added, which is always the last one.
        m_cbAmountWords->setItemData(m_cbAmountWords->count() - 1, example, Qt::ToolTipRole);
    }
    m_cbAmountWords->setToolTip(QStringLiteral("收据编辑区和打印的合计大写金额的写法；保存的收据数据不变"));
    auto *wordsRow = new QHBoxLayout;
    wordsRow->addWidget(m_cbAmountWords);
    // An example of the form chosen, written by the money layer itself.
    auto *wordsNote = named(new QLabel(group), "lblAmountWordsNote");
    wordsNote->setStyleSheet(QStringLiteral("color: gray;"));
    // Reads the chosen form from the current item's data and writes the fixed amount 1409.50 in
    // it, so the note always matches the combo.
    const auto showExample = [this, wordsNote] {
        const auto form = static_cast<MyHelper::AmountWordsForm>(m_cbAmountWords->currentData().toInt());
        wordsNote->setText(
            QStringLiteral("例：1409.50 写作 %1").arg(MyHelper::AmountTextInWords(QStringLiteral("1409.50"), form)));
    };
    // Run once here so the note shows the first item's example before the selection ever changes.
    showExample();
    // With wordsNote as the context object, the connection ends when the label is destroyed.
    connect(m_cbAmountWords, &QComboBox::currentIndexChanged, wordsNote, showExample);
    wordsRow->addWidget(wordsNote, 1);
    grid->addLayout(wordsRow, 4, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("下方备注:"), group), "lblBottomRemark"), 5, 0,
                    Qt::AlignRight | Qt::AlignTop);
    m_mmBottomRemark = named(new QPlainTextEdit(group), "mmBottomRemark");
    m_mmBottomRemark->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mmBottomRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mmBottomRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mmBottomRemark->setTabChangesFocus(true);
    // Stored with "\r\n" line breaks, each taking two characters of the column.
    TextLimit::Apply(m_mmBottomRemark, TextColumns::BottomRemark.width, 2);
    grid->addWidget(m_mmBottomRemark, 5, 1);
    auto *note = named(new QLabel(QStringLiteral("[如地址、电话等显示于收据最下方]"), group), "lblBottomNote");
    note->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(note, 6, 1);
    m_lblMsg = new HintLabel(group);
    grid->addWidget(m_lblMsg, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Row 5, the memo, takes any spare height of the group.
    grid->setRowStretch(5, 1);

    m_btnSave = named(new QPushButton(QStringLiteral("保存"), this), "btnSave");
    setDefaultButton(m_btnSave);
    m_btnSave->setMinimumSize(88, 30);
    m_btnSave->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(group, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addStretch();
    layout->addLayout(buttons);

    // What the window shows until a row is read (and keeps when there is none).
    const PrintSettingValues defaults = MyHelper::DefaultPrintSetting();
    // Only the title and the two remarks come from the defaults; the logo edit starts empty and
    // the combo on its first item.
    m_edtRecepitTitle->setText(defaults.receiptTitle);
    m_edtRightRemark->setText(defaults.rightRemark);
    m_mmBottomRemark->setPlainText(toMemo(defaults.bottomRemark));

    // Saving goes through m_writes, which lets only one save run at a time. The chooser is only
    // guarded against errors.
    connect(m_imgSelectLogo, &QToolButton::clicked, this, ErrorBoundary::guarded([this] { imgSelectLogoClick(); }));
    connect(m_btnSave, &QPushButton::clicked, this, m_writes.guarded([this] { btnSaveClick(); }));
}

bool TfrmPrintSetting::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the preview counts. It is consumed by returning true, and
    // every other event goes on to the base filter.
    if (watched == m_imgLogo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ErrorBoundary::Guard([this] { imgSelectLogoClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPrintSetting::FormShow()
{
    // The row is read again at each showing, so changes saved from another workstation meanwhile
    // appear.
    LoadPrintSetting();
}

void TfrmPrintSetting::LoadPrintSetting()
{
    const std::optional<PrintSettingValues> values = MyHelper::LoadPrintSetting();
    // Without a row the fields keep whatever they show, whether defaults or earlier values.
    if (!values)
        return;
    // m_logoPath is set before the preview, so a later cancelled choice falls back to this loaded
    // path.
    m_logoPath = values->logo;
    showLogo(m_logoPath);
    m_edtLogo->setText(values->logo);
    m_edtRecepitTitle->setText(values->receiptTitle);
    m_edtRightRemark->setText(values->rightRemark);
    m_mmBottomRemark->setPlainText(toMemo(values->bottomRemark));
    // The stored form's int value is matched against the item data set in the constructor.
    m_cbAmountWords->setCurrentIndex(m_cbAmountWords->findData(int(values->amountWords)));
}

void TfrmPrintSetting::showLogo(const QString &path)
{
    const MyHelper::LogoPreview preview = MyHelper::LoadLogoPreview(path, QSize(LogoWidth, LogoHeight));
    switch (preview.state) {
    case MyHelper::LogoPreview::State::Shown:
        m_imgLogo->setPixmap(QPixmap::fromImage(preview.image));
        break;
    case MyHelper::LogoPreview::State::Unreadable:
        // The old picture is cleared so that only the message shows in the frame.
        m_imgLogo->setPixmap(QPixmap());
        m_imgLogo->setText(QStringLiteral("无法显示该图片"));
        break;
    case MyHelper::LogoPreview::State::Missing:
        // No file there: the preview stays as it was.
        break;
    }
}

void TfrmPrintSetting::imgSelectLogoClick()
{
    // The filter offers jpg, png and bmp files, one type at a time.
    const QString chosen = AppContext::instance().presenter().chooseOpenFile(
        QStringLiteral("选择 Logo 图片"), QString(), QStringLiteral("jpg (*.jpg);;png (*.png);;bmp (*.bmp)"));
    // An empty result, as from a cancelled dialog, keeps the earlier path.
    if (!chosen.isEmpty())
        m_logoPath = chosen;
    // Runs even after a cancel whenever a path is kept. For example, a path typed into the edit
    // box and then a cancelled chooser puts the kept path back into the box and redraws its
    // preview.
    if (!m_logoPath.trimmed().isEmpty()) {
        m_edtLogo->setText(m_logoPath);
        showLogo(m_logoPath);
    }
}

void TfrmPrintSetting::btnSaveClick()
{
    // The fields fill the struct in its member order: logo, title, right remark, bottom remark,
    // form. The logo is taken from the edit box, so a path typed there is saved even though
    // m_logoPath does not hold it.
    const PrintSettingValues values{m_edtLogo->text(), m_edtRecepitTitle->text(), m_edtRightRemark->text(),
                                    fromMemo(m_mmBottomRemark->toPlainText()),
                                    static_cast<MyHelper::AmountWordsForm>(m_cbAmountWords->currentData().toInt())};
    const QString message =
        MyHelper::SavePrintSetting(values) ? QStringLiteral("提示: 保存成功！") : QStringLiteral("提示: 保存失败！");
    // The countdown runs on from where it is, as the window has always done.
    m_lblMsg->setMessageKeepingCountdown(message);
}

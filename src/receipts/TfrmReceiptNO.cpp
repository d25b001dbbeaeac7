/*
 * Builds the receipt-number settings window: a prefix checkbox and text, a read-only date prefix,
 * a digits-only start value, a live preview and a save button. Every input change runs
 * chkNOPreCustomClick, which copies the inputs into m_settings and refreshes the enabled states
 * and the preview. FormShow and PageShown reload m_settings from storage and write it back into
 * the inputs through showSettings. Saving stores m_settings and reports the outcome in the hint
 * label; on success it hands the newly composed number to the linked print window.
 */
#include "receipts/TfrmReceiptNO.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/ReceiptNumbers.h"
#include "receipts/TfrmPrint.h"
#include "storage/TextColumns.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"
#include "ui/LineEditKeyFilter.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Without links, a successful save updates no print window.
TfrmReceiptNO::TfrmReceiptNO(QWidget *parent) : TfrmReceiptNO(ReceiptWindowLinks{}, parent)
{
}

TfrmReceiptNO::TfrmReceiptNO(ReceiptWindowLinks links, QWidget *parent) : FormWindow(parent), m_links(std::move(links))
{
    setObjectName(QStringLiteral("TfrmReceiptNO"));
    setWindowTitle(QStringLiteral("设置收据编号"));
    setFixedSize(ClientWidth, ClientHeight);

    auto *group = named(new QGroupBox(this), "gbReceiptNO");
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(18, 16, 18, 12);

    auto *note = named(new QLabel(QStringLiteral("注意: 收据编号不允许出现重复！"), group), "lblNote");
    note->setStyleSheet(QStringLiteral("color: #c0392b;"));
    grid->addWidget(note, 0, 0, 1, 2);

    m_chkNOPreCustom = named(new QCheckBox(QStringLiteral("加自定义前缀:"), group), "chkNOPreCustom");
    m_edtNOPreCustom = named(new QLineEdit(group), "edtNOPreCustom");
    // Compile-time check that the maximal prefix and start-value lengths, plus the further 6 and 1
    // characters the sum adds, stay within the receipt-number column's width.
    static_assert(ReceiptNOSettings::MaxPreCustomLength + 6 + ReceiptNOSettings::MaxBeginNumLength + 1
                      <= TextColumns::ReceiptNO.width,
                  "the longest number fits the receipt-number column");
    m_edtNOPreCustom->setMaxLength(ReceiptNOSettings::MaxPreCustomLength);
    grid->addWidget(m_chkNOPreCustom, 1, 0);
    grid->addWidget(m_edtNOPreCustom, 1, 1);

    m_chkNOPreDate = named(new QCheckBox(QStringLiteral("加日期前缀:"), group), "chkNOPreDate");
    m_edtNOPreDate = named(new QLineEdit(group), "edtNOPreDate");
    // Read-only: the date prefix comes from the settings loaded for today, not from typing.
    m_edtNOPreDate->setReadOnly(true);
    grid->addWidget(m_chkNOPreDate, 2, 0);
    grid->addWidget(m_edtNOPreDate, 2, 1);

    grid->addWidget(named(new QLabel(QStringLiteral("自定义起始数:"), group), "lblBeginNum"), 3, 0);
    m_edtBeginNum = named(new QLineEdit(group), "edtBeginNum");
    // Only digits can be typed, and the length cap is the same one the static_assert counts.
    LineEditKeyFilter::attachDigits(m_edtBeginNum);
    m_edtBeginNum->setMaxLength(ReceiptNOSettings::MaxBeginNumLength);
    grid->addWidget(m_edtBeginNum, 3, 1);

    grid->addWidget(named(new QLabel(QStringLiteral("最终编号预览:"), group), "lblPreviewCaption"), 4, 0);
    m_lblPreview = named(new QLabel(group), "lblPreview");
    QFont bold = m_lblPreview->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_lblPreview->setFont(bold);
    m_lblPreview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_lblPreview, 4, 1);

    m_lblMsg = new HintLabel(group);
    // A refusal names its field and may take two lines.
    m_lblMsg->setWordWrap(true);
    grid->addWidget(m_lblMsg, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    m_btnSave = named(new QPushButton(QStringLiteral("保存"), this), "btnSave");
    m_btnSave->setMinimumSize(88, 30);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(group, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addStretch();
    layout->addLayout(buttons);

    // One guarded handler is shared by all five inputs, so every toggle or keystroke refreshes the
    // preview.
    const auto changed = ErrorBoundary::guarded([this] { chkNOPreCustomClick(); });
    connect(m_chkNOPreCustom, &QCheckBox::toggled, this, changed);
    connect(m_chkNOPreDate, &QCheckBox::toggled, this, changed);
    connect(m_edtNOPreCustom, &QLineEdit::textChanged, this, changed);
    connect(m_edtNOPreDate, &QLineEdit::textChanged, this, changed);
    connect(m_edtBeginNum, &QLineEdit::textChanged, this, changed);
    connect(m_btnSave, &QPushButton::clicked, this, m_writes.guarded([this] { btnSaveClick(); }));
}

void TfrmReceiptNO::FormShow()
{
    m_settings = ReceiptNOSettings::Load(AppContext::instance().clock().today());
    showSettings();
}

void TfrmReceiptNO::PageShown()
{
    const ReceiptNOSettings stored = ReceiptNOSettings::Load(AppContext::instance().clock().today());
    // Comparing only loaded and preDate keeps unsaved edits when nothing stored changed; a new day
    // changes preDate and forces a refill.
    if (stored.loaded != m_settings.loaded || stored.preDate != m_settings.preDate)
        FormShow();
}

void TfrmReceiptNO::showSettings()
{
    // setText and setChecked emit change signals. Without m_filling, each one would run readInputs
    // on half-filled fields and overwrite m_settings; for example, the prefix text would be read
    // while the checkboxes still held their old state. The handler runs once at the end instead.
    m_filling = true;
    m_edtNOPreDate->setText(m_settings.preDate);
    m_edtNOPreCustom->setText(m_settings.preCustom);
    m_chkNOPreCustom->setChecked(m_settings.preCustomChecked);
    m_chkNOPreDate->setChecked(m_settings.preDateChecked);
    m_edtBeginNum->setText(m_settings.beginNum);
    m_filling = false;
    chkNOPreCustomClick();
}

void TfrmReceiptNO::readInputs()
{
    m_settings.preCustomChecked = m_chkNOPreCustom->isChecked();
    m_settings.preCustom = m_edtNOPreCustom->text();
    m_settings.preDateChecked = m_chkNOPreDate->isChecked();
    m_settings.preDate = m_edtNOPreDate->text();
    m_settings.beginNum = m_edtBeginNum->text();
}

void TfrmReceiptNO::chkNOPreCustomClick()
{
    if (m_filling)
        return;
    // Every input is copied first, so the enabled states and preview reflect the state after this
    // change.
    readInputs();
    m_edtNOPreCustom->setEnabled(m_settings.preCustomEnabled());
    m_edtNOPreDate->setEnabled(m_settings.preDateEnabled());
    m_lblPreview->setText(m_settings.preview());
}

void TfrmReceiptNO::btnSaveClick()
{
    readInputs();
    const ReceiptNOSettings::SaveResult result = m_settings.save();
    // The hint is taken before FormShow, which replaces m_settings with freshly loaded values.
    const QString hint = m_settings.hint(result);
    if (result == ReceiptNOSettings::SaveResult::ChangedElsewhere)
        FormShow();
    if (result == ReceiptNOSettings::SaveResult::Saved) {
        // Only a successful save pushes the number composed from the new settings to a linked
        // print window.
        if (TfrmPrint *print = m_links.print())
            print->setReceiptNumber(MyHelper::ComposeReceiptNO());
    }
    m_lblMsg->setMessageKeepingCountdown(hint);
}

#pragma once

#include "receipts/ReceiptNOSettings.h"
#include "receipts/ReceiptWindowLinks.h"
#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QWidget>

class HintLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "设置收据编号": prefix, date prefix and start value of the workstation's
// receipt numbers, with a preview that follows every keystroke and click.
// Saving writes the settings and gives the receipt window the links reach
// the number they compose now.
class TfrmReceiptNO : public FormWindow
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 395;
    static constexpr int ClientHeight = 318;

    explicit TfrmReceiptNO(QWidget *parent = nullptr);
    explicit TfrmReceiptNO(ReceiptWindowLinks links, QWidget *parent = nullptr);

    const ReceiptNOSettings &settings() const { return m_settings; }

public Q_SLOTS:
    // Every showing reads the three keys again: the counter advances with
    // every stored receipt, so values kept from an earlier showing would set
    // it back when saved.
    void FormShow() override;
    // The page chosen again: the stored keys are read again, and the inputs
    // refilled only when they changed meanwhile (or the day did), so edits
    // made before a look at another tab stay.
    void PageShown() override;
    void btnSaveClick();
    // The one change handler of every input: enabled states and preview.
    void chkNOPreCustomClick();

protected:
private:
    void showSettings();
    void readInputs();

    ReceiptWindowLinks m_links;
    ReceiptNOSettings m_settings;
    bool m_filling = false;
    QCheckBox *m_chkNOPreCustom;
    QLineEdit *m_edtNOPreCustom;
    QCheckBox *m_chkNOPreDate;
    QLineEdit *m_edtNOPreDate;
    QLineEdit *m_edtBeginNum;
    QLabel *m_lblPreview;
    HintLabel *m_lblMsg;
    QPushButton *m_btnSave;
    WriteGuard m_writes; // "保存": one at a time
};

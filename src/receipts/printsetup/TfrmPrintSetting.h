#pragma once

#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

#include <QWidget>

class HintLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "打印设置": the logo, title, remarks and the form of the amount in words
// ("大写金额格式") every workstation prints with
// (the row with id 1 of tb_PrintSetting). Read again at every new showing;
// the outcome of saving goes to the hint label. The logo file is asked for
// through the application's presenter.
class TfrmPrintSetting : public FormWindow
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 520;
    static constexpr int ClientHeight = 465;
    // The logo preview: whatever the picture's own size, it is stretched to this.
    static constexpr int LogoWidth = 190;
    static constexpr int LogoHeight = 50;

    explicit TfrmPrintSetting(QWidget *parent = nullptr);

    // The logo path last read or chosen.
    const QString &keptLogoPath() const { return m_logoPath; }

public Q_SLOTS:
    void FormShow() override;
    void imgSelectLogoClick();
    void btnSaveClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadPrintSetting();
    void showLogo(const QString &path);

    QString m_logoPath;
    QLabel *m_imgLogo;
    QToolButton *m_imgSelectLogo;
    QLineEdit *m_edtLogo;
    QLineEdit *m_edtRecepitTitle;
    QLineEdit *m_edtRightRemark;
    QPlainTextEdit *m_mmBottomRemark;
    QComboBox *m_cbAmountWords;
    HintLabel *m_lblMsg;
    QPushButton *m_btnSave;
    WriteGuard m_writes; // "保存": one at a time
};

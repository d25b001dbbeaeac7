#pragma once

#include <QWidget>
#include <functional>

class ColorButton;
class DesignDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct ReportObject;

// The properties of the selected objects. It shows the first selected
// object; a change applies to every selected object (the place and size
// fields to the first only) as one undo step.
//
// Controls (objectName): edtName, spnX, spnY, spnWidth, spnHeight, edtText,
// btnField, cbFont, spnFontSize, chkBold, chkItalic, chkUnderline, btnColor,
// cbHAlign, cbVAlign, chkWordWrap, chkShrink, chkHideWhenEmpty, cbRotation, chkUpright,
// cbFormatKind, cbFormat, chkFrameLeft/Top/Right/Bottom, spnLineWidth,
// btnLineColor, cbLineStyle, chkFill, btnFillColor, btnLoadPicture,
// btnClearPicture, chkKeepAspect.
class ObjectPropertyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ObjectPropertyPanel(DesignDocument *document, QWidget *parent = nullptr);

public Q_SLOTS:
    void refresh();

private:
    // The groups top to bottom: place and name, text, line and fill, picture.
    void build();
    QGroupBox *buildPlaceGroup();
    QGroupBox *buildTextGroup();
    void addTextRows(QFormLayout *form);
    void addFontRows(QFormLayout *form);
    void addAlignmentRows(QFormLayout *form);
    void addFormatRows(QFormLayout *form);
    QGroupBox *buildLineGroup();
    QGroupBox *buildPictureGroup();
    void connectPlaceAndText();
    void connectFlags();
    void connectChoices();
    void connectLineAndPicture();
    void change(const QString &text, const std::function<void(ReportObject &)> &fn, const QString &mergeKey = {});
    void applyGeometry();
    void applyName();
    void loadPicture();
    void insertExpression(const QString &expression);

    DesignDocument *m_document;
    bool m_filling = false;

    QLabel *m_kind;
    QLineEdit *m_name;
    QDoubleSpinBox *m_x;
    QDoubleSpinBox *m_y;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;

    QGroupBox *m_textGroup;
    QPlainTextEdit *m_text;
    QToolButton *m_field;
    QComboBox *m_font;
    QDoubleSpinBox *m_fontSize;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    ColorButton *m_color;
    QComboBox *m_hAlign;
    QComboBox *m_vAlign;
    QCheckBox *m_wordWrap;
    QCheckBox *m_shrink;
    QCheckBox *m_hideWhenEmpty;
    QComboBox *m_rotation;
    QComboBox *m_printOn;
    QCheckBox *m_upright;
    QComboBox *m_formatKind;
    QComboBox *m_format;
    QCheckBox *m_frame[4];

    QGroupBox *m_lineGroup;
    QDoubleSpinBox *m_lineWidth;
    ColorButton *m_lineColor;
    QComboBox *m_lineStyle;
    QCheckBox *m_fill;
    ColorButton *m_fillColor;

    QGroupBox *m_pictureGroup;
    QPushButton *m_loadPicture;
    QPushButton *m_clearPicture;
    QCheckBox *m_keepAspect;
    QCheckBox *m_locked;
};

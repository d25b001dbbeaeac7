/*
 * Tool button that draws its colour as a small framed swatch icon and opens a colour dialog on
 * click. Only an accepted, valid and different choice updates the button and emits colorPicked.
 */
#include "report/designer/ColorButton.h"

#include "ui/DialogButtons.h"

#include <QPainter>
#include <QPixmap>

ColorButton::ColorButton(QWidget *parent) : QToolButton(parent)
{
    // Called once so the button shows the default black swatch from the start.
    setColor(m_color);
    connect(this, &QToolButton::clicked, this, &ColorButton::pick);
}

void ColorButton::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(28, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // Shrunk by one pixel so that the outline drawn with the same rectangle stays inside the 28 by
    // 14 pixmap.
    painter.fillRect(swatch.rect().adjusted(0, 0, -1, -1), color);
    painter.setPen(Qt::darkGray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    setToolTip(color.name(QColor::HexRgb));
}

std::unique_ptr<QColorDialog> ColorButton::createDialog(const QColor &color, QWidget *parent)
{
    auto dialog = std::make_unique<QColorDialog>(parent);
    dialog->setWindowTitle(QStringLiteral("选择颜色"));
    dialog->setCurrentColor(color);
    DialogButtons::NameAllIn(*dialog);
    return dialog;
}

void ColorButton::pick()
{
    const auto dialog = createDialog(m_color, this);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog->selectedColor();
    // Picking the colour already shown emits nothing, so no empty change reaches listeners.
    if (!chosen.isValid() || chosen == m_color)
        return;
    setColor(chosen);
    Q_EMIT colorPicked(chosen);
}

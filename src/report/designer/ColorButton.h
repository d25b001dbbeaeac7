#pragma once

#include <QColor>
#include <QColorDialog>
#include <QToolButton>

#include <memory>

// A button showing a colour; a click asks for another one.
class ColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour without emitting colorPicked.
    void setColor(const QColor &color);

    // The dialog a click opens, not yet shown; the caller owns it.
    static std::unique_ptr<QColorDialog> createDialog(const QColor &color, QWidget *parent = nullptr);

Q_SIGNALS:
    void colorPicked(const QColor &color);

private:
    void pick();

    QColor m_color = Qt::black;
};

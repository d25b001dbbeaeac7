#pragma once

#include <QColor>
#include <QToolButton>

// A button showing a colour; a click asks for another one.
class ColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour without emitting colorPicked.
    void setColor(const QColor &color);

Q_SIGNALS:
    void colorPicked(const QColor &color);

private:
    void pick();

    QColor m_color = Qt::black;
};

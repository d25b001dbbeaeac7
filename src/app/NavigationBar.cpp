/*
 * Stacks the groups' title buttons in a vertical layout inside a scroll area, with a stretch kept
 * as the last layout item so the titles stay packed at the top. Toggling a title calls
 * setGroupOpen. On a group's first opening it builds the frame through the group's factory, places
 * it under the title, threads its focusable controls into the Tab order right after the title and
 * emits frameCreated. Later calls only show or hide the frame.
 */
#include "app/NavigationBar.h"

#include <QToolButton>
#include <QVBoxLayout>

NavigationBar::NavigationBar(QWidget *parent) : QScrollArea(parent)
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("navigationContent"));
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    // This stretch stays the last layout item: titles are inserted before it at count() - 1.
    m_layout->addStretch(1);
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int NavigationBar::addGroup(const QString &caption, FrameFactory frameFactory)
{
    // The index equals the group's position in m_groups because groups are only ever appended; the
    // toggled lambda captures it.
    const int index = groupCount();
    auto *title = new QToolButton(widget());
    title->setObjectName(QStringLiteral("navigationGroup%1").arg(index));
    title->setText(caption);
    title->setCheckable(true);
    title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    title->setArrowType(Qt::RightArrow);
    title->setFixedHeight(TitleHeight);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(title, &QToolButton::toggled, this, [this, index](bool open) { setGroupOpen(index, open); });
    m_layout->insertWidget(m_layout->count() - 1, title);
    m_groups.append({title, nullptr, std::move(frameFactory)});
    return index;
}

QString NavigationBar::groupCaption(int index) const
{
    return m_groups.at(index).title->text();
}

QToolButton *NavigationBar::groupTitle(int index) const
{
    return m_groups.at(index).title;
}

bool NavigationBar::isGroupOpen(int index) const
{
    const Group &g = m_groups.at(index);
    // A group that was never opened has no frame and counts as closed.
    return g.frame && !g.frame->isHidden();
}

void NavigationBar::setGroupOpen(int index, bool open)
{
    Group &g = m_groups[index];
    if (open && !g.frame) {
        g.frame = g.factory(widget());
        // The frame goes right under its title.
        m_layout->insertWidget(m_layout->indexOf(g.title) + 1, g.frame);
        // Made after every title, its controls would come last for Tab:
        // they go right after their own title.
        QWidget *previous = g.title;
        // Controls are chained in the order findChildren returns them, and only those that accept
        // Tab focus.
        for (QWidget *w : g.frame->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus) {
                setTabOrder(previous, w);
                previous = w;
            }
        // Emitted only once per group, at its first opening, since the frame is kept afterwards.
        Q_EMIT frameCreated(index, g.frame);
    }
    if (g.frame)
        g.frame->setVisible(open);
    // Blocking the title's signals stops setChecked from emitting toggled, which would call
    // setGroupOpen again when the change comes from code.
    const QSignalBlocker block(g.title);
    g.title->setChecked(open);
    g.title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
}

QWidget *NavigationBar::groupFrame(int index) const
{
    return m_groups.at(index).frame;
}

#pragma once

#include <QScrollArea>
#include <functional>

class QToolButton;
class QVBoxLayout;

// A bar of collapsible groups stacked top to bottom. Every group starts
// closed; any number may be open at once, none included. A group's content
// frame is created the first time the group opens and kept from then on.
class NavigationBar : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 40;
    using FrameFactory = std::function<QWidget *(QWidget *parent)>;

    explicit NavigationBar(QWidget *parent = nullptr);

    // Appends a closed group; its index.
    int addGroup(const QString &caption, FrameFactory frameFactory);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    QString groupCaption(int index) const;
    QToolButton *groupTitle(int index) const;
    bool isGroupOpen(int index) const;
    void setGroupOpen(int index, bool open);
    // Null until the group was first opened.
    QWidget *groupFrame(int index) const;

Q_SIGNALS:
    void frameCreated(int index, QWidget *frame);

private:
    struct Group {
        QToolButton *title = nullptr;
        QWidget *frame = nullptr;
        FrameFactory factory;
    };
    QVBoxLayout *m_layout;
    QList<Group> m_groups;
};

#pragma once

#include <QComboBox>

// A combo box that announces its drop-down before the list opens, so the
// owner can refill the items first (the template list follows the folder).
class DropDownComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;

Q_SIGNALS:
    void dropDown();
};

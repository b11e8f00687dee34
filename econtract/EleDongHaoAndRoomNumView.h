#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;

// Field kind 17: two short values side by side (building and room number).
// content is {first_value, second_value}, exactly as typed.
class EleDongHaoAndRoomNumView : public QWidget
{
    Q_OBJECT
public:
    explicit EleDongHaoAndRoomNumView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    QLineEdit *firstInput() const { return firstLineEdit; }
    QLineEdit *secondInput() const { return secondLineEdit; }

signals:
    // Enter in the room box: the field is done, as in a one-line field.
    void enterClick();

private:
    QVariantMap item;
    QLabel *titleLabel = nullptr;
    QLineEdit *firstLineEdit = nullptr;
    QLineEdit *secondLineEdit = nullptr;
};

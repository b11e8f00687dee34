#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// One contact offered through the phone-call service: the button names the
// contact in hidden-number mode; a click asks the service for a protected
// number (call/getPhonex), then emits watchPhone() and shows that number.
// The contact's own phone is never shown.
class YingHaoListItemView : public QWidget
{
    Q_OBJECT
public:
    explicit YingHaoListItemView(QWidget *parent = nullptr);

    void setLinkPeople(int itemId, const QString &name, const QString &phone);
    QString shownNumber() const;

signals:
    void watchPhone();

private:
    void askNumber();

    int itemId = 0;
    QString name;
    QString phone;
    bool asking = false;
    QPushButton *numberButton = nullptr;
    QLabel *numberLabel = nullptr;
};

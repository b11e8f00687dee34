#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A new entry of the company's address book: a name and the address.
class AddAppointAddressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddAppointAddressWidget(QWidget *parent = nullptr);

    QLineEdit *nameLine() const { return nameLineEdit; }
    QLineEdit *addressLine() const { return addressLineEdit; }
    QToolButton *sureButton() const { return sureToolButton; }

signals:
    void addSuccess();

public slots:
    void addAddress();

private:
    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *addressLineEdit = nullptr;
    QToolButton *sureToolButton = nullptr;
    bool sending = false;
};

#pragma once

#include <QWidget>

class EleContractSetWidget;
class QPushButton;
class QStackedWidget;

// The settings window of the e-contract app: its entries on the left, the
// chosen entry's page on the right. The settings page is made on the first
// visit of its entry and kept.
class EleContractSetStackWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleContractSetStackWidget(QWidget *parent = nullptr);

    EleContractSetWidget *settingsPage() const { return setWidget; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void showSettings();

private:
    QStackedWidget *stack = nullptr;
    QPushButton *settingsEntry = nullptr;
    EleContractSetWidget *setWidget = nullptr;
};

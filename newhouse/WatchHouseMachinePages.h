#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class OmitLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ScrollListWidget;
class SortWidget;

// The viewing-kiosk app page ("看房机", app 7): a banner and three tiles that
// open the home-page pictures, the carousel pictures and the bound machines
// in pop-ups; the settings button opens the home-menu settings.
class WatchHouseMachineMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineMainWidget(QWidget *parent = nullptr);

public slots:
    void loadFunctions();
    void openFunction(int function);
    void openSetWidget();

private:
    QWidget *widget_functions = nullptr;
};

// One bound machine in the machine list: name, software title, device
// number and binding time.
class WatchHouseMachineBindListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineBindListItemView(QWidget *parent = nullptr);
    void setData(const QVariantMap &machine);

private:
    QList<OmitLabel *> m_labels;
};

// The machines bound to the account ("nhouse/mybindposts"), with the button
// that binds a new one.
class WatchHouseMachineBingListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineBingListWidget(QWidget *parent = nullptr);
    QList<QVariantMap> machines() const { return m_machines; }

public slots:
    void download_data();
    void dealDataList(QJsonValue result_value);
    void showListView();
    void addNewMachine();

private:
    QList<QVariantMap> m_machines;
    ScrollListWidget *customListWidget = nullptr;
};

// Binds a machine by its name, software title and device number.
class WatchHouseMachineAddBindWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineAddBindWidget(QWidget *parent = nullptr);

signals:
    void addSuccess();

public slots:
    void submitData();

private:
    bool m_sending = false;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_guanMing = nullptr;
    QLineEdit *lineEdit_num = nullptr;
};

// The home menu of the machines: which category icons show, in which
// order; ticked first when saved.
class WatchHouseMachineSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineSetWidget(QWidget *parent = nullptr);
    SortWidget *chooser() const { return widget_chooseAndSort_app; }

signals:
    void closeWidget();

public slots:
    void downloadData();
    void deal_data(QJsonValue value);
    void sureButtonClick();

private:
    bool m_saving = false;
    SortWidget *widget_chooseAndSort_app = nullptr;
};

// The kiosk settings dialog: the tab "基本设置" and its page.
class WatchHouseMachineSetStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachineSetStackWidget(QWidget *parent = nullptr);
    void switchPage(int index);
    WatchHouseMachineSetWidget *basicPage() const { return m_basic; }

signals:
    void closeWidget();

private:
    QPushButton *pushButton_1 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    WatchHouseMachineSetWidget *m_basic = nullptr;
};

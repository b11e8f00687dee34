#pragma once

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

class LeftNavAppListWidget;
class MessageWidget;
class QStackedWidget;
class QToolButton;

// Makes the page host the main window's workbench (setWorkbenchHooks).
void registerWorkbench();
// The map house search of the widget kit as the page of app 24.
void registerMapSearchApp();

// The workbench: the left column with the quick-app bar and the mobile
// download button, and the page stack in which every app page lives.
class FunctionHome : public QWidget
{
    Q_OBJECT

public:
    explicit FunctionHome(QWidget *parent = nullptr);
    ~FunctionHome() override;

    LeftNavAppListWidget *appBar() const { return widget_apps; }
    QStackedWidget *pageStack() const { return stackedWidget_content; }
    // The page of app once it was opened (the coming-soon page while its
    // family is not built), else null.
    QWidget *page(int app) const;
    bool isPlaceholder(int app) const { return placeholders.contains(app); }
    MessageWidget *messageWidget() const;

    // The root of the training site (setting "training_site_root").
    static QString trainingSiteRoot();
    // Where the icons of the built-in apps live (setting "app_icon_root",
    // by default the vendor's file server); ends with "/".
    static QString appIconRoot();
    // The built-in list the bar shows before the first download.
    static QList<QVariantMap> defaultAppList();
    // The "更多功能" entry that ends every list built from a reply.
    static QVariantMap moreAppItem(int sort);

public slots:
    void widgetDistribute(APPName app, int index, int secondIndex);
    void widgetDistribute(APPName app, int index);
    void widgetDistribute(APPName app);
    void widgetDistribute_id(int app, int index, int secondIndex);
    void widgetDistribute_id(int app, int index);
    void widgetDistribute_id(int app);

    void downloadLeftApp(bool onlyUpdata);
    void downloadLeftApp();
    void dealAppData(QJsonValue resultValue, bool onlyUpdata);

    void checkVersion();
    void mobileDownloadClick();

protected:
    // F6 (or Shift+F6) takes the keyboard from the open page to the app bar
    // and back, to where it was in the page: however many stops a page has,
    // the bar is one key away. A hot key set to it keeps it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    void keyboardBetweenBarAndPage();
    void openStackPage(int app, int index, int secondIndex);
    bool appCentreAllowed(int index);
    void openTrainingSite();
    void openBranding();
    void showNotSupported();

    QWidget *widget_cp = nullptr;
    LeftNavAppListWidget *widget_apps = nullptr;
    QToolButton *toolButton_phone = nullptr;
    QStackedWidget *stackedWidget_content = nullptr;
    QMap<int, QPointer<QWidget>> pages;
    QSet<int> placeholders;
    // Where the page had the keyboard when F6 took it to the bar.
    QPointer<QWidget> pageKeyboard;
};

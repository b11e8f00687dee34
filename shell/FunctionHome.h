#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class LeftNavAppListWidget;
class MessageWidget;
class QStackedWidget;
class QToolButton;

// The apps the page host can open. Values are stored and passed as plain
// ints; 16 and 20 have no enumerator and no page.
enum APPName {
    APP_BaoBei = 0,
    APP_PushHouse = 1,
    APP_Education = 2,
    APP_Ringlet = 3,
    APP_FinancialProduct = 4,
    APP_SoftWareTitle = 5,
    APP_MicroWebsite = 6,
    APP_WatchHouseMachine = 7,
    APP_NewHouse = 8,
    APP_HouseBook = 9,
    APP_HouseCircle = 10,
    APP_PersonalHomePage = 11,
    APP_ElectronicContract = 12,
    APP_CalculationTax = 13,
    APP_CalculationHouseLoan = 14,
    APP_ContractManager = 15,
    APP_CustomerBook = 17,
    APP_Message = 18,
    APP_ManagerMainPage = 19,
    APP_InviteUser = 21,
    APP_CloudCollect = 22,
    APP_CommunityFile = 23,
    APP_MapSearchHouse = 24,
    APP_CityHouse = 25,
    APP_APPCenter = 26
};

// Server app id -> APPName value; 27 (outside the enumeration) for an id no
// app has.
int serverIdToAppName(int id);
// APPName value -> server app id; -1 for apps without one (16, 18, 21) and
// for values outside the enumeration. 20 has no page but is server app 17.
int appNameToServerId(int app);

// A page of a later app family, registered by that family so the page host
// never includes it. applyIndex receives the values the index rule of the app
// hands on (only called when the rule applies).
struct AppPageFactory
{
    std::function<QWidget *(QWidget *host)> create;
    std::function<void(QWidget *page, int index, int secondIndex)> applyIndex;
};
// Registers (or, with an empty factory, removes) the page of app.
void registerAppPage(int app, const AppPageFactory &factory);
bool hasAppPage(int app);

// Registers the page host with the main window (setWorkbenchHooks) and the
// app pages that the widget kit already holds (registerMapSearchApp).
void registerWorkbench();
// The map house search as the page of app 24.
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
    void widgetDistribute_id(int app_id, int index, int secondIndex);
    void widgetDistribute_id(int app_id, int index);
    void widgetDistribute_id(int app_id);

    void downloadLeftApp(bool onlyUpdata);
    void downloadLeftApp();
    void dealAppData(QJsonValue resultValue, bool onlyUpdata);

    void checkVersion();
    void mobileDownloadClick();

private:
    void buildForm();
    void openStackPage(int app, int index, int secondIndex);
    // Until the house book's family registers its page, the page host loads
    // the listing store and the dictionaries when the house book is first
    // opened in a main window, as that page does.
    void syncHouseBookData();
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
};

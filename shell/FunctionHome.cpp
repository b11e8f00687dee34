#include "shell/FunctionHome.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "core/HotKeys.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "platform/MemoryRelief.h"
#include "shell/LeftNavAppListWidget.h"
#include "shell/MainWindow.h"
#include "shell/MessageWidget.h"
#include "widgets/kit/VendorSite.h"
#include "shell/VersionCheck.h"
#include "shell/Workbench.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/web/MapSearchHouseWidget.h"
#include "widgets/kit/MobileDownloadCodeWidget.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPalette>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Apps that live in the page stack.
const QSet<int> &stackApps()
{
    static const QSet<int> apps{0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 21, 22, 23, 24, 25, 26};
    return apps;
}

MainWindow *hostWindow(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<MainWindow *>(w))
            return window;
    }
    return nullptr;
}

} // namespace

void registerWorkbench()
{
    WorkbenchHooks hooks;
    hooks.create = [](MainWindow *window) -> QWidget * { return new FunctionHome(window); };
    hooks.distribute = [](QWidget *host, int app, int index, int secondIndex) {
        if (auto *home = qobject_cast<FunctionHome *>(host))
            home->widgetDistribute(APPName(app), index, secondIndex);
    };
    setWorkbenchHooks(hooks);
}

void registerMapSearchApp()
{
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new MapSearchHouseWidget(host); };
    registerAppPage(APP_MapSearchHouse, factory);
}

FunctionHome::FunctionHome(QWidget *parent)
    : QWidget(parent)
{
    buildForm();

    BaseMessage_SqlTable *table = new BaseMessage_SqlTable(this);
    QVariantMap row;
    QList<QVariantMap> apps = table->getLeftAppList(row);
    table->deleteLater();
    if (apps.isEmpty())
        apps = defaultAppList();
    if (!apps.isEmpty())
        widget_apps->setAppList(apps);

    downloadLeftApp(false);

    connect(toolButton_phone, &QToolButton::clicked, this, [this](bool) { mobileDownloadClick(); });
    connect(widget_apps, &LeftNavAppListWidget::selectTxt, this,
            [this](int app) { widgetDistribute_id(app); });
    connect(widget_apps, &LeftNavAppListWidget::updataList, this, [this]() { downloadLeftApp(true); });
}

FunctionHome::~FunctionHome() = default;

void FunctionHome::buildForm()
{
    setObjectName(QStringLiteral("FunctionHome"));
    resize(1065, 713);
    setWindowTitle(QStringLiteral("Form"));
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    widget_cp = new QWidget(this);
    widget_cp->setObjectName(QStringLiteral("widget_cp"));
    widget_cp->setFixedWidth(85);
    auto *verticalLayout_3 = new QVBoxLayout(widget_cp);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(5);
    verticalLayout_3->setContentsMargins(0, 5, 0, 15);
    widget_apps = new LeftNavAppListWidget(widget_cp);
    widget_apps->setObjectName(QStringLiteral("widget_apps"));
    verticalLayout_3->addWidget(widget_apps);
    auto *widget_5 = new QWidget(widget_cp);
    widget_5->setObjectName(QStringLiteral("widget_5"));
    widget_5->setMinimumSize(45, 45);
    widget_5->setMaximumHeight(50);
    auto *gridLayout = new QGridLayout(widget_5);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    toolButton_phone = new QToolButton(widget_5);
    toolButton_phone->setObjectName(QStringLiteral("toolButton_phone"));
    toolButton_phone->setCursor(Qt::PointingHandCursor);
    toolButton_phone->setLayoutDirection(Qt::LeftToRight);
    toolButton_phone->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    toolButton_phone->setIcon(QIcon(QStringLiteral(":/res/icon_tag_phone.png")));
    toolButton_phone->setIconSize(QSize(43, 43));
    toolButton_phone->setText(QStringLiteral("..."));
    gridLayout->addWidget(toolButton_phone, 0, 0);
    verticalLayout_3->addWidget(widget_5);
    horizontalLayout->addWidget(widget_cp);
    // The bar's list lies under style sheets, where palettes are not
    // inherited, so its grey is a style rule; the rule names a mark that
    // only the bar's own widgets carry, so the pop-ups they open (windows
    // of their own) keep their own colours.
    const char *mark = "leftBar";
    widget_cp->setStyleSheet(QStringLiteral("*[leftBar=\"true\"]{background-color:rgb(241,241,241);border:0px;}"));
    widget_cp->setProperty(mark, true);
    const QList<QWidget *> barWidgets = widget_cp->findChildren<QWidget *>();
    for (QWidget *widget : barWidgets)
        widget->setProperty(mark, true);

    auto *widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    // The host's colours are palettes, not style sheets: a bare style rule
    // here would reach every page and every pop-up a page opens (windows of
    // their own included), and one named by object name would reach any page
    // that happens to reuse the name. A palette stops at a window.
    auto fill = [](QWidget *widget, const QColor &colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    fill(widget_2, QColor(241, 241, 241));
    auto *verticalLayout_2 = new QVBoxLayout(widget_2);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    stackedWidget_content = new QStackedWidget(widget_2);
    stackedWidget_content->setObjectName(QStringLiteral("stackedWidget_content"));
    // The pages keep the host's white wherever they fill their background.
    fill(stackedWidget_content, Qt::white);
    verticalLayout_2->addWidget(stackedWidget_content);
    horizontalLayout->addWidget(widget_2);
}

QWidget *FunctionHome::page(int app) const
{
    return pages.value(app).data();
}

MessageWidget *FunctionHome::messageWidget() const
{
    return qobject_cast<MessageWidget *>(page(APP_Message));
}

QString FunctionHome::trainingSiteRoot()
{
    // Blanks alone are no root, as with the server's and the icons' roots.
    const QString stored = readConfig(QStringLiteral("training_site_root"));
    return stored.trimmed().isEmpty() ? QStringLiteral("https://edu.domora.cn/") : stored;
}

QString FunctionHome::appIconRoot()
{
    const QString stored = readConfig(QStringLiteral("app_icon_root"));
    const QUrl root = addressUnder(stored, QString());
    return root.isEmpty() ? QStringLiteral("https://file.domora.cn/appicon/") : root.toString();
}

QList<QVariantMap> FunctionHome::defaultAppList()
{
    struct Entry
    {
        int app;   // its code in the server's app list
        const char *name;
        int sort;
        const char *icon;
    };
    static const Entry entries[] = {
        {1, "房源本", 3, "housebook"}, {2, "客户本", 4, "customer"}, {18, "小区", 5, "community"},
        {16, "地图", 6, "map"},        {13, "合同", 7, "contract"},  {999, "更多功能", 5, "more"},
    };
    QList<QVariantMap> list;
    for (const Entry &e : entries) {
        list << QVariantMap{{QStringLiteral("id"), e.app},
                            {QStringLiteral("name"), QString::fromUtf8(e.name)},
                            {QStringLiteral("picture"), addressUnder(appIconRoot(), QLatin1String(e.icon) + QLatin1String(".png")).toString()},
                            {QStringLiteral("sort"), e.sort}};
    }
    return list;
}

QVariantMap FunctionHome::moreAppItem(int sort)
{
    return QVariantMap{{QStringLiteral("id"), 999},
                       {QStringLiteral("name"), QStringLiteral("更多功能")},
                       {QStringLiteral("picture"), addressUnder(appIconRoot(), QStringLiteral("more.png")).toString()},
                       {QStringLiteral("sort"), sort}};
}

void FunctionHome::widgetDistribute(APPName app, int index)
{
    widgetDistribute(app, index, 0);
}

void FunctionHome::widgetDistribute(APPName app)
{
    widgetDistribute(app, 0, 0);
}

void FunctionHome::widgetDistribute_id(int app, int index, int secondIndex)
{
    widgetDistribute(APPName(serverIdToAppName(app)), index, secondIndex);
}

void FunctionHome::widgetDistribute_id(int app, int index)
{
    widgetDistribute_id(app, index, 0);
}

void FunctionHome::widgetDistribute_id(int app)
{
    widgetDistribute_id(app, 0, 0);
}

void FunctionHome::widgetDistribute(APPName app, int index, int secondIndex)
{
    const int value = int(app);
    if (MainWindow *window = hostWindow(this))
        window->setHeaderIcons(value);
    widget_apps->setSelectedApp(appNameToServerId(value));

    if (value == APP_Education) {
        openTrainingSite();
    } else if (value == APP_SoftWareTitle) {
        openBranding();
    } else if (stackApps().contains(value)) {
        if (value == APP_APPCenter && !appCentreAllowed(index))
            return;
        openStackPage(value, index, secondIndex);
    } else {
        showNotSupported();
    }
    // The page just left and the one built keep only what they show.
    MemoryRelief::releaseSoon();
}

bool FunctionHome::appCentreAllowed(int index)
{
    auto *table = new UserMessage_DataSqlTable(this);
    const bool allowed = (index != 2 && index != 3) || table->mayBuyCompanyServices();
    table->deleteLater();
    if (!allowed)
        showTip(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
    return allowed;
}

void FunctionHome::openStackPage(int app, int index, int secondIndex)
{
    QPointer<QWidget> &slot = pages[app];
    const AppPageFactory factory = appPageFactory(app);
    const bool staleHolder = placeholders.contains(app) && factory.create;
    if (!slot || staleHolder) {
        if (staleHolder && slot) {
            stackedWidget_content->removeWidget(slot);
            slot->deleteLater();
        }
        placeholders.remove(app);
        if (app == APP_Message) {
            slot = new MessageWidget(this);
        } else if (factory.create) {
            slot = factory.create(this);
            if (app == APP_APPCenter && slot
                && slot->metaObject()->indexOfSignal("updataLeftApp()") >= 0)
                connect(slot, SIGNAL(updataLeftApp()), this, SLOT(downloadLeftApp()));
        }
        if (!slot) {
            // The app's family is not built yet: the coming-soon page.
            slot = new StayTunedWidget(this);
            placeholders.insert(app);
        }
    }
    QWidget *page = slot.data();
    if (stackedWidget_content->indexOf(page) < 0)
        stackedWidget_content->addWidget(page);

    if (app == APP_Message)
        static_cast<MessageWidget *>(page)->setCurrentPage(index, secondIndex);
    else if (!placeholders.contains(app))
        applyAppIndex(app, page, index, secondIndex);
    stackedWidget_content->setCurrentWidget(page);
}

void FunctionHome::openTrainingSite()
{
    auto *table = new UserMessage_DataSqlTable(this);
    const QString name = table->getUserMessage().userinfo.name;
    table->deleteLater();
    QUrl url = addressUnder(trainingSiteRoot(), QStringLiteral("Home/User/login"));
    if (url.isEmpty()) {
        showWarning(QStringLiteral("培训学院的地址设置有误，请检查设置“training_site_root”！"));
        return;
    }
    // The name travels as one encoded value, so "&" or "#" in it cannot add fields.
    url.setQuery(QStringLiteral("name=") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                 QUrl::StrictMode);
    openWebAddress(url);
}

void FunctionHome::openBranding()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(582, 667);
    popup->showWidget(QStringLiteral("软件冠名设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    const AppPageFactory factory = appPageFactory(APP_SoftWareTitle);
    QWidget *content = factory.create ? factory.create(this) : nullptr;
    if (!content)
        content = new StayTunedWidget(this);
    popup->insertContent(0, content);
    popup->show();
}

void FunctionHome::showNotSupported()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("检查版本"));
    connect(alert, &AlertWidget::sureClick, this, &FunctionHome::checkVersion);
    alert->showMessage(QStringLiteral("该功能此版本不支持，请检查当前版本是否是最新版本！"), 2, 1);
}

void FunctionHome::downloadLeftApp()
{
    downloadLeftApp(false);
}

void FunctionHome::downloadLeftApp(bool onlyUpdata)
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this, onlyUpdata](QJsonValue value) { dealAppData(value, onlyUpdata); });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_appnavigation, QByteArray());
}

void FunctionHome::dealAppData(QJsonValue resultValue, bool onlyUpdata)
{
    // A reply of another shape would leave the bar with 更多功能 alone and
    // overwrite the stored copy: both keep the apps they had.
    bool isList = false;
    const QJsonArray rows = jsonfields::list(resultValue, &isList);
    if (!isList || !replyshape::isRowList(rows, -1)) {
        tellWrongShapeOn(this, "appListNotice");
        return;
    }
    clearRequestFailureOn(this, "appListNotice");
    QList<QVariantMap> list = jsonfields::maps(QJsonValue(rows));
    list << moreAppItem(list.size());
    if (!onlyUpdata)
        widget_apps->setAppList(list);
    auto *table = new BaseMessage_SqlTable(this);
    table->updateValue(QStringLiteral("leftapp"), table->mapVectorToJson(list));
    table->deleteLater();
}

void FunctionHome::checkVersion()
{
    checkVersionExplicitly(this);
}

void FunctionHome::mobileDownloadClick()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(352, 372);
    popup->showWidget(QStringLiteral("手机版(扫码下载)"), nullptr, QColor(0, 0, 0, 50), 1, true);
    popup->insertContent(0, new MobileDownloadCodeWidget(this));
    popup->show();
}

void FunctionHome::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() != Qt::Key_F6 || (mods != Qt::NoModifier && mods != Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString pressed = mods == Qt::ShiftModifier ? QStringLiteral("Shift+F6") : QStringLiteral("F6");
    for (const QString &hotKey : hotKeyTexts()) {
        if (sameHotKey(hotKey, pressed)) {
            event->ignore();   // the main window's hot key
            return;
        }
    }
    event->accept();
    // A pop-up over the window has the keyboard until it closes.
    if (!event->isAutoRepeat() && !popupOver(window()))
        keyboardBetweenBarAndPage();
}

namespace {

// The first stop of Tab inside root, in the order of the focus chain.
QWidget *firstStopIn(QWidget *root)
{
    for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

void FunctionHome::keyboardBetweenBarAndPage()
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *page = stackedWidget_content->currentWidget();
    const bool inBar = focus && (focus == widget_apps || widget_apps->isAncestorOf(focus));
    if (!inBar) {
        pageKeyboard = focus && page && page->isAncestorOf(focus) ? focus : nullptr;
        // Come to as by Tab: the bar marks the app opened last.
        if (QWidget *stop = firstStopIn(widget_apps))
            stop->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!page)
        return;
    QWidget *back = pageKeyboard;
    if (!(back && back->isVisible() && back->isEnabled() && page->isAncestorOf(back)))
        back = firstStopIn(page);
    if (back)
        back->setFocus(Qt::TabFocusReason);
}

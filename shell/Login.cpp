#include "shell/Login.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "ui_Login.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "platform/MemoryRelief.h"
#include "shell/Enter.h"
#include "shell/LoginInput.h"
#include "shell/LoginLanding.h"
#include "shell/LoginLimitWidget.h"
#include "shell/MainWindow.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseWordIndex.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/controls/TranslateStackedWidget.h"

#include <QApplication>
#include <QFile>
#include <QFutureWatcher>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QJsonDocument>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

const QString landText = QStringLiteral("登  陆");
const QString cancelText = QStringLiteral("取  消");

enum StackPage { InputPage = 0, LandingPage = 1 };

// The failure code of an initialisation whose reply was a success (code 200)
// with data that is no user record.
const int wrongShapeCode = 200;

// Data sets downloaded before the main window opens: the app list, the rights.
const QList<int> initialDownloads{10, 11};

// Tables of the company's previous listing store, dropped when the user's
// company changed.
const QStringList companyStoreTables{QStringLiteral("house"), QStringLiteral("community")};
const QStringList companyUserTables{QStringLiteral("basemessage_16"), QStringLiteral("housebookset_7"),
                                    QStringLiteral("backpost_1")};

// The user record of account/initialize: an object with at least one key,
// whose ids are numbers (or their text) and whose parts are records (or
// their JSON text), as the shared readers read them. A missing key reads as
// 0, false or empty; anything else is no record.
bool isUserRecord(const QJsonValue &value)
{
    return replyshape::isRecord(value, {QStringLiteral("cityid"), QStringLiteral("companyid")})
           && !jsonfields::record(value).isEmpty()
           && replyshape::hasParts(value, {}, 0, {QStringLiteral("userinfo"), QStringLiteral("enterprise")});
}

// Tips of a sign-in that the local databases cannot take: another program
// holds a file locked (after the busy wait), or it cannot be read or written.
const QString databaseUnusableTip = QStringLiteral("本地数据库无法打开，请关闭占用它的程序后重试！");
const QString recordNotStoredTip = QStringLiteral("本地数据库无法写入，请关闭占用它的程序后重试！");

} // namespace

Login::Login(QWidget *parent, int mode)
    : QWidget(parent)
    , ui(new Ui::Login)
{
    ui->setupUi(this);
    ui->label_tip->setTextFormat(Qt::PlainText);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *sql = new BaseSqlObject(this);
    setWindowTitle(sql->getCompanyName(false));
    setWindowIcon(QIcon(sql->getCompanyLogo()));
    ui->label_5->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(sql->getCompanywhite_log()));
    showBrandingPicture();
    ui->versionLabel->setText(Enter::versionTitle(sql->getCompanyName(false)));
    sql->deleteLater();

    downloadActivetyPhoto();

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    ui->widget->setGraphicsEffect(shadow);

    m_loginInput = new LoginInput(this);
    m_loginLanding = new LoginLanding(this);
    connect(m_loginInput, &LoginInput::showTip, this, &Login::showTip);
    connect(m_loginInput, &LoginInput::landOn, this, [this, mode] {
        // Signing in by itself is for the program start only.
        if (mode == 0)
            loginButtonClick();
    });
    connect(m_loginInput, &LoginInput::rotateWindow, this, &Login::rotateWindow);
    connect(m_loginInput, &LoginInput::returnLandOn, this, &Login::loginButtonClick);
    ui->stackedWidget->addWidget(m_loginInput);
    ui->stackedWidget->addWidget(m_loginLanding);
    ui->stackedWidget->setCurrentIndex(InputPage);
    // The stack ignores a slide asked for during another one; the page the
    // sign-in wants is reached once the running slide has ended.
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &Login::slideToWantedPage);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &Login::offerPasswordOnInputPage);

    showTip(QString());
    connect(ui->pushButton_land, &QPushButton::clicked, this, &Login::loginButtonClick);
    // 登陆 is reached by Tab after the input's links and pressed by Space or
    // Return; Return on 自动登录 signs in too.
    ui->pushButton_land->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(m_loginInput->lastInTabChain(), ui->pushButton_land);
    pressOnReturnIn(ui->pushButton_land, ui->pushButton_land);
    pressOnReturnIn(m_loginInput->rememberBox(), ui->pushButton_land);
    // Now that 登陆 takes the keyboard, it would be the window's first stop,
    // made before the input: the window opens in the phone instead.
    m_loginInput->firstInTabChain()->setFocus(Qt::OtherFocusReason);
}

Login::~Login()
{
    delete ui;
}

QString Login::phone() const
{
    return m_loginInput->phone();
}

void Login::hideAccountList()
{
    m_loginInput->hideAccountList();
}

QString Login::tipText() const
{
    return ui->widget_tip->isHidden() ? QString() : ui->label_tip->text();
}

void Login::showBrandingPicture()
{
    BaseSqlObject sql;
    ui->widget_logo->setPhotoUrl(sql.getCompanyBig_logo(), false, 0, QString());
}

void Login::on_tb_close_released()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Login::on_tb_min_released()
{
    emit minWindow();
}

void Login::showTip(QString msg)
{
    if (msg.isEmpty()) {
        ui->widget_tip->hide();
        return;
    }
    ui->label_tip->setText(msg);
    ui->widget_tip->show();
}

void Login::showPage(int page)
{
    m_wantedPage = page;
    slideToWantedPage();
}

void Login::slideToWantedPage()
{
    TranslateStackedWidget *stack = ui->stackedWidget;
    if (stack->isAnimating() || stack->currentIndex() == m_wantedPage)
        return;
    if (m_wantedPage == LandingPage)
        stack->next();
    else
        stack->forward();
}

void Login::downloadActivetyPhoto()
{
    auto *request = new NetRequestObjecet(this);
    request->setUserData(this);
    request->disableAlerts();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &data) {
        QString address;
        if (!jsonfields::readText(data, &address))
            return;
        writeConfig(QStringLiteral("activity_logo"), address);
        if (address.isEmpty())
            return;
        auto *picture = new ImageShowLabel(this);
        picture->hide();
        connect(picture, &ImageShowLabel::downloadPicSuccess, this, &Login::showBrandingPicture);
        connect(picture, &ImageShowLabel::downloadPicFinish, picture, &QObject::deleteLater);
        picture->downloadPic(address);
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::publics_indexpage, QByteArray(), false, 0);
}

void Login::loginButtonClick()
{
    const QString text = ui->pushButton_land->text();
    if (text == cancelText) {
        showTip(QString());
        cancelled = true;
        m_passwordAgain = false;
        showPage(InputPage);
        ui->pushButton_land->setText(landText);
        return;
    }
    if (text != landText)
        return;

    cancelled = false;
    const QByteArray body = m_loginInput->loginBody();
    if (body.isEmpty())
        return;
    // Replies of an attempt that a newer one replaced are dropped.
    const int attempt = ++m_attempt;

    showPage(LandingPage);
    ui->pushButton_land->setText(cancelText);
    userKey = m_loginInput->phone();
    m_loginLanding->showUserHead();
    m_loginInput->hideAccountList();
    showTip(QStringLiteral("正在登陆中，请稍后..."));

    auto *request = new HttpRequestObject(this);
    request->setKeepBusyIndicator(true);
    connect(request, &HttpRequestObject::loadSuccess, this, [this, attempt] {
        if (attempt == m_attempt)
            signInSucceeded();
    });
    connect(request, &HttpRequestObject::loadFail, this, [this, request, attempt](const QString &msg) {
        if (attempt != m_attempt)
            return;
        // A reply without a message (a proxy's or portal's page instead of
        // the server's answer) must not end the attempt in silence.
        httpOver(msg.isEmpty() ? QStringLiteral("网络连接错误(%1)").arg(request->httpStatus()) : msg);
    });
    connect(request, &HttpRequestObject::loginLimit, this, [this, attempt](const QString &msg) {
        if (attempt != m_attempt)
            return;
        httpOver(QStringLiteral("登录受限！"));
        auto *limit = new LoginLimitWidget;
        limit->setAttribute(Qt::WA_DeleteOnClose);
        limit->setContent(msg);
        connect(limit, &LoginLimitWidget::quitSuccess, this,
                [this] { showTip(QStringLiteral("退出公司成功，请重新登录！")); });
        // Over the start window it answers, not wherever the window
        // manager puts a new window.
        limit->adjustSize();
        QRect frame(QPoint(), limit->size());
        frame.moveCenter(window()->frameGeometry().center());
        limit->move(frame.topLeft());
        limit->show();
    });
    request->post(api::userinfo_signin, body);
}

void Login::signInSucceeded()
{
    if (cancelled) {
        cancelled = false;
        return;
    }
    // Only a number the server let in heads the remembered list: a refused
    // or mistyped one would be offered first at the next start.
    m_loginInput->saveAccount();
    m_loginInput->rememberPassword();
    showTip(QStringLiteral("正在校验用户信息中，请稍后..."));

    const int attempt = m_attempt;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, attempt](const QJsonValue &data) {
        if (attempt == m_attempt)
            deal_UserInitMessage(data);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, attempt](int code) {
        if (attempt == m_attempt)
            httpOver(QStringLiteral("初始化失败!_%1").arg(code));
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::account_initialize, QByteArray(), true, 0);
}

void Login::httpOver(QString msg)
{
    showTip(msg);
    cancelled = false;
    // The keyboard left the input with its page; 登陆, which kept it, would
    // send the refused password again on the next Return.
    m_passwordAgain = true;
    showPage(InputPage);
    ui->pushButton_land->setText(landText);
    offerPasswordOnInputPage();
}

void Login::offerPasswordOnInputPage()
{
    if (!m_passwordAgain || ui->stackedWidget->isAnimating() || ui->stackedWidget->currentIndex() != InputPage)
        return;
    m_passwordAgain = false;
    m_loginInput->offerPasswordAgain();
}

void Login::deal_UserInitMessage(QJsonValue result_value)
{
    if (cancelled) {
        cancelled = false;
        return;
    }
    if (m_mainWindowOpened)
        return;
    // A reply of another shape fails the attempt and leaves every stored
    // value as it was.
    if (!isUserRecord(result_value)) {
        httpOver(QStringLiteral("初始化失败!_%1").arg(wrongShapeCode));
        return;
    }

    const QJsonObject record = jsonfields::record(result_value);
    // A code of the program's city list.
    const int cityCode = jsonfields::number(record.value(QStringLiteral("cityid")));
    // The company names the local database, read whole: one past an int read
    // as 0 would share the file of the users of no company. Those (an agent a
    // company has invited signs in to answer it) are named 0 by the server and
    // keep the store of "0"; anything else that is no record id is a reply of
    // another shape.
    RecordId company;
    const QJsonValue companyValue = record.value(QStringLiteral("companyid"));
    const bool ofNoCompany = companyValue == QJsonValue(0) || companyValue == QJsonValue(QStringLiteral("0"));
    if (!ofNoCompany && !RecordId::read(companyValue, &company)) {
        httpOver(QStringLiteral("初始化失败!_%1").arg(wrongShapeCode));
        return;
    }

    // Both local databases are opened, and the user record stored, before
    // anything else of the reply is kept: a main window on tables that cannot
    // be read or written would show nothing and lose what it is given. The
    // user's file is opened afresh: after logging in again the connection may
    // still name the previous user's file, or one that was held locked.
    const QString earlierCompanyIdText = companyIdText;
    companyIdText = ofNoCompany ? QStringLiteral("0") : company.toString();
    auto fail = [this, &earlierCompanyIdText](const QString &tip) {
        companyIdText = earlierCompanyIdText;
        httpOver(tip);
    };
    BaseSqlObject sql;
    if (!sql.createDB(UserDB) || !sql.createDB(CompanyDB)) {
        fail(databaseUnusableTip);
        return;
    }
    RecordId previousCompany;
    {
        UserMessage_DataSqlTable user;
        const UserMessage_DataSqlTable::UserMessageRow row = user.readUserMessage();
        previousCompany = row.data.companyid;
        const bool stored = (!row.phone.isEmpty() || user.insertUserRow(userKey))
                            && user.updateValue(QStringLiteral("init"), user.mapToJson(record.toVariantMap()));
        if (!stored) {
            fail(recordNotStoredTip);
            return;
        }
    }

    // The same reading of the flag as the stored user record's.
    isManager = UserMessage_DataSqlTable::parseUserMessage(
                    QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)))
                    .userinfo.ismanager;
    writeConfig(QStringLiteral("last_login_phone"), userKey);
    writeConfig(QStringLiteral("last_login_cityid"), QString::number(cityCode));
    writeConfig(QStringLiteral("last_login_companyid"), companyIdText);

    checkCompanyDatabase(company, previousCompany);
    storeBranding(jsonfields::record(record.value(QStringLiteral("enterprise"))));

    showTip(QStringLiteral("正在获取用户应用信息中，请稍后..."));
    const int attempt = m_attempt;
    // A store written before the word index gets it first, on a worker
    // thread, behind the same indicator and tip as the first
    // synchronisation: at a million listings it takes a while, and the
    // downloads would wait for its transaction anyway.
    if (HouseWordIndex::needsBuild(BaseSqlObject::database(CompanyDB))) {
        auto *building = new QFutureWatcher<bool>(this);
        connect(building, &QFutureWatcher<bool>::finished, this, [this, building, attempt] {
            building->deleteLater();
            if (attempt == m_attempt)
                startDownloads();
        });
        building->setFuture(HouseWordIndex::buildInBackground(BaseSqlObject().getDBAddress(CompanyDB)));
        return;
    }
    startDownloads();
}

void Login::startDownloads()
{
    const int attempt = m_attempt;
    auto *loader = new BaseSqlObject(this);
    connect(loader, &BaseSqlObject::allLoadFinish, this, [this, loader, attempt] {
        loader->deleteLater();
        // The first downloads leave their worker pools full of freed pages.
        MemoryRelief::releaseSoon();
        if (attempt == m_attempt)
            downloadsFinished();
    });
    loader->updataSqlData(initialDownloads);
}

void Login::checkCompanyDatabase(RecordId company, RecordId previousCompany)
{
    CompanySQLConfig_DataSqltable config;
    if (config.getCompanyId() == company) {
        if (config.getVersion() == programVersion)
            return;
        showTip(QStringLiteral("数据库校验中，请稍等..."));
        config.updateTableColumns();
        config.setValue(QStringLiteral("version"), programVersion);
        config.setValue(QStringLiteral("building"), 0);
        return;
    }

    // A new database, or one of another company.
    deleteBeforeCompanyDB(previousCompany);
    config.setValue(QStringLiteral("companyid"), company.value());
    for (const QString &table : companyStoreTables) {
        if (config.isHaveTable(table, CompanyDB))
            config.deleteTable(table, CompanyDB, true);
    }
    for (const QString &table : companyUserTables) {
        if (config.isHaveTable(table, UserDB))
            config.deleteTable(table, UserDB, true);
    }
}

void Login::storeBranding(const QJsonObject &enterprise)
{
    const QStringList keys{QStringLiteral("ico_logo"), QStringLiteral("big_logo"), QStringLiteral("white_logo"),
                           QStringLiteral("logo"), QStringLiteral("company_name")};
    if (!jsonfields::flag(enterprise.value(QStringLiteral("en")))) {
        for (const QString &key : keys)
            writeConfig(key, QString());
        return;
    }

    const QString startPage = jsonfields::text(enterprise.value(QStringLiteral("startpage")));
    const QString logo = jsonfields::text(enterprise.value(QStringLiteral("logo1")));
    const QString whiteLogo = jsonfields::text(enterprise.value(QStringLiteral("logo2")));
    const QString icon = jsonfields::text(enterprise.value(QStringLiteral("icophoto")));
    const QString name = jsonfields::text(enterprise.value(QStringLiteral("name")));

    // Not awaited: the windows show the pictures from the cache once there.
    const QStringList pictures{icon, logo, whiteLogo, startPage};
    for (int i = 0; i < pictures.size(); ++i) {
        auto *picture = new ImageShowLabel;
        if (i == 0)
            picture->cachePath(2, true);   // the desktop icon lives beside the photos
        connect(picture, &ImageShowLabel::downloadPicFinish, picture, &QObject::deleteLater);
        picture->downloadPic(pictures.at(i));
    }

    const QStringList values{icon, startPage, whiteLogo, logo, name};
    for (int i = 0; i < keys.size(); ++i)
        writeConfig(keys.at(i), values.at(i));
}

void Login::downloadsFinished()
{
    if (cancelled) {
        cancelled = false;
        return;
    }
    if (m_mainWindowOpened)
        return;
    m_mainWindowOpened = true;
    hideBusyIndicator();
    auto *main = new MainWindow;
    MainWindow::setInstance(main);
    main->resize(1024, 686);
    main->show_max();
    emit closeLogin();
}

void Login::deleteSomeDeprecatedTable()
{
}

QString Login::companyDatabasePath(RecordId company)
{
    // The storage layer names company databases after the process-wide
    // company id; borrowing it keeps one naming rule.
    const QString current = companyIdText;
    companyIdText = company.toString();
    const QString path = BaseSqlObject().getDBAddress(CompanyDB);
    companyIdText = current;
    return path;
}

void Login::deleteBeforeCompanyDB(RecordId company)
{
    if (!company.isValid())
        return;
    const QString path = companyDatabasePath(company);
    if (path.isEmpty() || !QFile::exists(path))
        return;
    const QSqlDatabase open = BaseSqlObject::database(CompanyDB);
    if (open.isValid() && open.isOpen() && open.databaseName() == path)
        return;
    QFile::remove(path);
    // The write-ahead log of that database goes with it.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

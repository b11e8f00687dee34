#include "estate/CommunityMessageDetailStackWidget.h"

#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/EstateArchiveLeastPage.h"

#include "apphost/EstateFormOpeners.h"
#include "apphost/AppFlags.h"
#include "core/FileNames.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

const char kGreyTab[] = "color: rgb(140, 140, 140);border: 3px solid rgb(245, 245, 245);border-left: 0px;border-top: "
                        "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kBlueTab[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: "
                        "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

// The file name an address suggests: its last path segment.
QString suggestedName(const QString &address)
{
    const QString path = QUrl(address).path();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

CommunityPhotoStackWidget::CommunityPhotoStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommunityPhotoStackWidget"));
    resize(850, 565);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}"
                                         "QWidget{color: rgb(60, 60, 60);font: 14px \"微软雅黑\";}"));
    outer->addWidget(widget);
    auto *layout = new QVBoxLayout(widget);
    layout->setSpacing(2);
    layout->setContentsMargins(30, 10, 30, 10);
    auto *widget_2 = new QWidget(widget);
    widget_2->setFixedHeight(45);
    widget_2->setStyleSheet(QStringLiteral(
        "QRadioButton {\n  spacing: 1px;\npadding:0px 11px 0px 10px;\n}\nQRadioButton::indicator { \n  width: 1px;\n  "
        "height: 1px;\n}\nQRadioButton:unchecked:hover {\n  background-color: rgb(12, 147, 240);\n  color: rgb(255, "
        "255, 255);\n  font-weight:bold;\n}\nQRadioButton:checked {\n  background-color: rgb(12, 147, 240);\n  color: "
        "rgb(255, 255, 255);\n  font-weight:bold;\n}"));
    auto *bar = new QHBoxLayout(widget_2);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("相册类型："), widget_2);
    label->setStyleSheet(QStringLiteral("font: 15px \"微软雅黑\";\nfont-weight:bold;"));
    radioButton_houseType = new QRadioButton(QStringLiteral("户型图(0)"), widget_2);
    radioButton_houseType->setObjectName(QStringLiteral("radioButton_houseType"));
    radioButton_houseType->setMaximumHeight(30);
    radioButton_houseType->setMinimumHeight(28);
    radioButton_houseType->setCursor(Qt::PointingHandCursor);
    radioButton_houseType->setChecked(true);
    pushButton_download = new QPushButton(QStringLiteral("下载"), widget_2);
    pushButton_download->setObjectName(QStringLiteral("pushButton_download"));
    pushButton_upPhoto = new QPushButton(QStringLiteral("上传"), widget_2);
    pushButton_upPhoto->setObjectName(QStringLiteral("pushButton_upPhoto"));
    for (QPushButton *button : {pushButton_download, pushButton_upPhoto}) {
        button->setMinimumSize(55, 24);
        button->setMaximumWidth(55);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);\nborder:1px solid rgb(12, 145, 235);\n"
                                             "border-radius:3px;font: 13px \"微软雅黑\";"));
    }
    bar->addWidget(label);
    bar->addWidget(radioButton_houseType);
    bar->addStretch();
    bar->addWidget(pushButton_download);
    bar->addWidget(pushButton_upPhoto);
    layout->addWidget(widget_2);
    auto *line = new QFrame(widget);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);"));
    layout->addWidget(line);
    stackedWidget = new QStackedWidget(widget);
    layout->addWidget(stackedWidget, 1);

    childWidgetSwitch();
    connect(pushButton_upPhoto, &QPushButton::clicked, this, &CommunityPhotoStackWidget::upPhoto);
    connect(pushButton_download, &QPushButton::clicked, this, &CommunityPhotoStackWidget::downloadPicToLocal);
    if (isManager) {
        pushButton_upPhoto->show();
    } else {
        auto *user = new UserMessage_DataSqlTable(this);
        pushButton_upPhoto->setVisible(user->getUserMessage().userinfo.ismanager || user->getAuthSelected(19));
        user->deleteLater();
    }
}

void CommunityPhotoStackWidget::childWidgetSwitch()
{
    connect(radioButton_houseType, &QRadioButton::clicked, this, [this] { setCurrentPage(1); });
    setCurrentPage(1);
}

void CommunityPhotoStackWidget::setCurrentPage(int chooseIndex)
{
    currentPage = chooseIndex;
    if (chooseIndex != 1)
        return;
    if (!floorPlanList) {
        floorPlanList = new CommunityHuTypePhotoListWidget(this);
        connect(floorPlanList, &CommunityHuTypePhotoListWidget::backCount, this,
                [this](int count) { radioButton_houseType->setText(QStringLiteral("户型图(%1)").arg(count)); });
    }
    if (stackedWidget->indexOf(floorPlanList) < 0)
        stackedWidget->addWidget(floorPlanList);
    stackedWidget->setCurrentWidget(floorPlanList);
}

void CommunityPhotoStackWidget::setCommunityId(int id)
{
    estateId = id;
    if (floorPlanList)
        floorPlanList->setTypeAndLoad(id);
}

void CommunityPhotoStackWidget::upPhoto()
{
    if (currentPage == 1)
        addHuTypePhoto();
}

void CommunityPhotoStackWidget::addHuTypePhoto()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(712, 662);
    popup->showWidget(QStringLiteral("添加户型图"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *editor = new CommunityHuTypePhotoAddWidget(estateId, this);
    popup->insertContent(0, editor);
    popup->show();
    connect(editor, &CommunityHuTypePhotoAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加户型图成功！"));
        if (floorPlanList)
            floorPlanList->setTypeAndLoad(estateId);
    });
}

void CommunityPhotoStackWidget::downloadPicToLocal()
{
    const QStringList addresses = floorPlanList && currentPage == 1 ? floorPlanList->hdPhotoList() : QStringList();
    if (addresses.isEmpty()) {
        showWarning(QStringLiteral("没有图片资源以供下载！"));
        return;
    }
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    const QString start = desktops.isEmpty() ? QDir::homePath() : desktops.first();
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("存储位置"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    downloadInto(folder, addresses);
}

void CommunityPhotoStackWidget::downloadInto(const QString &folder, const QStringList &addresses)
{
    struct Tally
    {
        int arrived = 0;
        int ended = 0;
    };
    auto tally = std::make_shared<Tally>();
    const int total = addresses.size();
    QStringList reserved;
    for (const QString &address : addresses) {
        // A free name inside the chosen folder, also free of the names the
        // downloads before it in this batch take.
        QString target = freeFilePathInside(folder, suggestedName(address));
        for (int n = 2; reserved.contains(target); ++n) {
            const QString name = safeFileName(suggestedName(address));
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString stem = dot > 0 ? name.left(dot) : name;
            const QString suffix = dot > 0 ? name.mid(dot) : QString();
            target = freeFilePathInside(folder, QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        }
        reserved << target;
        auto *request = new NetRequestObjecet(this);
        request->disableAlerts();
        connect(request, &NetRequestObjecet::downloadFileSuccess, this, [tally] { ++tally->arrived; });
        connect(request, &NetRequestObjecet::loadFinish, this, [this, request, tally, total] {
            request->deleteLater();
            if (++tally->ended < total)
                return;
            emit downloadsEnded(tally->arrived, total);
            if (tally->arrived == total)
                showTip(QStringLiteral("已下载%1张图片。").arg(total));
            else
                showWarning(QStringLiteral("已下载%1张图片，%2张下载失败。").arg(tally->arrived).arg(total - tally->arrived));
        });
        QString url = address;
        QString name = target.mid(folder.size() + 1);
        request->downloadFile(folder, url, name);
    }
}

// --- The window ---

CommunityMessageDetailStackWidget::CommunityMessageDetailStackWidget(int id, QWidget *parent)
    : QWidget(parent)
    , estateId(id)
{
    setObjectName(QStringLiteral("CommunityMessageDetailStackWidget"));
    resize(800, 600);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{font: 14px \"微软雅黑\";\nbackground-color: rgb(255, 255, 255);}"));
    outer->addWidget(widget);
    auto *layout = new QVBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *navWidget = new QWidget(widget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background-color: rgb(245, 245, 245);\n"
                                            "border-bottom: 1px solid rgb(221,221,221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    nav->setSpacing(10);
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setMaximumWidth(45);
    widget_3->setMinimumWidth(45);
    pushButton_1 = new QPushButton(QStringLiteral("小区详情"), navWidget);
    pushButton_1->setObjectName(QStringLiteral("pushButton_1"));
    pushButton_2 = new QPushButton(QStringLiteral("小区相册"), navWidget);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    for (QPushButton *button : {pushButton_1, pushButton_2}) {
        button->setMinimumSize(80, 30);
        button->setMaximumWidth(120);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    auto *widget_2 = new QWidget(navWidget);
    widget_2->setMaximumWidth(45);
    widget_2->setMinimumWidth(45);
    auto *closeLayout = new QGridLayout(widget_2);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeBtn = new QPushButton(widget_2);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{\n  border:0px;\n  image:url(:/res/icon_close.png);\n}\n"
                                           "QPushButton:hover{\n\timage: url(:/res/icon_main_window_close_pressed.png);\n}"));
    closeLayout->addWidget(closeBtn);
    nav->addWidget(widget_3);
    nav->addStretch();
    nav->addWidget(pushButton_1);
    nav->addWidget(pushButton_2);
    nav->addStretch();
    nav->addWidget(widget_2);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget, 1);

    childWidgetSwitch();
    connect(closeBtn, &QPushButton::clicked, this, &CommunityMessageDetailStackWidget::closeWidget);
}

void CommunityMessageDetailStackWidget::childWidgetSwitch()
{
    connect(pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

QWidget *CommunityMessageDetailStackWidget::currentPageWidget() const
{
    return stackedWidget->currentWidget();
}

void CommunityMessageDetailStackWidget::setCurrentPage(int chooseIndex)
{
    pushButton_1->setStyleSheet(QLatin1String(kGreyTab));
    pushButton_2->setStyleSheet(QLatin1String(kGreyTab));
    if (chooseIndex == 1) {
        pushButton_1->setStyleSheet(QLatin1String(kBlueTab));
        if (!archivePage) {
            // The house book's estate page when it has installed one (it
            // hosts the merge dialog and the building map); else the least
            // page of our own.
            if (const EstateArchivePageFactory factory = estateArchivePageFactory()) {
                archivePage = factory(this, estateId);
            } else {
                auto *least = new EstateArchiveLeastPage(this);
                least->loadCommunity(estateId);
                archivePage = least;
            }
            if (archivePage)
                connect(archivePage, SIGNAL(deleteSuccess()), this, SIGNAL(deleteSuccess()));
        }
        if (archivePage) {
            if (stackedWidget->indexOf(archivePage) < 0)
                stackedWidget->addWidget(archivePage);
            stackedWidget->setCurrentWidget(archivePage);
        }
    } else if (chooseIndex == 2) {
        pushButton_2->setStyleSheet(QLatin1String(kBlueTab));
        if (!photoPage) {
            photoPage = new CommunityPhotoStackWidget(this);
            photoPage->setCommunityId(estateId);
        }
        if (stackedWidget->indexOf(photoPage) < 0)
            stackedWidget->addWidget(photoPage);
        stackedWidget->setCurrentWidget(photoPage);
    }
}

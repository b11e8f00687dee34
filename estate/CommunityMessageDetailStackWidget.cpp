/*
 * Builds the estate window with two tabs, the archive page and the photo page, plus the photo page
 * itself with its floor plan list. Pages are made the first time they are shown and then kept in a
 * stacked widget, so going back to a tab does not load it again. The estate id given to the window
 * is passed down to whichever page is made. On the photo page, uploading opens an editor popup and
 * reloads the list on success, while downloading collects the picture addresses and hands them to
 * the file export.
 */
#include "estate/CommunityMessageDetailStackWidget.h"

#include "ui_CommunityMessageDetailStackWidget.h"
#include "ui_CommunityPhotoStackWidget.h"

#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/EstateArchiveLeastPage.h"

#include "apphost/EstateOpeners.h"
#include "apphost/AppFlags.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/FileExport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>


namespace {

// The order inside the style matters: the border is first set on all four sides, then left, top
// and right go to 0, which leaves a 3-pixel underline. The two styles differ in colour alone.
const char kGreyTab[] = "color: rgb(140, 140, 140);border: 3px solid rgb(245, 245, 245);border-left: 0px;border-top: "
                        "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";
const char kBlueTab[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;border-top: "
                        "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";";

} // namespace

CommunityPhotoStackWidget::CommunityPhotoStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityPhotoStackWidget)
{
    ui->setupUi(this);
    childWidgetSwitch();
    connect(ui->pushButton_upPhoto, &QPushButton::clicked, this, &CommunityPhotoStackWidget::upPhoto);
    connect(ui->pushButton_download, &QPushButton::clicked, this, &CommunityPhotoStackWidget::downloadPicToLocal);
    if (isManager) {
        ui->pushButton_upPhoto->show();
    } else {
        // The user table is read only if isManager is not set. Otherwise the upload button shows
        // for managers and for holders of right 19.
        auto *user = new UserMessage_DataSqlTable(this);
        ui->pushButton_upPhoto->setVisible(user->getUserMessage().userinfo.ismanager || user->getAuthSelected(19));
        user->deleteLater();
    }
}

CommunityPhotoStackWidget::~CommunityPhotoStackWidget() = default;

void CommunityPhotoStackWidget::childWidgetSwitch()
{
    connect(ui->radioButton_houseType, &QRadioButton::clicked, this, [this] { setCurrentPage(1); });
    // clicked comes from the user and not from code, so the first page is chosen directly. This
    // also creates the floor plan list while the page is being constructed, before setCommunityId
    // is called.
    setCurrentPage(1);
}

void CommunityPhotoStackWidget::setCurrentPage(int chooseIndex)
{
    // Noted before the early return, because upPhoto and downloadPicToLocal look at it and do
    // nothing with photos on any page but 1.
    currentPage = chooseIndex;
    if (chooseIndex != 1)
        return;
    if (!floorPlanList) {
        floorPlanList = new CommunityHuTypePhotoListWidget(this);
        // The button text follows the list's own count: 12 plans give "户型图(12)". Connecting right
        // after creation, before any load, means the first count is not missed.
        connect(floorPlanList, &CommunityHuTypePhotoListWidget::backCount, this,
                [this](int count) { ui->radioButton_houseType->setText(QStringLiteral("户型图(%1)").arg(count)); });
    }
    if (ui->stackedWidget->indexOf(floorPlanList) < 0)
        ui->stackedWidget->addWidget(floorPlanList);
    ui->stackedWidget->setCurrentWidget(floorPlanList);
}

void CommunityPhotoStackWidget::setCommunityId(RecordId id)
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
    // The popup closes before the tip appears, and the list is loaded again from the server's data
    // so that the new plan shows up with the rest.
    connect(editor, &CommunityHuTypePhotoAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        showTip(QStringLiteral("添加户型图成功！"));
        if (floorPlanList)
            floorPlanList->setTypeAndLoad(estateId);
    });
}

void CommunityPhotoStackWidget::downloadPicToLocal()
{
    // A missing list, another page and an estate without pictures all end in an empty list and so
    // in the same warning, before any folder is asked for.
    const QStringList addresses = floorPlanList && currentPage == 1 ? floorPlanList->hdPhotoList() : QStringList();
    if (addresses.isEmpty()) {
        showWarning(QStringLiteral("没有图片资源以供下载！"));
        return;
    }
    const QString folder = FileExport::chooseFolder(this);
    // No folder means the choice was cancelled, so it ends without a message.
    if (folder.isEmpty())
        return;
    downloadInto(folder, addresses);
}

void CommunityPhotoStackWidget::downloadInto(const QString &folder, const QStringList &addresses)
{
    FileExport::startTelling(this, folder, addresses,
                            [this](int arrived, int total) { emit downloadsEnded(arrived, total); });
}

// --- The window ---

CommunityMessageDetailStackWidget::CommunityMessageDetailStackWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommunityMessageDetailStackWidget)
    , estateId(id)
{
    ui->setupUi(this);
    // This already creates the archive page for estateId, which is why the id is set in the
    // initialiser list and the form is set up first.
    childWidgetSwitch();
    connect(ui->closeBtn, &QPushButton::clicked, this, &CommunityMessageDetailStackWidget::closeWidget);
}

CommunityMessageDetailStackWidget::~CommunityMessageDetailStackWidget() = default;

void CommunityMessageDetailStackWidget::childWidgetSwitch()
{
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

QWidget *CommunityMessageDetailStackWidget::currentPageWidget() const
{
    return ui->stackedWidget->currentWidget();
}

void CommunityMessageDetailStackWidget::setCurrentPage(int chooseIndex)
{
    // Both tabs turn grey first and the chosen one then turns blue, so two are never blue at once.
    // An index other than 1 or 2 leaves both grey and the shown page unchanged.
    ui->pushButton_1->setStyleSheet(QLatin1String(kGreyTab));
    ui->pushButton_2->setStyleSheet(QLatin1String(kGreyTab));
    if (chooseIndex == 1) {
        ui->pushButton_1->setStyleSheet(QLatin1String(kBlueTab));
        if (!archivePage) {
            // The house book's estate page when it has installed one (it
            // hosts the merge dialog and the building map) and makes one for
            // this estate; else the least page of our own.
            const auto &factory = estateOpeners().archivePage;
            // Two cases lead to the least page: no factory is installed, or the factory returns
            // null for this estate.
            if (factory)
                archivePage = factory(this, estateId);
            if (!archivePage) {
                auto *least = new EstateArchiveLeastPage(this);
                least->loadCommunity(estateId);
                archivePage = least;
            }
            if (archivePage)
                connect(archivePage, SIGNAL(deleteSuccess()), this, SIGNAL(deleteSuccess()));
        }
        if (archivePage) {
            if (ui->stackedWidget->indexOf(archivePage) < 0)
                ui->stackedWidget->addWidget(archivePage);
            ui->stackedWidget->setCurrentWidget(archivePage);
        }
    } else if (chooseIndex == 2) {
        ui->pushButton_2->setStyleSheet(QLatin1String(kBlueTab));
        if (!photoPage) {
            photoPage = new CommunityPhotoStackWidget(this);
            // The page's constructor has already made its list, so handing over the id here starts
            // the loading straight away.
            photoPage->setCommunityId(estateId);
        }
        if (ui->stackedWidget->indexOf(photoPage) < 0)
            ui->stackedWidget->addWidget(photoPage);
        ui->stackedWidget->setCurrentWidget(photoPage);
    }
}

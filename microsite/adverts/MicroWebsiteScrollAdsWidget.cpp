/*
 * Shows the carousel adverts as rows and sends the changes made through them. Data runs in a loop:
 * downloadDataList() posts, deal_dataList() checks the reply and replaces adList, and
 * showListview() rebuilds the rows from it. A successful delete, move or save in the editor leads
 * back to downloadDataList(), so the order on screen is the one the server answered with. movedId
 * is carried across that loop, from the move to the rebuild that follows it.
 */
#include "microsite/adverts/MicroWebsiteScrollAdsWidget.h"

#include "ui_MicroWebsiteScrollAdsWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/adverts/MicroWebSiteScrollAddWidget.h"
#include "microsite/adverts/MicroWebSiteScrollAdsItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>

namespace {
constexpr int kAdvertsRight = 69;
}

MicroWebsiteScrollAdsWidget::MicroWebsiteScrollAdsWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebsiteScrollAdsWidget)
{
    ui->setupUi(this);
    ui->pushButton_add->setVisible(microsite::mayManage(kAdvertsRight));
    // One request object serves every reload, so its handlers are connected once, here, before the
    // first post at the end of the setup.
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &MicroWebsiteScrollAdsWidget::deal_dataList);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // busy is a QPointer: it reads null when no overlay was made or when it has already been
    // destroyed, and then there is nothing to stop.
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    downloadDataList();
    connect(ui->pushButton_add, &QPushButton::clicked, this, &MicroWebsiteScrollAdsWidget::addScrollPhoto);
}

// Defaulted here and not in the header, where the Ui class is only declared: unique_ptr needs the
// complete type to delete it.
MicroWebsiteScrollAdsWidget::~MicroWebsiteScrollAdsWidget() = default;

QList<QWidget *> MicroWebsiteScrollAdsWidget::rows() const
{
    return ui->customListWidget->items();
}

void MicroWebsiteScrollAdsWidget::downloadDataList()
{
    // A reload that starts while an overlay still exists keeps that one instead of laying a second
    // over it.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    request->post(api::mtore_lunboposts, QByteArray());
}

void MicroWebsiteScrollAdsWidget::deal_dataList(QJsonValue value)
{
    // A site that has no adverts yet is answered with nothing: an empty
    // list, under which the first may be added.
    // The list may also come as the text of a JSON list, as the program's
    // other lists do: it reads as the list.
    bool isList = replyshape::isNothing(value);
    // For an empty answer isList is already true and nothing is parsed. Otherwise
    // jsonfields::list() gets its address, and the test below reads what it left there before
    // looking at the rows.
    const QJsonArray adverts = isList ? QJsonArray() : jsonfields::list(value, &isList);
    if (!isList
        || !replyshape::isRowList(adverts, microsite::kMostRows,
                                  {QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("itemid")})) {
        // A refused reply returns before adList is touched, so the adverts and rows of the last
        // good reply stay.
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // The model is needed only for reading the reply: its list is copied out, and without
    // deleteLater() one model per reload would stay a child of this widget.
    auto *model = new MicroWebSite_ScrollAds_Model(adverts, this);
    adList = model->listData;
    model->deleteLater();
    showListview();
}

void MicroWebsiteScrollAdsWidget::showListview()
{
    const bool mayManage = microsite::mayManage(kAdvertsRight);
    ui->customListWidget->clearItems();
    for (int i = 0; i < adList.size(); ++i) {
        // The lambdas below capture the advert by value, so a click acts on the advert its row was
        // built from, whatever adList holds by then.
        const MicroWebSite_ScrollAds_Model::ListData advert = adList.at(i);
        auto *row = new MicroWebSiteScrollAdsItemView(this);
        row->setPhoto(advert.photo);
        row->setLinkText(MicroWebSite_ScrollAds_Model::linkText(advert));
        // An advert without a stored id could only be saved as a copy.
        if (!mayManage || !advert.id.isValid())
            row->hideOperateButtons();
        connect(row, &MicroWebSiteScrollAdsItemView::modifyClick, this, [this, advert] { modifyScrollPhoto(advert); });
        connect(row, &MicroWebSiteScrollAdsItemView::deleteClick, this, [this, advert] { deleteScrollPhoto(advert.id); });
        connect(row, &MicroWebSiteScrollAdsItemView::moveToUp, this, [this, advert] { moveUp(advert.id); });
        connect(row, &MicroWebSiteScrollAdsItemView::moveToDown, this, [this, advert] { moveDown(advert.id); });
        ui->customListWidget->addItem(i, row);
        // The list comes back after a move: the advert moved stays in view.
        if (movedId.isValid() && advert.id == movedId)
            ui->customListWidget->showMoved(row);
    }
    // Forgotten after one rebuild; otherwise each later reload would bring the same advert into
    // view again.
    movedId = RecordId();
}

void MicroWebsiteScrollAdsWidget::moveUp(RecordId id)
{
    move(id, 1);
}

void MicroWebsiteScrollAdsWidget::moveDown(RecordId id)
{
    move(id, 2);
}

// The direction travels as the form field "type", which here has nothing to do with an advert's
// link type: moving the advert with id 7 up sends id 7 and type 1, moving it down type 2.
void MicroWebsiteScrollAdsWidget::move(RecordId id, int direction)
{
    if (!id.isValid())
        return;
    const QByteArray body = FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), direction);
    // Noted while the keyboard is still on the button pressed.
    ui->customListWidget->noteMove();
    // Without a request nothing is moved, so movedId is noted only when post() returned one.
    if (auto *sent = FormSender(this).once().post(api::mtore_lunbopaixu, body)) {
        movedId = id;
        connect(sent, &NetRequestObjecet::loadSuccess, this, &MicroWebsiteScrollAdsWidget::downloadDataList);
    }
}

void MicroWebsiteScrollAdsWidget::deleteScrollPhoto(RecordId id)
{
    if (!id.isValid())
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // Only a confirmed question sends the delete. The id is captured by value, since a reload may
    // replace the row it came from while the question is open.
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this).once().post(api::mtore_lunbodelete, FormBody().add(QStringLiteral("id"), id)))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &MicroWebsiteScrollAdsWidget::downloadDataList);
    });
    alert->showMessage(QStringLiteral("您确定要删除该张首页轮播图片吗？"), 2, 1);
}

void MicroWebsiteScrollAdsWidget::addScrollPhoto()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(612, 512), QStringLiteral("添加轮播图片"));
    auto *editor = new MicroWebSiteScrollAddWidget(this);
    popup->insertContent(0, editor);
    popup->show();
    // One signal both closes the popup and reloads the list; a popup closed without a save causes
    // no reload.
    connect(editor, &MicroWebSiteScrollAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &MicroWebSiteScrollAddWidget::addSuccess, this, &MicroWebsiteScrollAdsWidget::downloadDataList);
}

void MicroWebsiteScrollAdsWidget::modifyScrollPhoto(MicroWebSite_ScrollAds_Model::ListData advert)
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(612, 512), QStringLiteral("修改轮播图片"));
    auto *editor = new MicroWebSiteScrollAddWidget(this);
    popup->insertContent(0, editor);
    popup->show();
    // This call is what sets a change apart from an addition; the popup and the connections are
    // otherwise the same.
    editor->setEditData(advert);
    connect(editor, &MicroWebSiteScrollAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &MicroWebSiteScrollAddWidget::addSuccess, this, &MicroWebsiteScrollAdsWidget::downloadDataList);
}

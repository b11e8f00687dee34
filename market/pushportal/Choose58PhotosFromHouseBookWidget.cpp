/*
 * Loads a listing's pictures, shows them as tiles and keeps track of which are ticked.
 * dealHousePhotosData() merges the reply with the earlier choice and the exclusions into
 * photoList, and loadPhoto() then rebuilds the tiles from it. photoList and the front of
 * photoViews run in parallel: the same index means the same photo, and toggle() relies on that to
 * change both. The sure button emits whatever getChooseList() makes of this state.
 */
#include "Choose58PhotosFromHouseBookWidget.h"
#include "ui_Choose58PhotosFromHouseBookWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "market/MarketTables.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/HouseBookPhotos_Model.h"
#include "widgets/media/HouseDescribePhotoViews.h"

Choose58PhotosFromHouseBookWidget::Choose58PhotosFromHouseBookWidget(RecordId listingId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Choose58PhotosFromHouseBookWidget)
    , houseId(listingId)
{
    ui->setupUi(this);
    // The request starts before the caller can pass anything in. setChooseData() therefore has to
    // be called before the reply is handled, because the exclusions are read only there.
    downloadHousePic();
    connect(ui->pushButton_sure, &QPushButton::clicked, this, [this] { emit backChoosePhotos(getChooseList()); });
}

Choose58PhotosFromHouseBookWidget::~Choose58PhotosFromHouseBookWidget() = default;

void Choose58PhotosFromHouseBookWidget::setChooseData(const QList<ChoosePhotoModel> &chosen, const QStringList &excluded)
{
    chooseList = chosen;
    excludeUrls = excluded;
}

void Choose58PhotosFromHouseBookWidget::downloadHousePic()
{
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(ui->rightWidget, true, QString());
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    // Each call makes its own request object, which is released once it has finished, whether it
    // succeeded or not.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &Choose58PhotosFromHouseBookWidget::dealHousePhotosData);
    request->download(api::fd_photonavigation, FormBody().add("itemid", houseId), false);
}

void Choose58PhotosFromHouseBookWidget::dealHousePhotosData(const QJsonValue &value)
{
    // A reply of the wrong shape keeps the tiles shown; every group and
    // photo a listing holds is offered. A listing without photos is answered
    // with nothing, or with no groups: no tiles.
    // The groups come as a list or as its JSON text: the photo model is
    // handed them as the list.
    QJsonObject record = jsonfields::record(value);
    const QJsonValue groups = record.value(QStringLiteral("data"));
    bool isList = false;
    const QJsonArray groupList = jsonfields::list(groups, &isList);
    // Three replies pass: nothing at all, a record without groups, and a record whose groups form
    // a proper row list of limited length.
    bool shaped = replyshape::isNothing(value)
                  || (replyshape::isRecord(value)
                      && (replyshape::isNothing(groups) || (isList && replyshape::isRowList(groupList, market::kMostParts))));
    // A group that is an object must carry a proper "content" list; entries that are not objects
    // do not spoil the reply.
    for (const QJsonValue &group : groupList)
        shaped = shaped && (!group.isObject() || replyshape::hasParts(group, {QStringLiteral("content")}, market::kMostParts));
    if (!shaped) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    if (isList)
        record.insert(QStringLiteral("data"), groupList);
    auto *model = new HouseBookPhotos_Model(record.isEmpty() ? value : QJsonValue(record), this);
    photoList.clear();
    for (const HouseBookPhotos_Model::Category &category : model->categories()) {
        for (const HouseBookPhotos_Model::Entry &entry : category.content) {
            if (entry.photo.isEmpty() || excludeUrls.contains(entry.photo))
                continue;
            // A photo chosen earlier comes back as the stored entry, with its tick, cover mark and
            // title. A new one starts unticked under the title from the reply.
            const int known = structIndexOf(entry.photo, chooseList);
            if (known >= 0)
                photoList << chooseList.at(known);
            else
                photoList << ChoosePhotoModel{false, false, entry.title, entry.photo};
        }
    }
    model->deleteLater();
    // From here on the ticks decide the result. An earlier choice that the listing no longer
    // contains was not added to photoList and so drops out.
    offerShown = true;
    loadPhoto();
}

int Choose58PhotosFromHouseBookWidget::structIndexOf(const QString &url, const QList<ChoosePhotoModel> &list)
{
    // Photos are matched by their exact url, and -1 means not found.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).url == url)
            return i;
    }
    return -1;
}

void Choose58PhotosFromHouseBookWidget::loadPhoto()
{
    for (QWidget *w : photoViews) {
        // deleteLater() acts only later, so the old tile is taken out of the grid now and does not
        // share a cell with its successor.
        ui->gridLayout_pic->removeWidget(w);
        w->deleteLater();
    }
    photoViews.clear();
    for (int i = 0; i < photoList.size(); ++i) {
        auto *view = new HouseDescribeChoosePhotoView(this);
        connect(view, &HouseDescribeChoosePhotoView::clickItem, this, [this, i] { toggle(i); });
        // Photo 5 goes to row 1, column 1.
        ui->gridLayout_pic->addWidget(view, i / 4, i % 4);
        view->setKeepsAspect(true);
        view->setPhotoUrl(photoList.at(i).url);
        view->setTitle(replyshape::shown(photoList.at(i).title));
        view->setChosen(photoList.at(i).isChoose);
        photoViews << view;
    }
    // Fewer than four photos keep their width and stay at the left.
    for (int column = photoList.size(); column < 4; ++column) {
        // Two photos get blanks in columns 2 and 3, no photos get four, and four or more get none.
        // Blanks join photoViews after the photos, which keeps the photo indexes valid and has the
        // next rebuild remove them too.
        auto *blank = new QWidget(this);
        ui->gridLayout_pic->addWidget(blank, 0, column);
        photoViews << blank;
    }
    // The photos come after 确定 was made: they stand before it.
    confirmLastInTabChain(this, ui->pushButton_sure);
}

void Choose58PhotosFromHouseBookWidget::toggle(int index)
{
    if (index < 0 || index >= photoList.size())
        return;
    // The tile and the record are flipped separately; they agree because loadPhoto() set the tile
    // from the record.
    if (auto *view = qobject_cast<HouseDescribeChoosePhotoView *>(photoViews.value(index)))
        view->setChosen(!view->isChosen());
    ChoosePhotoModel &photo = photoList[index];
    photo.isChoose = !photo.isChoose;
    // A cover has to be a chosen photo. Ticking it again does not bring the cover mark back.
    if (!photo.isChoose)
        photo.isCover = false;
}

QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> Choose58PhotosFromHouseBookWidget::getChooseList()
{
    // Confirmed before the offer came (or when it failed): the kind keeps
    // what it had instead of losing every photo.
    if (!offerShown)
        return chooseList;
    // The result follows the order of the listing, not the order of the clicks.
    QList<ChoosePhotoModel> chosen;
    for (const ChoosePhotoModel &photo : photoList) {
        if (photo.isChoose)
            chosen << photo;
    }
    return chosen;
}

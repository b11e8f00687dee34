/*
 * Shows a project's site plan with a mark for each building, and lets users replace the plan
 * picture, add, edit or delete marks and open a building's details. The page widget owns the
 * picture chain of compressing, uploading and posting, and hosts a plan view that downloads the
 * buildings and lays small mark widgets over the picture. Marks and house type tiles keep their
 * server row and hand it back through signals; the plan view reacts by opening a panel, an editor
 * or a popup. Changes are not patched in locally: after a successful save or delete the plan is
 * downloaded again and the marks are rebuilt.
 */
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "core/FieldRules.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "core/ReplyShape.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/NewHouseXiaoKongWidget.h"
#include "newhouse/sales/SalesKit.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/MyScrollArea.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/controls/StoredChoice.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/controls/KeptText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Limits passed to the two compressions that takePhoto starts. 409600 is 400 * 1024 and applies to
// the normal picture, 1572864 is 1536 * 1024 and applies to the HD one.
constexpr qint64 kPlanNormalLimit = 409600;
constexpr qint64 kPlanHdLimit = 1572864;
const char kMarkSection[] = "楼栋信息";


// Size for popups that should fill the screen. The available geometry leaves out areas such as the
// taskbar, and 1280 x 800 stands in when there is no primary screen, so callers get a usable size
// either way.
QSize screenArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1280, 800);
}

// The fixed width of 90 matches the name caption and the house type button in the mark editor, so
// the fields of all its rows start at the same x.
QLabel *markCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseProductBuildingMessageWidget::NewHouseProductBuildingMessageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductBuildingMessageWidget"));
    resize(828, 551);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("#widget{color:black;}*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(panel);
    header->setObjectName(QStringLiteral("widget_2"));
    header->setFixedHeight(45);
    auto *row = new QHBoxLayout(header);
    row->setSpacing(10);
    row->setContentsMargins(15, 0, 15, 0);
    label = new QLabel(QStringLiteral("楼栋信息："), header);
    label->setObjectName(QStringLiteral("label"));
    // Building states and names come from the server; PlainText stops the label from detecting
    // markup in them, as the default AutoText would.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    row->addStretch();
    const QString style = QStringLiteral("QPushButton{color:rgb(12,145,235);border:1px solid rgb(12,145,235);"
                                         "border-radius:3px;font-size:13px;padding:0 5px;background:white;}");
    auto *big = new QPushButton(QStringLiteral("大屏查看"), header);
    big->setObjectName(QStringLiteral("pushButton_big"));
    pushButton_upPhoto = new QPushButton(QStringLiteral("上传底图"), header);
    pushButton_upPhoto->setObjectName(QStringLiteral("pushButton_upPhoto"));
    for (QPushButton *button : {big, pushButton_upPhoto}) {
        button->setMinimumHeight(24);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(style);
        row->addWidget(button);
    }
    column->addWidget(header);
    widget_content = new NewHouseBuildMessageMarkShowWidget(panel);
    widget_content->setObjectName(QStringLiteral("widget_content"));
    widget_content->setBuildingWidget(this);
    column->addWidget(widget_content, 1);
    // The caption stands from the start; once the plan holds buildings it
    // says what they are.
    connect(widget_content, &NewHouseBuildMessageMarkShowWidget::rowsChanged, this, [this] {
        // The caption is rebuilt whole from the rows each time. With no rows buildingSummary
        // returns an empty string, and only the bare caption stays.
        label->setText(QStringLiteral("楼栋信息：") + buildingSummary(widget_content->rows()));
    });
    connect(pushButton_upPhoto, &QPushButton::clicked, this, &NewHouseProductBuildingMessageWidget::choosePhoto);
    connect(big, &QPushButton::clicked, this, &NewHouseProductBuildingMessageWidget::showBigWatch);
    // Right 60 in this section governs both replacing the picture here and placing new marks in
    // the plan view; editing and deleting marks ask for 61 instead.
    pushButton_upPhoto->setVisible(salesinfo::sectionRight(this, 60, QLatin1String(kMarkSection)));
}

// Builds the summary after the caption. Three buildings in state 在售 and one 售罄 give
// 共4栋（在售3栋，售罄1栋）. A state with no buildings is left out, and a building with some other state
// counts only in the total, so the figures in brackets may add up to less than it.
QString NewHouseProductBuildingMessageWidget::buildingSummary(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return QString();
    QStringList states;
    for (const char *state : {"在售", "待售", "售罄"}) {
        int count = 0;
        // The comparison yields a bool that is added as 0 or 1, so the loop counts the rows in
        // this state.
        for (const QVariantMap &row : rows)
            count += jsonfields::text(row.value(QStringLiteral("state"))) == QString::fromUtf8(state);
        if (count > 0)
            states << QStringLiteral("%1%2栋").arg(QString::fromUtf8(state)).arg(count);
    }
    const QString total = QStringLiteral("共%1栋").arg(rows.size());
    return states.isEmpty() ? total : QStringLiteral("%1（%2）").arg(total, states.join(QStringLiteral("，")));
}

// The compressions are tied to the page: they stop when it goes.
NewHouseProductBuildingMessageWidget::~NewHouseProductBuildingMessageWidget() = default;

// An invalid id is ignored, so the project shown before stays. Setting the same id again is not
// short-circuited: it downloads the plan anew, which submitImage relies on after posting a
// picture.
void NewHouseProductBuildingMessageWidget::setProductId(RecordId id)
{
    if (!id.isValid())
        return;
    m_id = id;
    widget_content->setProductId(id);
}

// Refuses a second picture while one is still being handled. takePhoto repeats the check because
// the file dialog runs its own event loop, during which the state can change.
void NewHouseProductBuildingMessageWidget::choosePhoto()
{
    if (m_busy)
        return;
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, QStringLiteral("选取楼栋信息底图"),
                                                      AppPaths::pickerStartDir(),
                                                      QStringLiteral("图片文件(*.jpg *.png)")));
    if (!file.isEmpty())
        takePhoto(file);
}

// Starts the chain that ends in submitImage: two compressions of the same file run side by side,
// their results are uploaded together, and the two resulting addresses are posted. One wait
// overlay covers the whole chain, so each way out of it has to stop that overlay.
void NewHouseProductBuildingMessageWidget::takePhoto(const QString &file)
{
    if (m_busy)
        return;
    m_busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Each pick gets its own number, which the handler captures. A result that belongs to an
    // earlier pick no longer matches m_pick and is dropped before it can touch the counter or the
    // addresses.
    const quint64 pick = ++m_pick;
    // Has to be set before the compressions start, since each result counts it down.
    m_pending = 2;
    m_normal.clear();
    m_hd.clear();
    // Shared by both compressions. A value of 1 files the address as the normal picture, anything
    // else as the HD one, so the order in which they finish does not matter.
    auto handler = [this, pick](const QString &address, const QVariant &value) {
        if (pick != m_pick)
            return;
        (value.toInt() == 1 ? m_normal : m_hd) = address;
        // Only the second result goes on: the first takes the counter from 2 to 1 and returns, the
        // second takes it to 0.
        if (--m_pending > 0)
            return;
        // An empty address means that compression gave no file. Both are needed, so one failure
        // ends the chain and the user has to choose again.
        if (m_normal.isEmpty() || m_hd.isEmpty()) {
            if (m_busy)
                m_busy->stopAnimation();
            showWarning(QStringLiteral("图片处理失败，请重新选择图片！"));
            return;
        }
        upLoadBackImg(m_normal, m_hd);
    };
    PhotoCompression::startInThread(this, file, 1, kPlanNormalLimit, QString(), 1.0, handler);
    PhotoCompression::startInThread(this, file, 2, kPlanHdLimit, QString(), 1.0, handler);
}

// Uploads both compressed files in one go. The index, 1 for normal and 2 for HD, is what tells the
// returned addresses apart, so the order of the returned list is not relied on.
void NewHouseProductBuildingMessageWidget::upLoadBackImg(QString img, QString hdimg)
{
    PhotosUploadObject::PhotosModel normal;
    normal.index = 1;
    normal.path = img;
    PhotosUploadObject::PhotosModel hd;
    hd.index = 2;
    hd.path = hdimg;
    auto *upload = new PhotosUploadObject(this);
    // Connected before uploadPhotos is called, so that a finish signal cannot be missed however
    // early it comes.
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
                // The object is the sender of this very signal, so it must not be deleted on the
                // spot. deleteLater keeps it alive until control is back in the event loop, which
                // is why failedPositions can still be read below.
                upload->deleteLater();
                QString photo, hdphoto;
                for (const PhotosUploadObject::PhotosModel &item : list)
                    (item.index == 1 ? photo : hdphoto) = item.url;
                // Three things stop the post: a failed position, a missing normal address or a
                // missing HD address. The old plan then remains on the server.
                if (!upload->failedPositions().isEmpty() || photo.isEmpty() || hdphoto.isEmpty()) {
                    // The plan would lose its picture: nothing is posted.
                    if (m_busy)
                        m_busy->stopAnimation();
                    showWarning(QStringLiteral("底图上传失败，请检查网络后重试！"));
                    return;
                }
                submitImage(photo, hdphoto);
            });
    upload->uploadPhotos(api::app_upphoto, {normal, hd}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

void NewHouseProductBuildingMessageWidget::submitImage(QString photo, QString hdphoto)
{
    // The page's own cover has been on since the picture went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::nhouse_nhloudongphoto,
                                                                  FormBody()
                                                                      .add(QStringLiteral("nhid"), m_id)
                                                                      .add(QStringLiteral("photo"), photo)
                                                                      .add(QStringLiteral("hdphoto"), hdphoto));
    if (!request)
        return;
    // The overlay put up in takePhoto comes off here, on loadFinish, while the reload hangs on
    // loadSuccess alone.
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    // Setting the same project id again makes the plan view fetch the list and the new picture.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { widget_content->setProductId(m_id); });
}

// The popup gets a plan view of its own, which downloads the project's plan for itself and shares
// no rows or marks with the view on the page.
void NewHouseProductBuildingMessageWidget::showBigWatch()
{
    auto *view = new NewHouseBuildMessageMarkShowWidget(this);
    newhousekit::openShadedPopup(this, screenArea(), QStringLiteral("楼栋信息大屏查看"), view);
    view->setProductId(m_id);
}

// ---------------------------------------------------------------------------

NewHouseBuildMessageMarkShowWidget::NewHouseBuildMessageMarkShowWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseBuildMessageMarkShowWidget"));
    resize(789, 559);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    scrollArea = new MyScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The bars are hidden but still hold the scroll offset, which clickOnView and mousePressEvent
    // read to turn a position in the view into one on the plan.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents grow to fill the viewport but not below their minimum size. The backImgSize
    // handler sets that minimum to the picture's size, so a larger plan scrolls instead of being
    // squeezed.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget(scrollArea);
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentRow = new QHBoxLayout(scrollAreaWidgetContents);
    contentRow->setContentsMargins(0, 0, 0, 0);
    contentRow->setSpacing(0);
    label_photo = new ImageShowLabel(scrollAreaWidgetContents);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    // The alignment keeps the label at its own size in the top left corner. Stretched to the
    // viewport it would no longer match the picture, and marks placed as shares of its size would
    // be off.
    contentRow->addWidget(label_photo, 0, Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setWidget(scrollAreaWidgetContents);
    outer->addWidget(scrollArea, 1);

    widget_des = new QWidget(this);
    widget_des->setObjectName(QStringLiteral("widget_des"));
    // The panel has a fixed width and sits in the same row as the scroll area, so showing or
    // hiding it narrows or widens the visible part of the plan.
    widget_des->setFixedWidth(300);
    widget_des->setAttribute(Qt::WA_StyledBackground);
    widget_des->setStyleSheet(QStringLiteral("#widget_des{background:white;}*{font:14px \"微软雅黑\";}"));
    auto *des = new QVBoxLayout(widget_des);
    des->setSpacing(5);
    des->setContentsMargins(0, 15, 0, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(5, 0, 0, 0);
    titleRow->setSpacing(10);
    label_title = new QLabel(QStringLiteral("A#"), widget_des);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setStyleSheet(QStringLiteral("color:rgb(241,80,68);font-size:15px;font-weight:bold;"));
    label_type = new QLabel(QStringLiteral("塔楼"), widget_des);
    label_type->setObjectName(QStringLiteral("label_type"));
    label_type->setTextFormat(Qt::PlainText);
    label_type->setMinimumWidth(45);
    label_type->setMaximumHeight(24);
    label_type->setAlignment(Qt::AlignCenter);
    label_type->setStyleSheet(QStringLiteral("color:white;background-color:rgb(80,80,80);padding:0 5px;"));
    titleRow->addWidget(label_title);
    titleRow->addWidget(label_type);
    titleRow->addStretch();
    des->addLayout(titleRow);
    auto *xiaoKong = new QPushButton(QStringLiteral("查看销控图>"), widget_des);
    xiaoKong->setObjectName(QStringLiteral("pushButton_xiaoKong"));
    xiaoKong->setCursor(Qt::PointingHandCursor);
    xiaoKong->setStyleSheet(QStringLiteral("border:0px;color:rgb(12,147,240);"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(5, 0, 0, 0);
    buttonRow->addWidget(xiaoKong);
    buttonRow->addStretch();
    des->addLayout(buttonRow);
    label_des = new QLabel(widget_des);
    label_des->setObjectName(QStringLiteral("label_des"));
    label_des->setTextFormat(Qt::PlainText);
    label_des->setMinimumHeight(30);
    label_des->setWordWrap(true);
    label_des->setStyleSheet(QStringLiteral("color:rgb(80,80,80);padding:0 5px;"));
    des->addWidget(label_des);
    auto *photos = new QScrollArea(widget_des);
    photos->setObjectName(QStringLiteral("scrollArea_photo"));
    photos->setFrameShape(QFrame::NoFrame);
    photos->setWidgetResizable(true);
    photos->setStyleSheet(QStringLiteral("QScrollArea{background:white;}"));
    auto *photoContent = new QWidget(photos);
    photoContent->setObjectName(QStringLiteral("scrollAreaWidgetContents_photo"));
    photoContent->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents_photo{background:white;}"));
    photoContent->setMaximumWidth(300);
    gridLayout_content = new QGridLayout(photoContent);
    gridLayout_content->setSpacing(5);
    gridLayout_content->setContentsMargins(5, 5, 10, 5);
    // Without the top alignment a few tiles would be spread over the full height of the panel.
    gridLayout_content->setAlignment(Qt::AlignTop);
    photos->setWidget(photoContent);
    des->addWidget(photos, 1);
    outer->addWidget(widget_des);
    widget_des->hide();

    m_menu = new QMenu(this);
    m_menu->setStyleSheet(salesinfo::itemMenuStyle());
    // Last step of a download: once the label reports the picture's size, contents and label take
    // exactly that size, and only then are the marks placed. The order matters, because
    // showLocationView multiplies the stored shares by the label's current size.
    connect(label_photo, &ImageShowLabel::backImgSize, this, [this](const QSize &size) {
        scrollAreaWidgetContents->setMinimumSize(size);
        label_photo->setMinimumSize(size);
        label_photo->setMaximumSize(size);
        label_photo->resize(size);
        showLocationView();
    });
    connect(xiaoKong, &QPushButton::clicked, this, &NewHouseBuildMessageMarkShowWidget::openJingGen);
    // The plan by keys: Space or Return puts the building shown away as a
    // click on the free plan does, the menu key offers "标注" there.
    pressTileByKeys(label_photo, [this] { hideDetail(); }, [this](const QPoint &) { offerMarkByKeys(); });
}

// Returns the marks that still exist. The list holds QPointers, which turn null when a mark is
// deleted elsewhere, so callers need no null check.
QList<QWidget *> NewHouseBuildMessageMarkShowWidget::markItems() const
{
    QList<QWidget *> items;
    for (const QPointer<QWidget> &item : m_items) {
        if (item)
            items << item.data();
    }
    return items;
}

QPoint NewHouseBuildMessageMarkShowWidget::markPosition(double xRate, double yRate, const QSize &plan, const QSize &item)
{
    return QPoint(int(xRate * plan.width() - 0.5 * item.width()), int(yRate * plan.height() - 0.5 * item.height()));
}

void NewHouseBuildMessageMarkShowWidget::setProductId(RecordId id)
{
    m_id = id;
    downloadData();
}

// The one way rows reach the plan. Besides a new project id, a saved editor, a deleted mark and a
// closed sales control popup all lead here.
void NewHouseBuildMessageMarkShowWidget::downloadData()
{
    salesinfo::downloadLatest(this, m_generation, api::nhouse_nhloudongposts,
                              FormBody().add(QStringLiteral("nhid"), m_id),
                              [this](const QJsonValue &value) { dealDataList(value); });
}

void NewHouseBuildMessageMarkShowWidget::dealDataList(QJsonValue result_value)
{
    // {"list": [building], "photo": site plan}, the list also as its JSON
    // text; every building of the plan is marked, however many.
    if (!replyshape::isRecord(result_value)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    const QJsonObject reply = result_value.toObject();
    const QJsonValue list = reply.value(QStringLiteral("list"));
    bool isList = false;
    // isList separates a real list, whether sent as an array or as text, from any other value. A
    // value that is no list goes on to takeRows unchanged, so that it is judged there and not
    // mistaken for an empty list.
    const QJsonArray buildings = jsonfields::list(list, &isList);
    if (replyshape::isNothing(list)) {
        // A site plan on which no building is marked yet.
        m_rows.clear();
    } else if (!newhousekit::takeRows(isList ? QJsonValue(buildings) : list, newhousekit::maxUnpagedRows, &m_rows,
                                      {replyshape::recordKey()})) {
        // Leaving here skips the summary signal, the change of m_shownId and the picture, so the
        // plan and marks on screen stay as they were.
        return;
    }
    // Another project's plan: the building open beside the last one goes.
    if (m_shownId != m_id)
        closeBuilding();
    // m_id is the project asked for, m_shownId the one whose answer was last taken. Keeping them
    // apart lets a reload of the same project leave the open building panel alone.
    m_shownId = m_id;
    // Sent before the picture is requested, so the page's caption is right even for a project that
    // has buildings but no plan.
    emit rowsChanged();
    // A project without a site plan shows none, never the plan of the
    // project shown before; its marks are kept but not placed. The marks are
    // placed once the plan's size is known.
    m_photo = jsonfields::text(reply.value(QStringLiteral("photo")));
    label_photo->setBackgroundImage(m_photo, false, 0);
}

// Clears everything tied to one building when the project changes. Emptying m_current matters as
// well as hiding the panel: openJingGen would otherwise pair the old building's id with the new
// project's.
void NewHouseBuildMessageMarkShowWidget::closeBuilding()
{
    widget_des->hide();
    m_detailShown = false;
    m_current.clear();
    showHuTypeList({});
    removeMarks();
}

// Deletion is deferred so that a mark is not destroyed in the middle of a signal it is sending.
// The list is cleared at once, so markItems no longer returns the old marks while they wait to be
// deleted.
void NewHouseBuildMessageMarkShowWidget::removeMarks()
{
    for (const QPointer<QWidget> &item : qAsConst(m_items)) {
        if (item)
            item->deleteLater();
    }
    m_items.clear();
}

// Rebuilds all marks from m_rows. The old ones go first, even when there is no picture, so a
// project without a plan does not keep marks from the one before.
void NewHouseBuildMessageMarkShowWidget::showLocationView()
{
    removeMarks();
    if (m_photo.isEmpty())
        return;
    QFont font(QStringLiteral("微软雅黑"));
    // Same family and pixel size as the style sheet of the mark's labels, so the width measured
    // here fits the text drawn there.
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    for (const QVariantMap &row : qAsConst(m_rows)) {
        auto *item = new NewHouseBuildMessageLouDongItemView(label_photo);
        connect(item, &NewHouseBuildMessageLouDongItemView::deleteItem, this, &NewHouseBuildMessageMarkShowWidget::deleteItemView);
        connect(item, &NewHouseBuildMessageLouDongItemView::clickItem, this, &NewHouseBuildMessageMarkShowWidget::clickItem);
        connect(item, &NewHouseBuildMessageLouDongItemView::editItem, this, &NewHouseBuildMessageMarkShowWidget::editItem);
        // The state label takes a fixed 55 of the extra 70, which leaves 15 around the title. A
        // title 60 wide gives a mark of 130; one of 30 would give 100 and is raised to the minimum
        // of 110.
        const int width = qMax(metrics.horizontalAdvance(jsonfields::text(row.value(QStringLiteral("title")))) + 70, 110);
        // The size must be final before the move below, since markPosition centres the mark by its
        // width and height.
        item->resize(width, item->height());
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        item->show();
        // A mark's place is a share of the plan, 0 to 1; anything else is
        // no place and puts it in the corner rather than out of int.
        item->move(markPosition(salesinfo::markRate(jsonfields::text(row.value(QStringLiteral("x")))),
                                salesinfo::markRate(jsonfields::text(row.value(QStringLiteral("y")))), label_photo->size(),
                                item->size()));
        item->setData(row);
        m_items.append(item);
    }
}

// Tells whether a point in view coordinates lies on a mark or on the open panel. Marks scroll with
// the plan, so the scroll offset is added for them: scrolled by 300, a press at x = 200 becomes
// 500 and hits a mark spanning 445 to 555. Points exactly on a mark's edge do not count.
bool NewHouseBuildMessageMarkShowWidget::clickOnView(int x, int y)
{
    const int cx = x + scrollArea->horizontalScrollBar()->value();
    const int cy = y + scrollArea->verticalScrollBar()->value();
    for (QWidget *item : markItems()) {
        const QPoint p = label_photo->mapTo(scrollAreaWidgetContents, item->pos());
        if (p.x() < cx && cx < p.x() + item->width() && p.y() < cy && cy < p.y() + item->height())
            return true;
    }
    // The panel does not scroll, so the raw x is compared. Its height is not tested, because it
    // fills the view from top to bottom.
    return widget_des->x() < x && x < widget_des->x() + widget_des->width() && m_detailShown;
}

// Handles presses on the free plan. A right press offers to add a building, provided the user has
// the right and no mark or panel is under the pointer; a left press there closes the panel. The
// right button is tested first and wins if both are held.
void NewHouseBuildMessageMarkShowWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint at = event->pos();
    if (event->buttons() & Qt::RightButton) {
        if (!salesinfo::sectionRight(this, 60, QLatin1String(kMarkSection)) || clickOnView(at.x(), at.y()))
            return;
        // Adds the scroll offset and takes off the label's own position, which gives a point
        // measured from the plan's top left corner, as offerMark expects.
        const int lx = at.x() + scrollArea->horizontalScrollBar()->value() - label_photo->x();
        const int ly = at.y() + scrollArea->verticalScrollBar()->value() - label_photo->y();
        offerMark(QPoint(lx, ly), QCursor::pos());
    } else if (event->buttons() & Qt::LeftButton) {
        if (!clickOnView(at.x(), at.y()))
            hideDetail();
    }
}

// Shared by the mouse and the keys. onPlan is measured on the plan, global only says where the
// menu opens. Points outside the plan get no menu.
void NewHouseBuildMessageMarkShowWidget::offerMark(const QPoint &onPlan, const QPoint &global)
{
    const int lx = onPlan.x();
    const int ly = onPlan.y();
    // On a plan 1000 wide this admits x from 1 to 999, so the rates derived from it lie strictly
    // between 0 and 1.
    if (!(lx > 0 && lx <= label_photo->width() - 1 && ly > 0 && ly <= label_photo->height() - 1))
        return;
    // The menu object is reused, so the action from the last time has to go, along with its
    // connection to the old point.
    m_menu->clear();
    QAction *mark = m_menu->addAction(QStringLiteral("标注"));
    connect(mark, &QAction::triggered, this, [this, lx, ly] {
        // The pixel position becomes a share of the plan, so the mark keeps its place whatever
        // size the picture is shown in: 250 on a width of 1000 is stored as 0.25.
        clickLocation(double(lx) / label_photo->width(), double(ly) / label_photo->height());
    });
    m_menu->exec(global);
}

void NewHouseBuildMessageMarkShowWidget::offerMarkByKeys()
{
    if (!salesinfo::sectionRight(this, 60, QLatin1String(kMarkSection)))
        return;
    // The keys point at the middle of the part of the plan in sight; the
    // editor the mark opens in places it, as a right press would.
    QWidget *port = scrollArea->viewport();
    // If the plan is smaller than the viewport, the middle can fall beside it. With a plan 300
    // wide in a viewport 789 wide the point is at x = 394, and offerMark then shows nothing.
    const QPoint onPlan = label_photo->mapFrom(port, port->rect().center());
    offerMark(onPlan, label_photo->mapToGlobal(onPlan));
}

// Only hides the panel; m_current and the tiles stay until another building is clicked or
// closeBuilding clears them. m_detailShown has to change together with the visibility, as
// clickOnView relies on it.
void NewHouseBuildMessageMarkShowWidget::hideDetail()
{
    widget_des->hide();
    m_detailShown = false;
}

void NewHouseBuildMessageMarkShowWidget::clickLocation(double x_rate, double y_rate)
{
    // The label is there even without a picture, so the menu can be offered; a mark needs a plan
    // to be placed on, hence the check here.
    if (m_photo.isEmpty()) {
        showWarning(QStringLiteral("请先上传底图后再进行标注楼栋号！"));
        return;
    }
    auto *editor = new NewHouseBuildAddLouDongMarkWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(612, 512), QStringLiteral("添加楼栋"), editor);
    editor->setRates(x_rate, y_rate);
    // One signal drives two receivers: the popup closes and the plan is downloaded again, which
    // makes the new building appear.
    connect(editor, &NewHouseBuildAddLouDongMarkWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseBuildAddLouDongMarkWidget::addSuccess, this, &NewHouseBuildMessageMarkShowWidget::downloadData);
}

// Fills the panel from the row the mark carried, with no request of its own. The row is kept in
// m_current because openJingGen later needs its id and title.
void NewHouseBuildMessageMarkShowWidget::clickItem(QVariantMap row)
{
    widget_des->show();
    m_current = row;
    m_detailShown = true;
    label_title->setText(jsonfields::text(row.value(QStringLiteral("title"))));
    label_type->setText(jsonfields::text(row.value(QStringLiteral("leixing"))));
    const QString about = jsonfields::text(row.value(QStringLiteral("jieshao")));
    label_des->setText(about);
    label_des->setVisible(!about.isEmpty());
    showHuTypeList(jsonfields::maps(row.value(QStringLiteral("huxinginfo"))));
    // The panel narrows the plan beside it; a building on the plan's right
    // would go out of sight the moment it is clicked, so the plan moves to
    // keep it in view.
    if (layout())
        layout()->activate();
    // The layout was activated first so that the scroll area already has its narrower size;
    // otherwise ensureWidgetVisible would measure against the old width. The mark is looked up by
    // its id because the signal carries only the row, and a margin of 10 is kept around it.
    for (QWidget *item : markItems()) {
        auto *mark = qobject_cast<NewHouseBuildMessageLouDongItemView *>(item);
        if (mark && mark->row().value(QStringLiteral("id")) == row.value(QStringLiteral("id"))) {
            scrollArea->ensureWidgetVisible(mark, 10, 10);
            break;
        }
    }
}

// Replaces all tiles; an empty list simply clears them, which closeBuilding uses.
void NewHouseBuildMessageMarkShowWidget::showHuTypeList(QList<QVariantMap> photoDataList)
{
    for (QWidget *item : qAsConst(m_huTypes)) {
        gridLayout_content->removeWidget(item);
        item->deleteLater();
    }
    m_huTypes.clear();
    for (int i = 0; i < photoDataList.size(); ++i) {
        auto *item = new NewHouseBuildMessageHuTypeItemView(this);
        connect(item, &NewHouseBuildMessageHuTypeItemView::clickItem, this, &NewHouseBuildMessageMarkShowWidget::watchHutypeDetail);
        // Two tiles to a row: index 4, the fifth tile, goes to row 2, column 0. Adding it to the
        // grid also moves the tile from this view to the panel's content widget.
        gridLayout_content->addWidget(item, i / 2, i % 2);
        item->setData(photoDataList.at(i));
        m_huTypes.append(item);
    }
}

void NewHouseBuildMessageMarkShowWidget::watchHutypeDetail(QVariantMap row)
{
    auto *detail = new NewHouseProductHuTypeDetailWidget(this);
    newhousekit::openShadedPopup(this, QSize(1012, 537), QStringLiteral("户型详情"), detail);
    detail->setData(row);
}

// The mark's menu offers editing to everyone, so the right is asked here, when the entry is
// chosen. The whole row goes to the editor, which fills its fields from it without another
// download.
void NewHouseBuildMessageMarkShowWidget::editItem(QVariantMap row)
{
    if (!salesinfo::sectionRight(this, 61, QLatin1String(kMarkSection))) {
        showWarning(QStringLiteral("您没有编辑楼栋标注的权限，请联系管理员！"));
        return;
    }
    auto *editor = new NewHouseBuildAddLouDongMarkWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(612, 512), QStringLiteral("编辑楼栋"), editor);
    editor->setData(row);
    connect(editor, &NewHouseBuildAddLouDongMarkWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseBuildAddLouDongMarkWidget::addSuccess, this, &NewHouseBuildMessageMarkShowWidget::downloadData);
}

void NewHouseBuildMessageMarkShowWidget::deleteItemView(QVariantMap row)
{
    if (!salesinfo::sectionRight(this, 61, QLatin1String(kMarkSection))) {
        showWarning(QStringLiteral("您没有删除的权限，无法删除楼栋标注，请联系管理员！"));
        return;
    }
    // Without a valid id there is nothing the server could delete, so the question is not even
    // asked.
    const RecordId id = RecordId::of(row.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    // The title is escaped so that a less-than sign in it shows as typed and is not taken for
    // markup. The lambda holds the id by value, since the row is gone by the time the user
    // answers.
    salesinfo::askDelete(this,
                         QStringLiteral("您确定要删除楼栋标注“%1”吗？")
                             .arg(jsonfields::text(row.value(QStringLiteral("title"))).toHtmlEscaped()),
                         [this, id] { sendDelete(id); });
}

void NewHouseBuildMessageMarkShowWidget::sendDelete(RecordId id)
{
    // The cover goes over m_page when that is set, and over this view otherwise.
    auto *request = FormSender(this)
                        .coverOn(m_page ? m_page.data() : this)
                        .post(api::nhouse_nhloudongdelete, FormBody().add(QStringLiteral("id"), id));
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseBuildMessageMarkShowWidget::downloadData);
}

void NewHouseBuildMessageMarkShowWidget::openJingGen()
{
    // Both ids are needed. After closeBuilding m_current is empty, its id is invalid, and the
    // button does nothing.
    const RecordId building = RecordId::of(m_current.value(QStringLiteral("id")));
    if (!building.isValid() || !m_id.isValid())
        return;
    auto *page = new NewHouseXiaoKongWidget(this);
    page->setBuilding(m_id, building);
    CommonAddWidget *popup = newhousekit::openShadedPopup(
        this, screenArea(), QStringLiteral("%1销控").arg(jsonfields::text(m_current.value(QStringLiteral("title")))), page);
    popup->changeSize(QSize(950, 750));
    // A building's sale state follows its rooms: what was sold or put on
    // sale in there shows on the plan once the sales control is closed.
    connect(popup, &CommonAddWidget::hasClose, this, &NewHouseBuildMessageMarkShowWidget::downloadData);
}

// ---------------------------------------------------------------------------

NewHouseBuildMessageLouDongItemView::NewHouseBuildMessageLouDongItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseBuildMessageLouDongItemView"));
    setFixedHeight(27);
    setMinimumWidth(110);
    resize(110, 27);
    // A QWidget subclass does not paint its style sheet background by itself; this attribute turns
    // that on, and without it the plan would show through.
    setAttribute(Qt::WA_StyledBackground);
    // The item sits on the plan label, whose picture rule must not reach it.
    setStyleSheet(QStringLiteral("#NewHouseBuildMessageLouDongItemView{background:white;border-image:none;}"
                                 "QLabel{border-image:none;font:14px \"微软雅黑\";}"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(frame, 0, 0);
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);
    auto *body = new QWidget(frame);
    body->setObjectName(QStringLiteral("widget_2"));
    frameColumn->addWidget(body);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The building's name and its state are cut with "…" to the mark, whole
    // in their tips, never clipped at both ends.
    label_title = new OmitLabel(body);
    label_title->setText(QStringLiteral("1#"));
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setAlignment(Qt::AlignCenter);
    label_title->setCursor(Qt::PointingHandCursor);
    label_title->setStyleSheet(QStringLiteral("color:white;background-color:rgb(12,147,240);padding-bottom:1px;"));
    label_status = new OmitLabel(body);
    label_status->setText(QStringLiteral("在售"));
    label_status->setObjectName(QStringLiteral("label_status"));
    // The state has a fixed width while the title takes the rest. showLocationView counts on this
    // figure when it works out how wide a mark has to be.
    label_status->setFixedWidth(55);
    label_status->setAlignment(Qt::AlignCenter);
    label_status->setCursor(Qt::PointingHandCursor);
    label_status->setStyleSheet(QStringLiteral("background:white;padding-bottom:1px;"));
    row->addWidget(label_title, 1);
    row->addWidget(label_status);
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(salesinfo::itemMenuStyle());
    pressTileByKeys(
        this,
        [this] {
            // Before setData has run there is no building behind the mark, and the receivers could
            // do nothing with an empty row.
            if (!m_row.isEmpty())
                emit clickItem(m_row);
        },
        [this](const QPoint &at) { showMenuAt(at); });
    // The mark's parts are its face: the keys are the mark's own.
    setKeyboardWay(body, QStringLiteral("Space or Return on the mark opens the building"), this);
}

// The row is kept whole, not just the two texts shown, because the signals pass it on and the
// panel and the editor read further fields from it.
void NewHouseBuildMessageLouDongItemView::setData(const QVariantMap &row)
{
    m_row = row;
    label_title->setOmitText(jsonfields::text(row.value(QStringLiteral("title"))));
    label_status->setOmitText(jsonfields::text(row.value(QStringLiteral("state"))));
}

void NewHouseBuildMessageLouDongItemView::showMenu()
{
    showMenuAt(menuPointFor(this));
}

// Builds the menu afresh for each opening; exec returns once it is closed. No rights are checked
// here: the plan view does that when it receives editItem or deleteItem.
void NewHouseBuildMessageLouDongItemView::showMenuAt(const QPoint &where)
{
    m_menu->clear();
    QAction *edit = m_menu->addAction(QStringLiteral("修改"));
    QAction *remove = m_menu->addAction(QStringLiteral("删除"));
    connect(edit, &QAction::triggered, this, [this] {
        if (!m_row.isEmpty())
            emit editItem(m_row);
    });
    connect(remove, &QAction::triggered, this, [this] {
        if (!m_row.isEmpty())
            emit deleteItem(m_row);
    });
    m_menu->exec(where);
}

void NewHouseBuildMessageLouDongItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Left unaccepted, the press can travel on to the parents. If it reaches the plan view,
    // clickOnView finds the mark under it, and the panel just opened is not closed again.
    event->ignore();
    if (event->buttons() & Qt::RightButton)
        showMenu();
    else if ((event->buttons() & Qt::LeftButton) && !m_row.isEmpty())
        emit clickItem(m_row);
}

// ---------------------------------------------------------------------------

NewHouseBuildAddLouDongMarkWidget::NewHouseBuildAddLouDongMarkWidget(RecordId projectId, QWidget *parent)
    : QWidget(parent)
    , m_id(projectId)
{
    setObjectName(QStringLiteral("NewHouseBuildAddLouDongMarkWidget"));
    resize(600, 500);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    // The rows scroll above a bar that stays: many house types grow the
    // chooser row, and "提交" must stay in reach.
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 10);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(salesinfo::scrollAreaStyle());
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    body->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:white;}"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 20, 10);
    column->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    const QString boxStyle = QStringLiteral("border:1px solid rgb(221,221,221);");
    // The fields are created on the panel, but adding their rows to the column moves them into the
    // scrolled body; only the bar with the submit button stays outside.
    lineEdit_title = new QLineEdit(panel);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入楼栋名"));
    lineEdit_title->setFixedHeight(36);
    lineEdit_title->setStyleSheet(boxStyle);
    comboBox_status = new CustomComboBox(panel);
    comboBox_status->setObjectName(QStringLiteral("comboBox_status"));
    // The same three texts that buildingSummary counts. They are sent as they read, so changing
    // one here without changing it there would drop those buildings from the bracketed figures.
    comboBox_status->addItems({QStringLiteral("在售"), QStringLiteral("待售"), QStringLiteral("售罄")});
    comboBox_status->setComboItemHeight(30);
    comboBox_status->setMinimumHeight(34);
    comboBox_type = new CustomComboBox(panel);
    comboBox_type->setObjectName(QStringLiteral("comboBox_type"));
    comboBox_type->addItems({QStringLiteral("板楼"), QStringLiteral("塔楼"), QStringLiteral("塔板结合")});
    comboBox_type->setComboItemHeight(30);
    comboBox_type->setMinimumHeight(34);
    auto *row1 = new QHBoxLayout;
    auto *nameCaption = new QLabel(QStringLiteral("楼栋名<font color=red>*</font>"), panel);
    nameCaption->setFixedWidth(90);
    nameCaption->setAlignment(Qt::AlignCenter);
    row1->addWidget(nameCaption);
    row1->addWidget(lineEdit_title, 1);
    row1->addWidget(markCaption(panel, QStringLiteral("状态   ")));
    row1->addWidget(comboBox_status, 1);
    column->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(markCaption(panel, QStringLiteral("类型   ")));
    row2->addWidget(comboBox_type, 1);
    row2->addStretch(1);
    // Takes the place of the second caption in the row above. With the stretch before it, the type
    // box comes out about as wide as the state box.
    row2->addSpacing(90);
    column->addLayout(row2);
    widget_huType = new QWidget(panel);
    widget_huType->setObjectName(QStringLiteral("widget_huType"));
    widget_huType->setMinimumHeight(40);
    auto *row3 = new QHBoxLayout(widget_huType);
    row3->setContentsMargins(0, 0, 0, 0);
    auto *choose = new QToolButton(widget_huType);
    choose->setObjectName(QStringLiteral("huTypeToolButton"));
    choose->setText(QStringLiteral("户型选择"));
    choose->setFixedWidth(90);
    choose->setCursor(Qt::PointingHandCursor);
    choose->setStyleSheet(QStringLiteral("border:0px;color:rgb(12,145,235);text-decoration:underline;"));
    huTypeWidget = new ApplicationItemChooseView(widget_huType);
    huTypeWidget->setObjectName(QStringLiteral("huTypeWidget"));
    row3->addWidget(choose, 0, Qt::AlignTop);
    row3->addWidget(huTypeWidget, 1);
    column->addWidget(widget_huType);
    textEdit_content = new QTextEdit(panel);
    textEdit_content->setObjectName(QStringLiteral("textEdit_content"));
    // Pasted text loses its formatting, so the field holds plain text only.
    textEdit_content->setAcceptRichText(false);
    textEdit_content->setPlaceholderText(QStringLiteral("请输入楼栋的介绍"));
    textEdit_content->setFixedHeight(180);
    textEdit_content->setStyleSheet(boxStyle);
    auto *row4 = new QHBoxLayout;
    row4->addWidget(markCaption(panel, QStringLiteral("介绍：")), 0, Qt::AlignTop);
    row4->addWidget(textEdit_content);
    column->addLayout(row4);
    column->addStretch();
    auto *bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("widget_bar"));
    bar->setFixedHeight(40);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto *submit = new QPushButton(QStringLiteral("提交"), bar);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setStyleSheet(QStringLiteral("QPushButton{color:white;font-size:16px;background-color:rgb(12,145,235);"
                                         "border:0px;border-radius:20px;}"));
    barRow->addWidget(submit, 0, Qt::AlignHCenter);
    outer->addWidget(bar);
    // The row follows the chooser's height but never drops below 40, so it keeps its place when no
    // house type is chosen.
    connect(huTypeWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int h) { widget_huType->setMinimumHeight(qMax(h, 40)); });
    connect(choose, &QToolButton::clicked, this, &NewHouseBuildAddLouDongMarkWidget::addhuTypes);
    connect(huTypeWidget, &ApplicationItemChooseView::click, this, &NewHouseBuildAddLouDongMarkWidget::addhuTypes);
    huTypeWidget->setPickerButton(choose);
    connect(submit, &QPushButton::clicked, this, &NewHouseBuildAddLouDongMarkWidget::submitData);
    // The house types are requested as soon as the editor is built. Until the answer comes
    // m_huTypes is empty, and so is the list that addhuTypes offers.
    downloadAllHutype();
}

// Places a new mark. m_storedX and m_storedY stay empty in that case, so positionText formats
// these rates instead of returning a stored text.
void NewHouseBuildAddLouDongMarkWidget::setRates(double x, double y)
{
    m_x = x;
    m_y = y;
}

void NewHouseBuildAddLouDongMarkWidget::downloadAllHutype()
{
    auto *request = salesinfo::request(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseBuildAddLouDongMarkWidget::dealDataList);
    request->download(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), m_id), true);
}

void NewHouseBuildAddLouDongMarkWidget::dealDataList(QJsonValue value)
{
    m_huTypes = jsonfields::maps(value);
}

// Opens the chooser with all house types of the project and those already picked. What it returns
// is handed to huTypeWidget, whose item list body() later reads; no separate copy of the choice is
// kept here.
void NewHouseBuildAddLouDongMarkWidget::addhuTypes()
{
    auto *chooser = new AddTagWidget(this);
    connect(chooser, &AddTagWidget::backChooseMapListValue, huTypeWidget,
            [this](const QList<QVariantMap> &rows) { huTypeWidget->setAddHousePeiTao(rows); });
    chooser->setChooseList(m_huTypes, huTypeWidget->getItemList(), 5);
    chooser->setTitle(QStringLiteral("选择户型"));
    chooser->show();
}

// Turns the editor from adding to changing: the id stored here makes body() send a modification.
// It also keeps the position both as a number and as its original text, so that saving another
// field does not shift the mark.
void NewHouseBuildAddLouDongMarkWidget::setData(const QVariantMap &row)
{
    m_markId = RecordId::of(row.value(QStringLiteral("id")));
    lineEdit_title->setText(jsonfields::text(row.value(QStringLiteral("title"))));
    // A state or kind stored that the list lacks is offered beside the
    // others and chosen, so that a save leaves it as it was.
    showStoredChoice(comboBox_status, jsonfields::text(row.value(QStringLiteral("state"))));
    showStoredChoice(comboBox_type, jsonfields::text(row.value(QStringLiteral("leixing"))));
    // What was typed comes back as typed, never read as markup.
    keepText(textEdit_content, jsonfields::text(row.value(QStringLiteral("jieshao"))));
    // A stored place that is no share of the plan goes back as the corner
    // the mark is shown in: sent as stored, the server would refuse it.
    bool placedX = false, placedY = false;
    m_x = salesinfo::markRate(jsonfields::text(row.value(QStringLiteral("x"))), &placedX);
    m_y = salesinfo::markRate(jsonfields::text(row.value(QStringLiteral("y"))), &placedY);
    // The text is kept only when it held a usable rate. For an unusable one it stays empty, and
    // positionText then sends the rate that markRate put in its place.
    m_storedX = placedX ? jsonfields::text(row.value(QStringLiteral("x"))) : QString();
    m_storedY = placedY ? jsonfields::text(row.value(QStringLiteral("y"))) : QString();
    // Remembered to tell later whether the mark has moved: only a call of setRates makes m_x
    // differ from m_keptX.
    m_keptX = m_x;
    m_keptY = m_y;
    huTypeWidget->setAddHousePeiTao(jsonfields::maps(row.value(QStringLiteral("huxinginfo"))), 4);
}

// A mark not moved goes back at its stored position, to every digit.
QString NewHouseBuildAddLouDongMarkWidget::positionText(double rate, double kept, const QString &stored)
{
    // Comparing doubles exactly is right here, because an unmoved rate is a plain copy of the kept
    // one. A stored 0.333333333333333333 goes back with all its digits, where formatting the
    // number again might change the last ones; a new mark has no stored text and is always
    // formatted.
    return !stored.isEmpty() && rate == kept ? stored : salesinfo::rateText(rate);
}

// Builds the form and picks the address it goes to. path must not be null, as it is written in
// both cases.
QByteArray NewHouseBuildAddLouDongMarkWidget::body(QString *path)
{
    RecordIds types;
    // With no house type chosen the list is empty but the field is still added to the form.
    for (const QVariantMap &chip : huTypeWidget->getItemList())
        types << RecordId::of(chip.value(QStringLiteral("id")));
    FormBody form;
    form.add(QStringLiteral("huxingid"), types)
        .add(QStringLiteral("title"), lineEdit_title->text())
        .add(QStringLiteral("jieshao"), keptText(textEdit_content))
        .add(QStringLiteral("leixing"), comboBox_type->currentText())
        .add(QStringLiteral("state"), comboBox_status->currentText())
        .add(QStringLiteral("x"), positionText(m_x, m_keptX, m_storedX))
        .add(QStringLiteral("y"), positionText(m_y, m_keptY, m_storedY));
    // A valid mark id means an existing building, sent with its own id; otherwise the building is
    // new and is sent with the project's id.
    if (m_markId.isValid()) {
        form.add(QStringLiteral("id"), m_markId);
        *path = api::nhouse_nhloudongmodify;
    } else {
        form.add(QStringLiteral("nhid"), m_id);
        *path = api::nhouse_nhloudongadd;
    }
    return form.toUtf8();
}

void NewHouseBuildAddLouDongMarkWidget::submitData()
{
    // The name is the one field checked before sending. The two boxes always offer a choice, and
    // the introduction and house types may stay empty.
    if (fieldrules::isBlank(lineEdit_title->text())) {
        warnAt(lineEdit_title, QStringLiteral("请填写楼栋名！"));
        return;
    }
    QString path;
    // Needs its own statement before the post: body() fills path, and inside one call the order in
    // which the arguments are evaluated would not be certain.
    const QByteArray sent = body(&path);
    auto *request = FormSender(this).post(path, sent);
    // The success is passed on as this editor's own signal; the plan view has connected it to
    // closing the popup and to the download. Without success the editor stays open with what was
    // typed.
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseBuildAddLouDongMarkWidget::addSuccess);
}

// ---------------------------------------------------------------------------

NewHouseBuildMessageHuTypeItemView::NewHouseBuildMessageHuTypeItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseBuildMessageHuTypeItemView"));
    resize(178, 155);
    // Space or Return opens the house type as a click on the tile does.
    pressTileByKeys(this, [this] {
        if (!m_row.isEmpty())
            emit clickItem(m_row);
    });
    // As high as its photo and area line: the panel's grid never stretches it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background:white;"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    photoLabel = new ImageShowLabel(this);
    photoLabel->setObjectName(QStringLiteral("photoLabel"));
    photoLabel->setStyleSheet(QStringLiteral("border-image:url(:/res/moren.png);"));
    column->addWidget(photoLabel, 1);
    label_huType = new QLabel(QStringLiteral("4室2厅2卫"), this);
    label_huType->setObjectName(QStringLiteral("label_huType"));
    label_huType->setTextFormat(Qt::PlainText);
    label_huType->setFixedHeight(30);
    label_huType->setStyleSheet(QStringLiteral("font-size:13px;font-weight:bold;padding:0 10px;"));
    column->addWidget(label_huType);
    // Not part of the column layout: the caption lies over the photo's top left corner at a fixed
    // 80 by 26, and has to be raised to stay above it.
    m_caption = new QLabel(QStringLiteral("标题"), this);
    m_caption->setObjectName(QStringLiteral("label_caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setGeometry(0, 0, 80, 26);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("color:white;font-weight:bold;background-color:rgba(0,0,0,140);padding:0 5px;"));
    m_caption->raise();
}

void NewHouseBuildMessageHuTypeItemView::setData(const QVariantMap &row)
{
    m_row = row;
    m_caption->setText(jsonfields::text(row.value(QStringLiteral("jushi"))));
    const QString photo = jsonfields::text(row.value(QStringLiteral("photos")));
    // Without a photo address the default picture set in the constructor stays.
    if (!photo.isEmpty())
        photoLabel->setBackgroundImage(photo, false, 0);
    // Despite its name and its sample text, this label shows the area: a value of 89 reads 89平米.
    // The room layout goes into the caption over the photo.
    label_huType->setText(jsonfields::text(row.value(QStringLiteral("mianji"))) + QStringLiteral("平米"));
}

// First estimate of the photo's height, 0.85 of its width and cut to a whole number: 140 gives
// 119. resizeEvent puts it right once the grid has set the tile's width.
void NewHouseBuildMessageHuTypeItemView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int h = int(photoLabel->width() * 0.85);
    photoLabel->setFixedHeight(h);
    m_caption->raise();
}

void NewHouseBuildMessageHuTypeItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A tile shown before its grid gave it its width measured the photo on
    // a width it never kept: the photo follows the tile's own width, which
    // the photo spans from edge to edge.
    photoLabel->setFixedHeight(int(width() * 0.85));
}

// Any mouse button opens the house type; there is no context menu here as there is on the marks.
void NewHouseBuildMessageHuTypeItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!m_row.isEmpty())
        emit clickItem(m_row);
}

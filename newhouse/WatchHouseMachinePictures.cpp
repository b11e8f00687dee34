/*
 * Shows the pictures of the bound viewing machines, grouped and filterable by machine, and lets
 * the user open, delete or add them. One list class and one add form serve both carousel pictures
 * and home-page pictures; a kind of 0 or 1 picks the endpoints, texts, sizes and extra fields, and
 * thin subclasses just fix that kind. The add form compresses a picked file into a normal and an
 * HD copy, uploads both, then posts their addresses with the machine id. Its success signal closes
 * the pop-up and makes the list fetch itself again. A separate searchable chooser supplies the new
 * house that a home-page picture links to.
 */
#include "WatchHouseMachinePictures.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"

#include "NewHouseFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TypedWork.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// 150 × 1024. Limits the smaller copy made by takePhoto (tag 1), and setData passes the same limit
// when a tile loads its photo.
constexpr qint64 kNormalCopyLimit = 153600;
// 1536 × 1024, for the larger copy made by takePhoto (tag 2).
constexpr qint64 kHdCopyLimit = 1572864;

// Shared by the machine combo of the list and the one of the add form, so a change here alters
// both.
const QString kKioskComboStyle = QStringLiteral(
    "QComboBox{color:rgb(60,60,60);border:1px solid rgb(221,221,221);padding-left:15px;border-radius:0px;"
    "font:13px \"微软雅黑\";}QComboBox::drop-down{width:15px;border:none;}"
    "QComboBox::down-arrow{image:url(:/res/icon_payDown_1.png);}QComboBox QAbstractItemView{border:1px solid "
    "rgb(221,221,221);}QComboBox QAbstractItemView QScrollBar:vertical{width:4px;background:white;}"
    "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:2px;"
    "min-height:20px;}");

// The bound machines of a reply, their names added to names (a reply that
// holds no machine binds none); false for a machine that names none (a
// picture added to it would go to machine 0), which page is told of.
bool machineRecords(QWidget *page, const QJsonValue &value, QList<QVariantMap> *machines, QStringList *names)
{
    // The shape check runs just when there are rows, so an account with no machine passes and
    // leaves the caller with an empty list. On a refusal both machines and names are left as they
    // were, which lets callers return at once and keep what they show.
    const QList<QVariantMap> rows = jsonfields::maps(value);
    if (!rows.isEmpty() && !replyshape::isRowList(value, newhousekit::maxUnpagedRows, {replyshape::recordKey()})) {
        tellWrongShapeOn(page);
        return false;
    }
    *machines = rows;
    // Names are appended, not assigned: whatever the caller put in first stays in front. The list
    // page relies on this for its leading "请选择" entry, the add form passes an empty list.
    for (const QVariantMap &machine : qAsConst(*machines))
        *names << jsonfields::text(machine.value(QStringLiteral("name")));
    return true;
}

// Builds one form line: a right-aligned caption 90 wide, then the field that make creates, which
// takes the remaining width. make receives the row as the parent for its widget, and the result is
// also written to *field, so field must not be null.
QWidget *kioskRow(QWidget *parent, const QString &name, const QString &captionName, const QString &caption,
                  QWidget **field, const std::function<QWidget *(QWidget *)> &make)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setFixedHeight(40);
    auto *line = new QHBoxLayout(row);
    line->setSpacing(0);
    line->setContentsMargins(10, 0, 80, 0);
    auto *label = new QLabel(caption, row);
    label->setObjectName(captionName);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(label);
    *field = make(row);
    line->addWidget(*field, 1);
    return row;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseChooseWidget::NewHouseChooseWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewHouseChooseWidget"));
    resize(400, 650);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    outer->addWidget(widget);
    auto *column = new QVBoxLayout(widget);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(5);
    column->setContentsMargins(10, 5, 10, 10);
    lineEdit = new QLineEdit(widget);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setPlaceholderText(QStringLiteral("请输入新房楼盘名搜索"));
    lineEdit->setFixedHeight(35);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("border:none;background:white;"));
    column->addWidget(lineEdit);
    contentScrollView = new ScrollListWidget(widget);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    column->addWidget(contentScrollView, 1);
    // One request object serves the widget for its whole life, so its signals are connected once
    // here and not on each search.
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &NewHouseChooseWidget::deal_newHouseData);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // An empty name fetches the first list, so there are rows to pick from before anything is
    // typed.
    downloadNewHouse(QString());
    connect(lineEdit, &QLineEdit::textChanged, this, &NewHouseChooseWidget::downloadNewHouse);
    // The keyboard way to choose a row. Row numbers match m_rows because showNewHouseList adds
    // button i for entry i; the range check covers a row that is no longer, or not yet, in the
    // list.
    chooseRowsByKeys(lineEdit, contentScrollView, [this](int row) {
        if (row >= 0 && row < m_rows.size())
            emit chooseNewHouse(m_rows.at(row));
    });
}

void NewHouseChooseWidget::downloadNewHouse(QString text)
{
    // Every keystroke asks anew; the answer to an older text is dropped.
    m_request->post(api::nhouse_posts, FormBody().add(QStringLiteral("name"), text));
}

// The model is used here just as a parser: its rows are copied into m_rows and the object is let
// go. Every other method reads m_rows, so it must be replaced before the buttons are rebuilt.
void NewHouseChooseWidget::deal_newHouseData(QJsonValue value)
{
    auto *model = new NewHouseList_Model(value, this);
    m_rows = model->listData;
    model->deleteLater();
    showNewHouseList();
}

// Rebuilds all buttons from m_rows. The old ones are cleared first, otherwise the results of
// successive searches would pile up and the row numbers would stop matching m_rows.
void NewHouseChooseWidget::showNewHouseList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        // A copy, because the click handler below keeps it: a button then reports the house it was
        // built for, whatever m_rows holds by that time.
        const NewHouseList_Model::ListData row = m_rows.at(i);
        auto *button = new QPushButton(this);
        // The name comes from the server, so it is set as literal text and not as a plain button
        // caption, where Qt would read an "&" as a shortcut mark.
        setLiteralText(button, row.name);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";text-align:left;padding-left:10px;"
                                             "border:none;border-bottom:1px solid rgb(235,235,235);"));
        contentScrollView->addItem(i, button);
        connect(button, &QPushButton::clicked, this, [this, row] { emit chooseNewHouse(row); });
    }
}

// ---------------------------------------------------------------------------

WatchHouseMachinePhotoItemView::WatchHouseMachinePhotoItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachinePhotoItemView"));
    // The group itself takes no click: it tells of its photos' clicks, and
    // each photo is a stop of its own.
    setKeyboardWay(this, QStringLiteral("each of its photos is pressed by Space or Return"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    grid->addWidget(widget, 0, 0);
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(10, 10, 10, 10);
    label_title = new QLabel(QStringLiteral("标题"), widget);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setFixedHeight(40);
    // Plain text keeps a group name that looks like markup from being rendered as rich text.
    label_title->setTextFormat(Qt::PlainText);
    label_title->setStyleSheet(QStringLiteral("font:bold 15px \"微软雅黑\";"));
    column->addWidget(label_title);
    auto *photos = new QWidget(widget);
    photos->setObjectName(QStringLiteral("widget_photos"));
    gridLayout_photos = new QGridLayout(photos);
    gridLayout_photos->setSpacing(15);
    gridLayout_photos->setContentsMargins(0, 0, 0, 0);
    column->addWidget(photos);
}

// Fills the view from one group: "kname" becomes the title and each entry of "photos" a tile.
// Tiles are added and none is removed, so a view is meant to be filled once; showListView makes a
// new view per group for that reason.
void WatchHouseMachinePhotoItemView::setData(const QVariantMap &group)
{
    label_title->setText(QStringLiteral("%1：").arg(jsonfields::text(group.value(QStringLiteral("kname")))));
    const QVariantList photos = jsonfields::list(group.value(QStringLiteral("photos")));
    for (int i = 0; i < photos.size(); ++i) {
        const QVariantMap photo = jsonfields::record(photos.at(i));
        auto *tile = new NewHouseAlbumBasePhotoView(this);
        tile->setOperates({QStringLiteral("删除")});
        // The photo record is captured by value, since the handlers run long after the loop
        // variable is gone. The whole record travels with the signal, because deletion needs its
        // id and the viewer its address.
        connect(tile, &NewHouseAlbumBasePhotoView::operatesClick, this, [this, photo](const QString &text) {
            if (text == QStringLiteral("删除"))
                deleteItem_slots(photo);
        });
        connect(tile, &NewHouseAlbumBasePhotoView::clickItem, this, [this, photo] { clickItem_slots(photo); });
        // Four tiles to a row: photo 5 goes to row 5 / 4 = 1, column 5 % 4 = 1. The equal stretch
        // makes the columns share the width evenly.
        gridLayout_photos->addWidget(tile, i / 4, i % 4);
        gridLayout_photos->setColumnStretch(i % 4, 1);
        tile->loadPhoto(jsonfields::text(photo.value(QStringLiteral("photo"))), true, kNormalCopyLimit, QString());
        tile->setTitle(jsonfields::text(photo.value(QStringLiteral("title"))));
        // A group of one to three photos would otherwise spread its tiles over the full width.
        // Empty widgets fill the rest of row 0: with two photos the last i is 1, so columns 2 and
        // 3 are filled and each tile keeps a quarter. From four photos on, row 0 is already full
        // and nothing is added.
        if (i == photos.size() - 1 && i <= 2) {
            for (int column = i + 1; column <= 3; ++column) {
                gridLayout_photos->addWidget(new QWidget(this), 0, column);
                gridLayout_photos->setColumnStretch(column, 1);
            }
        }
    }
}

// This slot and deleteItem_slots pass a tile's action on as a signal. The view neither opens nor
// deletes anything itself; the list that owns the groups does both.
void WatchHouseMachinePhotoItemView::clickItem_slots(QVariantMap map)
{
    emit clickItem(map);
}

void WatchHouseMachinePhotoItemView::deleteItem_slots(QVariantMap map)
{
    emit deleteItem(map);
}

// ---------------------------------------------------------------------------

WatchHouseMachinePictureListWidget::WatchHouseMachinePictureListWidget(QWidget *parent, int kind)
    : QWidget(parent)
    , m_kind(kind)
{
    // The object name follows the kind, so the shared class still carries the name of the page it
    // stands for.
    setObjectName(kind == 0 ? QStringLiteral("WatchHouseMachineScrollPhotoListWidget")
                            : QStringLiteral("WatchHouseMachineHomePageListWidget"));
    resize(kind == 0 ? QSize(850, 650) : QSize(862, 682));
    QWidget *widget = newhousekit::whitePanel(this, QStringLiteral("QWidget{font:13px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(10);
    column->setContentsMargins(10, 10, 10, 10);
    auto *header = new QWidget(widget);
    header->setObjectName(QStringLiteral("widget_4"));
    header->setFixedHeight(35);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(10);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("设备："), header);
    label->setObjectName(QStringLiteral("label"));
    label->setMaximumWidth(45);
    headerRow->addWidget(label);
    comboBox_machine = new CustomComboBox(header);
    comboBox_machine->setObjectName(QStringLiteral("comboBox_machine"));
    comboBox_machine->setMinimumWidth(160);
    comboBox_machine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    comboBox_machine->setStyleSheet(kKioskComboStyle);
    comboBox_machine->addItem(QStringLiteral("请选择"));
    // The machine chosen only picks whose pictures the list shows.
    markAsFilter(comboBox_machine);
    headerRow->addWidget(comboBox_machine);
    headerRow->addStretch(1);
    auto *add = new QPushButton(QStringLiteral("添加新图片"), header);
    add->setObjectName(QStringLiteral("pushButton_add"));
    // The header's stretch takes every spare pixel before an expanding button
    // would, so the button is held at its size instead of shrinking to its
    // unpadded text.
    add->setFixedSize(90, 30);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("background:rgb(68,153,255);color:white;border:none;"));
    headerRow->addWidget(add);
    column->addWidget(header);
    listView = new ScrollListWidget(widget);
    listView->setObjectName(QStringLiteral("listView"));
    column->addWidget(listView, 1);
    // The two requests are independent of each other. m_kid has not been chosen yet, so the first
    // picture list goes out without a machine filter and need not wait for the machine names.
    download_allMachina();
    download_data();
    connect(add, &QPushButton::clicked, this, &WatchHouseMachinePictureListWidget::addPhotos);
    // activated fires for a user's choice and not for changes made by code, so refilling the combo
    // in deal_allMachineData does not start another picture download.
    connect(comboBox_machine, QOverload<int>::of(&QComboBox::activated), this,
            &WatchHouseMachinePictureListWidget::activedIndex);
}

// The request object is made for one call and frees itself on loadFinish; deleteLater lets the
// slots connected to its signals finish first.
void WatchHouseMachinePictureListWidget::download_allMachina()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachinePictureListWidget::deal_allMachineData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_mybindposts, QByteArray());
}

// Fills the filter combo. Entry 0 is the "请选择" prompt, so machine n sits at entry n + 1, an offset
// that activedIndex undoes. If the reply is refused, the combo keeps its prompt and m_machines its
// former content.
void WatchHouseMachinePictureListWidget::deal_allMachineData(QJsonValue result_value)
{
    QStringList names{QStringLiteral("请选择")};
    if (!machineRecords(this, result_value, &m_machines, &names))
        return;
    // Removes the prompt added in the constructor, which names already contains; without this it
    // would appear twice.
    comboBox_machine->clear();
    comboBox_machine->addItems(names);
    comboBox_machine->setComboItemHeight(30);
}

// Turns the combo entry into the machine filter and reloads. Entry 2 is m_machines.at(1); entry 0,
// or one beyond the list, gives an invalid id, which removes the filter.
void WatchHouseMachinePictureListWidget::activedIndex(int index)
{
    m_kid = index >= 1 && index - 1 < m_machines.size() ? RecordId::of(m_machines.at(index - 1).value(QStringLiteral("id")))
                                                        : RecordId();
    download_data();
}

// Fetches the groups for the current filter. It is also the refresh after a deletion or an
// addition, and since m_kid is kept, the chosen machine stays chosen.
void WatchHouseMachinePictureListWidget::download_data()
{
    FormBody body;
    // "kid" is left out entirely when no machine is chosen, rather than sent as an empty or zero
    // id.
    if (m_kid.isValid())
        body.add(QStringLiteral("kid"), m_kid);
    auto *request = FormSender(this).post(m_kind == 0 ? api::nhouse_kfjlunboadposts : api::nhouse_kfjpageadposts, body);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachinePictureListWidget::dealDataList);
}

void WatchHouseMachinePictureListWidget::dealDataList(QJsonValue result_value)
{
    // Kept as a member because clickItem later walks all groups to build the viewer's list, beyond
    // the one that was clicked.
    m_groups = jsonfields::maps(result_value);
    showListView();
}

// Rebuilds every group view from m_groups. Connections are made per view, so the new views must be
// wired again on each rebuild.
void WatchHouseMachinePictureListWidget::showListView()
{
    listView->clearItems();
    for (int i = 0; i < m_groups.size(); ++i) {
        auto *group = new WatchHouseMachinePhotoItemView(this);
        connect(group, &WatchHouseMachinePhotoItemView::deleteItem, this, &WatchHouseMachinePictureListWidget::deletePhoto);
        connect(group, &WatchHouseMachinePhotoItemView::clickItem, this, &WatchHouseMachinePictureListWidget::clickItem);
        listView->addItem(i, group);
        group->setData(m_groups.at(i));
    }
}

void WatchHouseMachinePictureListWidget::deletePhoto(QVariantMap map)
{
    // A record without a valid id cannot be named to the server, so the user is not even asked.
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    // A picture is gone from every machine at once: ask first.
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("删除"));
    // The box is created without a parent and so does not share this page's lifetime; the handler
    // checks self before it touches the page.
    QPointer<WatchHouseMachinePictureListWidget> self(this);
    connect(box, &AlertWidget::sureClick, this, [self, id] {
        if (!self)
            return;
        const QString path = self->m_kind == 0 ? api::nhouse_kfjlunboaddelete : api::nhouse_kfjpageaddelete;
        auto *request = FormSender(self).post(path, FormBody().add(QStringLiteral("id"), id));
        // The list is fetched again after a successful deletion, not edited in place, so what is
        // shown comes from the server.
        QObject::connect(request, &NetRequestObjecet::loadSuccess, self.data(),
                         &WatchHouseMachinePictureListWidget::download_data);
    });
    box->showMessage(QStringLiteral("您确定要删除该图片吗？"), 2, 1);
}

// Opens the viewer on the clicked photo with the photos of all groups in one sequence, so the user
// can page across group borders. With groups of 3 and 2 photos, the first photo of the second
// group is opened at index 3.
void WatchHouseMachinePictureListWidget::clickItem(QVariantMap map)
{
    QStringList addresses;
    for (const QVariantMap &group : qAsConst(m_groups)) {
        for (const QVariant &photo : jsonfields::list(group.value(QStringLiteral("photos"))))
            addresses << jsonfields::text(jsonfields::record(photo).value(QStringLiteral("photo")));
    }
    // The position is found by address. If the same address occurs twice, the first one is opened;
    // if it is not found, indexOf gives -1 and qMax turns that into the first photo.
    const int index = qMax(0, addresses.indexOf(jsonfields::text(map.value(QStringLiteral("photo")))));
    PhotoShowWidget::showPhotos(addresses, index);
}

void WatchHouseMachinePictureListWidget::addPhotos()
{
    // The cast gives both branches of the conditional a common base type; two pointers to sibling
    // classes have none. From here on the form is handled through the base class alone.
    WatchHouseMachineAddPhotoWidget *form = m_kind == 0
                                                ? static_cast<WatchHouseMachineAddPhotoWidget *>(
                                                      new WatchHouseMachineAddScrollPhotoWidget(this))
                                                : new WatchHouseMachineAddHomePagePhotoWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(
        this, QSize(612, 512), m_kind == 0 ? QStringLiteral("添加新轮播图片") : QStringLiteral("添加新首页图片"), form);
    // Success has two listeners: the pop-up closes itself and the list behind it reloads with the
    // current filter.
    connect(form, &WatchHouseMachineAddPhotoWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &WatchHouseMachineAddPhotoWidget::addSuccess, this, &WatchHouseMachinePictureListWidget::download_data);
    // Raised when the form's own machine request finds no bound machine. A picture needs a machine
    // to go to, so the form is closed and the user is told to bind one first.
    connect(form, &WatchHouseMachineAddPhotoWidget::noDeviceBlind, popup, [popup] {
        popup->closeWidget();
        showWarning(QStringLiteral("暂未绑定任何机器，请前往看房机主页至少绑定一台机器后再添加图片！"));
    });
}

WatchHouseMachineScrollPhotoListWidget::WatchHouseMachineScrollPhotoListWidget(QWidget *parent)
    : WatchHouseMachinePictureListWidget(parent, 0)
{
}

WatchHouseMachineHomePageListWidget::WatchHouseMachineHomePageListWidget(QWidget *parent)
    : WatchHouseMachinePictureListWidget(parent, 1)
{
}

// ---------------------------------------------------------------------------

WatchHouseMachineAddPhotoWidget::WatchHouseMachineAddPhotoWidget(QWidget *parent, int kind)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(kind == 0 ? QStringLiteral("WatchHouseMachineAddScrollPhotoWidget")
                            : QStringLiteral("WatchHouseMachineAddHomePagePhotoWidget"));
    resize(kind == 0 ? QSize(600, 500) : QSize(611, 528));
    setWindowTitle(QStringLiteral("Form"));
    QWidget *widget = newhousekit::whitePanel(this, QStringLiteral("QWidget{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(widget);
    widget_photo = new QWidget(widget);
    widget_photo->setObjectName(QStringLiteral("widget_photo"));
    widget_photo->setFixedHeight(220);
    auto *photoGrid = new QGridLayout(widget_photo);
    photoGrid->setContentsMargins(0, 15, 0, 0);
    label_photo = new ImageShowLabel(widget_photo);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setMaximumWidth(300);
    label_photo->setMinimumSize(300, 170);
    label_photo->setCursor(Qt::PointingHandCursor);
    label_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    photoGrid->addWidget(label_photo, 0, 0, Qt::AlignHCenter);
    auto *hint = new QLabel(kind == 0 ? QStringLiteral("建议尺寸：1080x1920") : QStringLiteral("建议尺寸：1080x425"),
                            widget_photo);
    hint->setObjectName(QStringLiteral("label"));
    hint->setFixedHeight(30);
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color:rgb(80,80,80);"));
    photoGrid->addWidget(hint, 1, 0);
    column->addWidget(widget_photo);
    // Receives the field from kioskRow but is not read here; the lambdas store the widgets in
    // members, which the other methods use.
    QWidget *field = nullptr;
    column->addWidget(kioskRow(widget, QStringLiteral("widget_15"), QStringLiteral("label_19"), QStringLiteral("设备名   "), &field, [this](QWidget *row) {
        comboBox_machine = new CustomComboBox(row);
        comboBox_machine->setObjectName(QStringLiteral("comboBox_machine"));
        comboBox_machine->setStyleSheet(kKioskComboStyle);
        comboBox_machine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Stands in until the machine reply arrives; deal_allMachineData clears it.
        comboBox_machine->addItem(QStringLiteral("获取设备中..."));
        return comboBox_machine;
    }));
    // Just the home-page form can link a picture to a new house, so the carousel form has no such
    // button.
    if (kind == 1) {
        column->addWidget(kioskRow(widget, QStringLiteral("widget_16"), QStringLiteral("label_20"), QStringLiteral("链接新房   "), &field, [this](QWidget *row) {
            pushButton_newHouse = new QPushButton(QStringLiteral("暂无"), row);
            pushButton_newHouse->setObjectName(QStringLiteral("pushButton_newHouse"));
            pushButton_newHouse->setCursor(Qt::PointingHandCursor);
            pushButton_newHouse->setStyleSheet(QStringLiteral("color:rgb(60,60,60);border:1px solid rgb(221,221,221);"
                                                              "text-align:left;padding-left:15px;"));
            return pushButton_newHouse;
        }));
    }
    column->addStretch(1);
    auto *buttonRow = new QWidget(widget);
    buttonRow->setObjectName(QStringLiteral("widget_6"));
    buttonRow->setMaximumHeight(40);
    auto *buttonLine = new QHBoxLayout(buttonRow);
    buttonLine->setContentsMargins(0, 0, 0, 0);
    pushButton_submit = new QPushButton(QStringLiteral("提交"), buttonRow);
    pushButton_submit->setObjectName(QStringLiteral("pushButton_submit"));
    pushButton_submit->setFixedHeight(40);
    pushButton_submit->setMaximumWidth(210);
    pushButton_submit->setCursor(Qt::PointingHandCursor);
    pushButton_submit->setStyleSheet(QStringLiteral("background-color:rgb(12,145,235);color:white;border:none;"
                                                    "font:16px \"微软雅黑\";border-radius:20px;"));
    buttonLine->addWidget(pushButton_submit);
    column->addWidget(buttonRow);

    // Comes after the combo is built, because the reply handler fills it.
    download_allMachina();
    connect(label_photo, &ImageShowLabel::clickLabel, this, &WatchHouseMachineAddPhotoWidget::choosePhoto);
    label_photo->setPressableByKeyboard();
    // The carousel form built no house button, so there is nothing to connect.
    if (pushButton_newHouse)
        connect(pushButton_newHouse, &QPushButton::clicked, this, &WatchHouseMachineAddPhotoWidget::chooseNewHouse);
    connect(comboBox_machine, QOverload<int>::of(&QComboBox::activated), this, &WatchHouseMachineAddPhotoWidget::activedIndex);
    connect(pushButton_submit, &QPushButton::clicked, this, &WatchHouseMachineAddPhotoWidget::submitData);
}

// compressionDone compares the number in a result's tag with m_pick, which is how a result that
// comes this late is left out.
WatchHouseMachineAddPhotoWidget::~WatchHouseMachineAddPhotoWidget()
{
    // The workers stop with the editor; their results are dropped.
    m_pick = -1;
}

void WatchHouseMachineAddPhotoWidget::download_allMachina()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachineAddPhotoWidget::deal_allMachineData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_mybindposts, QByteArray());
}

// Fills the combo without a prompt entry, unlike the list page, so here the combo index equals the
// index in m_machines. With no machine bound, noDeviceBlind is emitted and m_kid is not set.
void WatchHouseMachineAddPhotoWidget::deal_allMachineData(QJsonValue result_value)
{
    QStringList names;
    if (!machineRecords(this, result_value, &m_machines, &names))
        return;
    comboBox_machine->clear();
    comboBox_machine->addItems(names);
    comboBox_machine->setComboItemHeight(30);
    if (m_machines.isEmpty()) {
        emit noDeviceBlind();
        return;
    }
    // The first machine is preselected. setCurrentIndex does not emit activated, so activedIndex
    // will not run and the id has to be stored by hand.
    m_kid = RecordId::of(m_machines.first().value(QStringLiteral("id")));
    comboBox_machine->setCurrentIndex(0);
}

// The id is reset first, so an index outside the list leaves no machine chosen and submitData
// refuses, instead of sending the picture to the machine chosen before.
void WatchHouseMachineAddPhotoWidget::activedIndex(int index)
{
    m_kid = RecordId();
    if (index >= 0 && index < m_machines.size())
        m_kid = RecordId::of(m_machines.at(index).value(QStringLiteral("id")));
}

void WatchHouseMachineAddPhotoWidget::choosePhoto()
{
    const QString start = AppPaths::pickerStartDir();
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, m_kind == 0 ? tr("选取图片") : tr("选取户型图"), start,
                                                      tr("图片文件(*.jpg *.png)")));
    // An empty path changes nothing: the picture taken earlier, if there is one, stays ready to
    // submit.
    if (!file.isEmpty())
        takePhoto(file);
}

// Starts two compressions of the same file, one per size limit. Each carries the tag {pick, size},
// for example {3, 1} and {3, 2} for the third pick, by which compressionDone tells old from new
// and normal from HD.
void WatchHouseMachineAddPhotoWidget::takePhoto(const QString &file)
{
    // A new pick replaces the one before; its late results are dropped.
    ++m_pick;
    m_pending = 2;
    // Just the working pair is cleared. m_normal and m_hd keep the last finished picture until
    // both new copies succeed, so a failed pick does not lose it.
    m_pickNormal.clear();
    m_pickHd.clear();
    m_processing = true;
    // A second pick made while the first is still being worked on goes on under the overlay
    // already shown, not under another on top of it.
    if (!m_photoBusy)
        m_photoBusy = QProgressIndicator::showWaitOverlay(widget_photo, true, QString());
    const int pick = m_pick;
    auto handler = [this](const QString &address, const QVariant &value) { compressionDone(address, value); };
    m_threads << PhotoCompression::startInThread(this, file, QVariantList{pick, 1}, kNormalCopyLimit, QString(), 1.0,
                                                 handler);
    m_threads << PhotoCompression::startInThread(this, file, QVariantList{pick, 2}, kHdCopyLimit, QString(), 1.0,
                                                 handler);
}

// Collects the two results in whichever order they come. The first takes m_pending from 2 to 1 and
// returns; the second takes it to 0 and finishes the pick.
void WatchHouseMachineAddPhotoWidget::compressionDone(const QString &address, const QVariant &value)
{
    const QVariantList tag = value.toList();
    // A result of an earlier pick must be dropped before m_pending is touched. If pick 3 is
    // replaced by pick 4, a late {3, 1} would otherwise count as one of the two results that pick
    // 4 waits for.
    if (tag.size() != 2 || tag.at(0).toInt() != m_pick)
        return;
    if (tag.at(1).toInt() == 1)
        m_pickNormal = address;
    else
        m_pickHd = address;
    if (--m_pending > 0)
        return;
    m_processing = false;
    if (m_photoBusy)
        m_photoBusy->stopAnimation();
    // An empty address means that copy was not made. Both are needed, so one missing copy rejects
    // the pick and the preview stays as it was.
    if (m_pickNormal.isEmpty() || m_pickHd.isEmpty()) {
        showAlert(QStringLiteral("图片处理失败，请重新选择图片！"));
        return;
    }
    // The pair is taken over together, which is why submitData need test just m_hd to know whether
    // a picture is ready.
    m_normal = m_pickNormal;
    m_hd = m_pickHd;
    label_photo->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(m_normal));
}

// Opens the house chooser in a pop-up. The chosen id goes to m_itemId, which realSubmitData sends;
// the button merely displays the name.
void WatchHouseMachineAddPhotoWidget::chooseNewHouse()
{
    auto *chooser = new NewHouseChooseWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(412, 662), QStringLiteral("选择链接新房"), chooser);
    connect(chooser, &NewHouseChooseWidget::chooseNewHouse, this, [this, popup](const NewHouseList_Model::ListData &row) {
        popup->closeWidget();
        m_itemId = row.id;
        setLiteralText(pushButton_newHouse, row.name);
    });
}

// Checks the form, then uploads both copies; the record itself is posted by realSubmitData once
// their addresses are known. m_submitting is tested first, so a second press during a submission
// does nothing.
void WatchHouseMachineAddPhotoWidget::submitData()
{
    if (m_submitting)
        return;
    if (m_hd.isEmpty()) {
        showAlert(QStringLiteral("请选择图片！"), label_photo);
        return;
    }
    if (!m_kid.isValid()) {
        showAlert(QStringLiteral("请选择看房机！"), comboBox_machine);
        return;
    }
    // Reached when an earlier picture is complete and a newer one is still being compressed.
    // Without this stop the older picture would be sent although the user has already replaced it.
    if (m_processing) {
        showAlert(QStringLiteral("正在处理图片中，请稍等！"));
        return;
    }
    m_submitting = true;
    m_submitBusy = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel normal;
    // The index marks the copy, 1 for normal and 2 for HD; the finish handler sorts the returned
    // addresses by it and does not rely on their order.
    normal.index = 1;
    normal.path = m_normal;
    PhotosUploadObject::PhotosModel hd;
    hd.index = 2;
    hd.path = m_hd;
    auto *upload = new PhotosUploadObject(this);
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
                // Deletion is deferred, because the uploader is still emitting this signal and is
                // asked for its failed positions below.
                upload->deleteLater();
                QString normalUrl;
                QString hdUrl;
                for (const PhotosUploadObject::PhotosModel &item : list)
                    (item.index == 1 ? normalUrl : hdUrl) = item.url;
                if (!upload->failedPositions().isEmpty() || normalUrl.isEmpty() || hdUrl.isEmpty()) {
                    // A machine would show an empty picture: nothing is added,
                    // and the picked copies stay for the next press.
                    m_submitting = false;
                    if (m_submitBusy)
                        m_submitBusy->stopAnimation();
                    showAlert(QStringLiteral("图片上传失败，请检查网络后重试！"));
                    return;
                }
                // From here the members hold the uploaded addresses in place of the local paths,
                // which is what realSubmitData sends.
                m_normal = normalUrl;
                m_hd = hdUrl;
                realSubmitData();
            });
    upload->uploadPhotos(api::app_upphoto, {normal, hd}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

// Posts the picture record, and expects submitData's upload to have put server addresses into
// m_normal and m_hd. Both kinds send the two addresses and the machine id; a carousel picture adds
// "type", a home-page picture the linked house as "itemid".
void WatchHouseMachineAddPhotoWidget::realSubmitData()
{
    FormBody body;
    body.add(QStringLiteral("hdphoto"), m_hd).add(QStringLiteral("photo"), m_normal).add(QStringLiteral("kid"), m_kid);
    if (m_kind == 0)
        body.add(QStringLiteral("type"), 0);
    else
        body.add(QStringLiteral("itemid"), m_itemId);
    // The submission's own cover has been on since the pictures went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        m_kind == 0 ? api::nhouse_kfjlunboadAdd : api::nhouse_kfjpageadadd, body);
    if (!request)
        return;
    // Ends what submitData began: the guard against a second press and the wait cover both last
    // through the upload and this request.
    connect(request, &NetRequestObjecet::loadFinish, this, [this] {
        m_submitting = false;
        if (m_submitBusy)
            m_submitBusy->stopAnimation();
    });
    // The reply is passed straight on as addSuccess, so the pop-up does not close before the
    // server has accepted the picture.
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachineAddPhotoWidget::addSuccess);
}

// Shows a refusal tied to the control it concerns. Messages about no single control, such as a
// failed upload, come without a field.
void WatchHouseMachineAddPhotoWidget::showAlert(QString txt, QWidget *field)
{
    refuse(fieldRefusal(field, txt));
}

WatchHouseMachineAddScrollPhotoWidget::WatchHouseMachineAddScrollPhotoWidget(QWidget *parent)
    : WatchHouseMachineAddPhotoWidget(parent, 0)
{
}

WatchHouseMachineAddHomePagePhotoWidget::WatchHouseMachineAddHomePagePhotoWidget(QWidget *parent)
    : WatchHouseMachineAddPhotoWidget(parent, 1)
{
}

/*
 * Edits one house type, new or stored, with a picture, its figures, tags and a description.
 * setData() fills the form for a stored one; without it the form creates a new one under the
 * project. A picked picture is compressed into two copies, which replace the earlier pair only
 * when both succeed. On submit the fields are copied into members and checked, both copies go
 * through the uploader, and submitBody() builds the request from those members. m_submitting
 * blocks a second submission until endSubmit() clears it.
 */
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "core/JsonFields.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"
#include "widgets/requests/LatestRequest.h"

#include "newhouse/album/NewHouseAlbumKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/StoredChoice.h"
#include "widgets/controls/KeptText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kEditorBox[] = "border:1px solid rgb(221, 221, 221);";

// The text is inserted into rich text as it stands, so a caption must not contain characters that
// HTML would read as markup. The fixed width lines up the captions of the different rows.
QLabel *fieldCaption(const QString &text, bool mandatory, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(mandatory ? QStringLiteral("%1<span style=\"color:red;\">*</span>").arg(text) : text);
    label->setFixedWidth(90);
    return label;
}

QLineEdit *plainLine(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QLatin1String(kEditorBox));
    edit->setMinimumHeight(30);
    return edit;
}

// True for text that reads as a number of zero or less: "0" and "0.00" give true, "83.5" false.
// Empty text is not a number and gives false, so submitData() tests for empty fields separately
// and before this.
bool isZeroFigure(const QString &figure)
{
    bool isNumber = false;
    const double value = figure.toDouble(&isNumber);
    return isNumber && value <= 0;
}

} // namespace

// Builds the form from top to bottom, then requests the tags on offer and connects the signals.
// The combo boxes get their entries here, so setData() can select a stored value among them
// afterwards.
NewHouseAlbumHuTypeAddWidget::NewHouseAlbumHuTypeAddWidget(RecordId productId, QWidget *parent)
    : QWidget(parent)
    , m_productId(productId)
    , m_pool(new PhotoCompressionPool(this, 2))
{
    setObjectName(QStringLiteral("NewHouseAlbumHuTypeAddWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#NewHouseAlbumHuTypeAddWidget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    resize(700, 650);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background:white;"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 10, 30, 10);
    column->setSpacing(5);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    m_photoBlock = new QWidget(content);
    m_photoBlock->setObjectName(QStringLiteral("widget_photo"));
    auto *photoRow = new QHBoxLayout(m_photoBlock);
    m_photoLabel = new ImageShowLabel(m_photoBlock);
    m_photoLabel->setObjectName(QStringLiteral("label_photo"));
    m_photoLabel->setMaximumWidth(300);
    m_photoLabel->setFixedHeight(185);
    m_photoLabel->setMinimumWidth(300);
    m_photoLabel->setCursor(Qt::PointingHandCursor);
    m_photoLabel->setBackgroundImage(QString());
    photoRow->addStretch();
    photoRow->addWidget(m_photoLabel);
    photoRow->addStretch();
    column->addWidget(m_photoBlock);

    // Adds a row of fixed height to the form and returns its empty layout for the caller to fill.
    // The rows appear in the order of the calls.
    auto pairRow = [content, column](int height) {
        auto *row = new QWidget(content);
        row->setFixedHeight(height);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(row);
        return layout;
    };
    QHBoxLayout *first = pairRow(40);
    m_titleEdit = plainLine(QStringLiteral("lineEdit_title"), QStringLiteral("请输入户型标题"), content);
    m_status = new CustomComboBox(content);
    m_status->setObjectName(QStringLiteral("comboBox_status"));
    m_status->addItems({QStringLiteral("在售"), QStringLiteral("待售"), QStringLiteral("售罄")});
    first->addWidget(fieldCaption(QStringLiteral("标题"), true, content));
    first->addWidget(m_titleEdit, 1);
    first->addWidget(fieldCaption(QStringLiteral("状态"), false, content));
    first->addWidget(m_status, 1);

    QHBoxLayout *second = pairRow(40);
    m_size = plainLine(QStringLiteral("lineEdit_size"), QStringLiteral("户型面积"), content);
    m_price = plainLine(QStringLiteral("lineEdit_price"), QStringLiteral("户型总价"), content);
    second->addWidget(fieldCaption(QStringLiteral("面积"), true, content));
    second->addWidget(m_size, 1);
    second->addWidget(new QLabel(QStringLiteral("平"), content));
    second->addWidget(fieldCaption(QStringLiteral("总价"), true, content));
    second->addWidget(m_price, 1);
    second->addWidget(new QLabel(QStringLiteral("万"), content));
    // The cards and the detail show these as numbers with their units
    // ("83m²", "129 万/套"), so letters are refused at the field with a word.
    // Square metres to the hundredth; ten thousands of yuan to the yuan.
    acceptAmount(m_size, 6, 2);
    acceptAmount(m_price, 6, 4);

    QHBoxLayout *third = pairRow(40);
    m_orientation = new CustomComboBox(content);
    m_orientation->setObjectName(QStringLiteral("comboBox_Orientate"));
    m_orientation->addItems({QStringLiteral("其他"), QStringLiteral("东"), QStringLiteral("南"), QStringLiteral("西"),
                             QStringLiteral("北"), QStringLiteral("东西"), QStringLiteral("南北"), QStringLiteral("南南"),
                             QStringLiteral("东南"), QStringLiteral("东北"), QStringLiteral("西南"), QStringLiteral("西北")});
    third->addWidget(fieldCaption(QStringLiteral("朝向"), false, content));
    third->addWidget(m_orientation, 1);
    third->addWidget(fieldCaption(QStringLiteral("居室"), true, content));
    m_shi = plainLine(QStringLiteral("lineEdit_shi"), QString(), content);
    m_ting = plainLine(QStringLiteral("lineEdit_ting"), QString(), content);
    m_wei = plainLine(QStringLiteral("lineEdit_wei"), QString(), content);
    const QStringList units{QStringLiteral("室"), QStringLiteral("厅"), QStringLiteral("卫")};
    // Same order as the units above, since the loop pairs the two lists by index. setData() and
    // getAllData() rely on the order room, hall, bath as well.
    const QList<QLineEdit *> roomEdits{m_shi, m_ting, m_wei};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *edit = roomEdits.at(i);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaximumWidth(40);
        acceptCounts(edit);
        third->addWidget(edit);
        third->addWidget(new QLabel(units.at(i), content));
    }

    m_tagsRow = new QWidget(content);
    m_tagsRow->setObjectName(QStringLiteral("widget_tags"));
    m_tagsRow->setMinimumHeight(40);
    auto *tagRow = new QHBoxLayout(m_tagsRow);
    tagRow->setContentsMargins(0, 0, 0, 0);
    m_tagsButton = new QToolButton(m_tagsRow);
    m_tagsButton->setObjectName(QStringLiteral("tagsToolButton"));
    m_tagsButton->setText(QStringLiteral("标签"));
    m_tagsButton->setFixedWidth(90);
    m_tagsButton->setCursor(Qt::PointingHandCursor);
    m_tagsButton->setStyleSheet(QStringLiteral("border:0px;color:rgb(12, 145, 235);text-decoration:underline;"));
    m_tagsView = new ApplicationItemChooseView(m_tagsRow);
    m_tagsView->setObjectName(QStringLiteral("tagsWidget"));
    tagRow->addWidget(m_tagsButton);
    tagRow->addWidget(m_tagsView, 1);
    column->addWidget(m_tagsRow);

    auto *explain = new QWidget(content);
    explain->setFixedHeight(180);
    auto *explainRow = new QHBoxLayout(explain);
    explainRow->setContentsMargins(0, 0, 0, 0);
    m_content = new QTextEdit(explain);
    m_content->setObjectName(QStringLiteral("textEdit_content"));
    m_content->setPlaceholderText(QStringLiteral("请输入户型的解读"));
    m_content->setAcceptRichText(false);
    m_content->setContextMenuPolicy(Qt::NoContextMenu);
    m_content->setStyleSheet(QLatin1String(kEditorBox));
    auto *explainCaption = new QLabel(QStringLiteral("户型解读："), explain);
    explainCaption->setFixedWidth(90);
    explainCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    explainRow->addWidget(explainCaption);
    explainRow->addWidget(m_content, 1);
    column->addWidget(explain);
    column->addStretch();

    m_submit = new QPushButton(QStringLiteral("提交"), this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setFixedHeight(40);
    m_submit->setMinimumWidth(210);
    m_submit->setMaximumWidth(210);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(QStringLiteral("background-color:rgb(12, 145, 235);color:white;font:16px \"微软雅黑\";"
                                           "border-radius:20px;"));
    auto *submitRow = new QHBoxLayout;
    submitRow->addStretch();
    submitRow->addWidget(m_submit);
    submitRow->addStretch();
    outer->addLayout(submitRow);

    downloadTags();
    m_photoLabel->setScaledSize(300, 185);
    m_status->setComboItemHeight(30);
    m_orientation->setComboItemHeight(30);
    huTypePhotoTags();
    connect(m_photoLabel, &ImageShowLabel::clickLabel, this, &NewHouseAlbumHuTypeAddWidget::choosePhoto);
    m_photoLabel->setPressableByKeyboard();
    connect(m_submit, &QPushButton::clicked, this, &NewHouseAlbumHuTypeAddWidget::submitData);
    // Called once per finished copy, with the map that setPhotoFile() gave to the pool. The new
    // paths are held in m_newPhoto and m_newHdPhoto until both copies have answered.
    connect(m_pool, &PhotoCompressionPool::compressed, this, [this](const QString &path, const QVariant &value) {
        const QVariantMap task = value.toMap();
        // Late results must leave before the count below is lowered. If a second picture is picked
        // while one copy of the first is still running, that copy carries the old serial, and the
        // count of two belongs to the new picture alone.
        if (jsonfields::number(task.value(QStringLiteral("serial"))) != m_photoSerial)
            return;   // a copy of a floor plan replaced meanwhile
        (jsonfields::flag(task.value(QStringLiteral("hd"))) ? m_newHdPhoto : m_newPhoto) = path.isEmpty() ? QStringLiteral("-") : path;
        // A failed copy is held as "-" and not reported yet, so the overlay stays and the alert
        // appears once, after both copies have answered, even if both failed.
        if (--m_pending > 0)
            return;
        if (m_photoOverlay)
            m_photoOverlay->stopAnimation();
        m_photoOverlay.clear();
        // On failure m_photo and m_hdphoto are left alone, so the picture chosen or loaded before
        // stays on show and can still be submitted.
        if (m_newPhoto == QLatin1String("-") || m_newHdPhoto == QLatin1String("-")) {
            showAlert(QStringLiteral("户型图无法读取，请重新选择！"));
            return;
        }
        // Both copies are made: only now do they replace the earlier ones.
        m_photo = m_newPhoto;
        m_hdphoto = m_newHdPhoto;
        m_photoLabel->setBackgroundImage(m_photo, false, 0);
    });
}

// Stops the pool while the members that its result handler writes to still exist; as a child the
// pool itself is deleted later, by the base class destructor.
NewHouseAlbumHuTypeAddWidget::~NewHouseAlbumHuTypeAddWidget()
{
    m_pool->stop();
}

// Fills the form from a stored house type. The id taken here also decides the kind of submission:
// with a valid id the entry is modified, without one a new entry is added to the project.
void NewHouseAlbumHuTypeAddWidget::setData(const QVariantMap &row)
{
    auto text = [&row](const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
    m_huTypeId = RecordId::of(row.value(QStringLiteral("id")));
    m_photo = text("photos");
    // Without a stored picture the label keeps the empty background given to it in the
    // constructor.
    if (!m_photo.isEmpty())
        m_photoLabel->setBackgroundImage(m_photo, false, 0);
    m_hdphoto = text("hdphotos");
    // A state or orientation stored that the list lacks is offered beside
    // the others and chosen, so that a save leaves it as it was.
    showStoredChoice(m_status, text("state"));
    m_titleEdit->setText(text("title"));
    showStoredChoice(m_orientation, text("chaoxiang"));
    // Splitting at the unit characters leaves the numbers: "2室1厅1卫" gives "2", "1", "1" and an
    // empty rest, which the limit of three ignores. "2室1厅" gives "2", "1" and an empty piece,
    // which toInt() turns into 0 for the third box.
    const QStringList pieces = text("jushi").split(QRegularExpression(QStringLiteral("[室厅卫]")));
    const QList<QLineEdit *> rooms{m_shi, m_ting, m_wei};
    for (int i = 0; i < 3 && i < pieces.size(); ++i)
        rooms.at(i)->setText(QString::number(pieces.at(i).toInt()));
    m_storedJushi = text("jushi");
    // Read back from the boxes after they are filled, so that getAllData() can tell whether the
    // user has changed them. "2室1厅" is on show as 2, 1, 0, and comparing the boxes with the stored
    // text itself would not work.
    m_shownRooms = QStringList{m_shi->text(), m_ting->text(), m_wei->text()};
    m_size->setText(text("mianji"));
    m_price->setText(text("ckjia"));
    // Typed text, never markup.
    keepText(m_content, text("jiedu"));
    QList<QVariantMap> items;
    for (const QString &tag : jsonfields::texts(row.value(QStringLiteral("tags")))) {
        if (!tag.isEmpty())
            items << QVariantMap{{QStringLiteral("title"), tag}};
    }
    m_tagsView->setAddHousePeiTao(items, 4);
}

void NewHouseAlbumHuTypeAddWidget::choosePhoto()
{
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, QStringLiteral("选取户型图"),
                                                      AppPaths::pickerStartDir(),
                                                      tr("图片文件(*.jpg *.png)")));
    if (!file.isEmpty())
        setPhotoFile(file);
}

// Starts both copies of a newly picked picture. The raised serial makes results of an earlier pick
// stale, so the count is set to two and not added to. m_photo and m_hdphoto keep the earlier
// picture for now.
void NewHouseAlbumHuTypeAddWidget::setPhotoFile(const QString &path)
{
    ++m_photoSerial;
    m_pending = 2;
    m_newPhoto.clear();
    m_newHdPhoto.clear();
    // A second pick during compression keeps the overlay that is already on. The result handler
    // clears the pointer when both copies are done, so the next pick gets a new one.
    if (!m_photoOverlay)
        m_photoOverlay = QProgressIndicator::showWaitOverlay(m_photoBlock, true, QString());
    m_pool->compress(path, QVariantMap{{QStringLiteral("serial"), m_photoSerial}, {QStringLiteral("hd"), false}}, 153600, 1.0);
    m_pool->compress(path, QVariantMap{{QStringLiteral("serial"), m_photoSerial}, {QStringLiteral("hd"), true}}, 1572864, 1.0);
}

// Connects the tag row, so it needs the row, button and view to have been created. The row follows
// the height the view reports but stays at 40 or more: 25 gives 40, 76 gives 76.
void NewHouseAlbumHuTypeAddWidget::huTypePhotoTags()
{
    connect(m_tagsView, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { m_tagsRow->setMinimumHeight(qMax(height, 40)); });
    connect(m_tagsButton, &QToolButton::clicked, this, &NewHouseAlbumHuTypeAddWidget::addhuTypePhotoTags);
    connect(m_tagsView, &ApplicationItemChooseView::click, this, &NewHouseAlbumHuTypeAddWidget::addhuTypePhotoTags);
    m_tagsView->setPickerButton(m_tagsButton);
}

// Opens the chooser with the titles now in the view as its selection. The answer replaces the
// view's whole content, so a tag the user has deselected disappears. The tags on offer are those
// received so far; before the server has answered the list is empty.
void NewHouseAlbumHuTypeAddWidget::addhuTypePhotoTags()
{
    QStringList chosen;
    for (const QVariantMap &item : m_tagsView->getItemList())
        chosen << jsonfields::text(item.value(QStringLiteral("title")));
    auto *chooser = new AddTagWidget(this);
    chooser->setTagList(m_offeredTags, chosen, 5);
    chooser->setTitle(QStringLiteral("选择户型标签"));
    connect(chooser, &AddTagWidget::backChooseValue, this, [this](const QStringList &titles) {
        QList<QVariantMap> items;
        for (const QString &title : titles)
            items << QVariantMap{{QStringLiteral("title"), title}};
        m_tagsView->setAddHousePeiTao(items, 4);
    });
    chooser->show();
}

// The constructor starts this once. The handlers are connected before download() so that no signal
// can be missed, and the request is released when it reports loadFinish.
void NewHouseAlbumHuTypeAddWidget::downloadTags()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseAlbumHuTypeAddWidget::deal_tagsData);
    request->download(api::nhouse_getnewhouseconfig);
}

// Appends to the offered tags and leaves out empty ones. A chooser that is already open was given
// the list as it stood when it opened.
void NewHouseAlbumHuTypeAddWidget::deal_tagsData(QJsonValue result_value)
{
    for (const QString &text : jsonfields::texts(result_value.toObject().value(QStringLiteral("hxtags")))) {
        if (!text.isEmpty())
            m_offeredTags << text;
    }
}

// Copies the form into the members that submitData() checks and submitBody() sends. What the user
// changes after this call is not part of the running submission.
void NewHouseAlbumHuTypeAddWidget::getAllData()
{
    m_state = m_status->currentText();
    m_title = m_titleEdit->text();
    m_chaoxiang = m_orientation->currentText();
    // Rooms left as they were shown go back in the words they were stored
    // in ("2室1厅" stays without its baths).
    const QStringList rooms{m_shi->text(), m_ting->text(), m_wei->text()};
    // Without this test an untouched "2室1厅" would be sent as "2室1厅0卫". As soon as one box differs,
    // the text is built from all three, and an empty box counts as 0: "3", "" and "1" give
    // "3室0厅1卫".
    if (!m_storedJushi.isEmpty() && rooms == m_shownRooms)
        m_jushi = m_storedJushi;
    else
        m_jushi = QStringLiteral("%1室%2厅%3卫").arg(m_shi->text().toInt()).arg(m_ting->text().toInt()).arg(m_wei->text().toInt());
    m_mianji = m_size->text();
    m_ckjia = m_price->text();
    m_jiedu = keptText(m_content);
    QStringList titles;
    for (const QVariantMap &item : m_tagsView->getItemList())
        titles << jsonfields::text(item.value(QStringLiteral("title")));
    m_tags = titles.join(QLatin1Char(','));
}

// The field is the one the user has to correct. Alerts about processing, an unreadable picture or
// a failed upload concern no single field and are given without one.
void NewHouseAlbumHuTypeAddWidget::showAlert(QString txt, QWidget *field)
{
    refuse(fieldRefusal(field, txt));
}

// Reads the form first, so the checks see what is on show now. They stop at the first problem, and
// m_submitting is set only after the last of them, so a refused submission leaves the button
// usable.
void NewHouseAlbumHuTypeAddWidget::submitData()
{
    if (m_submitting)
        return;
    getAllData();
    if (m_hdphoto.isEmpty())
        return showAlert(QStringLiteral("请选择户型图！"), m_photoLabel);
    if (m_title.isEmpty())
        return showAlert(QStringLiteral("请填写户型标题！"), m_titleEdit);
    if (m_mianji.isEmpty())
        return showAlert(QStringLiteral("请填写户型面积！"), m_size);
    if (m_ckjia.isEmpty())
        return showAlert(QStringLiteral("请填写户型总价！"), m_price);
    // The boxes take digits only, so a figure that reads as 0 is a zero
    // typed: a house type of 0 m² or 0 万 is shown on the cards as such.
    if (isZeroFigure(m_mianji))
        return showAlert(QStringLiteral("户型面积必须大于0"), m_size);
    if (isZeroFigure(m_ckjia))
        return showAlert(QStringLiteral("户型总价必须大于0"), m_price);
    // While a replacement picture is being compressed, m_photo and m_hdphoto still name the
    // earlier one; submitting now would send that picture instead of the one just picked.
    if (m_pending > 0)
        return showAlert(QStringLiteral("正在处理图片中，请稍等！"));
    m_submitting = true;
    m_submitOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    PhotosUploadObject::PhotosModel normal;
    // The indexes 1 and 2 are how uploadFinished() tells the normal copy from the HD one, whatever
    // their order in the answer. Both copies are handed over even when setData() filled them with
    // stored addresses.
    normal.index = 1;
    normal.path = m_photo;
    PhotosUploadObject::PhotosModel hd;
    hd.index = 2;
    hd.path = m_hdphoto;
    auto *uploader = new PhotosUploadObject(this);
    connect(uploader, &PhotosUploadObject::photosUpFinish, this,
            [this, uploader](const QList<PhotosUploadObject::PhotosModel> &list) { uploadFinished(list, uploader); });
    uploader->uploadPhotos(api::app_upphoto, {normal, hd}, {{QStringLiteral("type"), QStringLiteral("10")}});
}

// Ends a submission after a failed upload or when the final request reports loadFinish. The
// overlay pointer is a guarded one and is tested first, because the overlay may already be gone.
void NewHouseAlbumHuTypeAddWidget::endSubmit()
{
    m_submitting = false;
    if (m_submitOverlay)
        m_submitOverlay->stopAnimation();
    m_submitOverlay.clear();
}

// Takes the addresses out of the upload's answer and goes on to the save request only if both are
// there. The failures are read before the uploader is released.
void NewHouseAlbumHuTypeAddWidget::uploadFinished(const QList<PhotosUploadObject::PhotosModel> &list,
                                                  PhotosUploadObject *uploader)
{
    const bool failed = !uploader->failedPositions().isEmpty();
    uploader->deleteLater();
    QString photo, hdphoto;
    for (const PhotosUploadObject::PhotosModel &model : list) {
        if (model.index == 1)
            photo = model.url;
        else if (model.index == 2)
            hdphoto = model.url;
    }
    // A copy that arrived keeps its address; one that did not keeps its
    // local file, so the next submission sends only what is missing.
    if (!photo.isEmpty())
        m_photo = photo;
    if (!hdphoto.isEmpty())
        m_hdphoto = hdphoto;
    if (failed || photo.isEmpty() || hdphoto.isEmpty()) {
        endSubmit();
        showAlert(QStringLiteral("户型图上传失败，户型未保存，请检查网络后重新提交！"));
        return;
    }
    realSubmitData();
}

// Builds the body from the members set by getAllData() and uploadFinished(), so both must have
// run. A stored house type is named by its own id, a new one by the project it belongs to.
QByteArray NewHouseAlbumHuTypeAddWidget::submitBody() const
{
    FormBody body;
    body.add(QStringLiteral("state"), m_state)
        .add(QStringLiteral("title"), m_title)
        .add(QStringLiteral("chaoxiang"), m_chaoxiang)
        .add(QStringLiteral("jushi"), m_jushi)
        .add(QStringLiteral("mianji"), m_mianji)
        .add(QStringLiteral("ckjia"), m_ckjia)
        .add(QStringLiteral("jiedu"), m_jiedu)
        .add(QStringLiteral("photo"), m_photo)
        .add(QStringLiteral("hdphoto"), m_hdphoto)
        .add(QStringLiteral("tags"), m_tags);
    if (m_huTypeId.isValid())
        body.add(QStringLiteral("id"), m_huTypeId);
    else
        body.add(QStringLiteral("nhid"), m_productId);
    return body.toUtf8();
}

// The path is chosen by the same test of m_huTypeId as the id field in submitBody(); the two have
// to stay in step, as the add request carries nhid and the modify request id.
void NewHouseAlbumHuTypeAddWidget::realSubmitData()
{
    // The submission's own cover has been on since the picture went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        !m_huTypeId.isValid() ? api::nhouse_nhhuxingadd : api::nhouse_nhhuxingmodify, submitBody());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadFinish, this, &NewHouseAlbumHuTypeAddWidget::endSubmit);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseAlbumHuTypeAddWidget::addSuccess);
}

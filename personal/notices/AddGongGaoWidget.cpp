/*
 * Runs the form that publishes a notice or modifies an existing one. Staff, saved recipients and
 * compressed pictures arrive later through signals and are gathered in members. Publishing checks
 * the form, freezes the field values, uploads the pictures and posts the notice once no upload has
 * failed. A valid m_noticeId, set by setEditData(), turns adding into modifying and widens the
 * rights consulted. m_pending counts the pictures still being compressed and holds back choosing,
 * deleting and publishing; m_submitting keeps a second publication from starting during the first.
 */
#include "AddGongGaoWidget.h"
#include "widgets/pickers/SavedPeople.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/media/PictureChoice.h"
#include "platform/AppPaths.h"
#include "ui_AddGongGaoWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotosUploadObject.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/controls/KeptText.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// Checked in refusal() when publishing, not when choosing: 28 pictures plus 4 more are accepted
// and shown as 32/30, then refused. The number is also written out in the labels and in the
// refusal text, which must change with it.
constexpr int kMaxPictures = 30;
constexpr qint64 kPictureLimit = 153600;
constexpr int kPeopleTextWidth = 300;

// Positions count from 0 and the message from 1, so {0, 2} gives "1、3".
QString positionsText(const QList<int> &positions)
{
    QStringList numbers;
    for (int position : positions)
        numbers << QString::number(position + 1);
    return numbers.join(QStringLiteral("、"));
}

} // namespace

AddGongGaoWidget::AddGongGaoWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AddGongGaoWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->rightWidget->setAttribute(Qt::WA_StyledBackground);
    ui->gridLayout_pic->setAlignment(Qt::AlignTop);
    ui->label_noPhoto->setBackgroundImage(QStringLiteral(":/res/moren.png"));
    // Shortcuts to widgets owned by the form; they exist only after setupUi() has run.
    lineEdit_title = ui->lineEdit_title;
    lineEdit_author = ui->lineEdit_author;
    pushButton_sendPeople = ui->pushButton_sendPeople;
    textEdit = ui->textEdit;
    submitButton = ui->submitButton;
    rightWidget = ui->rightWidget;
    label_photoTitle = ui->label_photoTitle;
    stackedWidget_pic = ui->stackedWidget_pic;
    gridLayout_pic = ui->gridLayout_pic;
    // The server keeps these lengths; the fields keep them too.
    limitText(lineEdit_title, 100, QStringLiteral("标题"));
    limitText(lineEdit_author, 20, QStringLiteral("作者"));
    limitText(textEdit, 10000, QStringLiteral("正文"));

    m_pool = new PhotoCompressionPool(this, 2);
    // Copies made for a form that goes without publishing are not kept.
    m_pool->setRemoveDroppedCopies(true);
    connect(m_pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &place) { compressionResult(address, place.toInt()); });
    connect(pushButton_sendPeople, &QPushButton::clicked, this, &AddGongGaoWidget::chooseSendPeople);
    connect(submitButton, &QPushButton::clicked, this, &AddGongGaoWidget::readySubmitData);
    connect(ui->choosePicButton, &QPushButton::clicked, this, &AddGongGaoWidget::choosePic);
    connect(ui->label_noPhoto, &ImageShowLabel::clickLabel, this, &AddGongGaoWidget::choosePic);
    // A notice changed by an editor who sees part of the staff keeps the
    // recipients he cannot see; only those who left the company go.
    m_saved = new SavedPeople(this);
    connect(m_saved, &SavedPeople::peopleReady, this, [this] {
        // Without saved ids the recipients come from the staff list or the chooser, and this
        // signal must not overwrite them.
        if (m_viewerIds.isEmpty())
            return;
        m_recipients = m_saved->people();
        updateChoosePeopel();
    });
    // The empty picture chooses as the button beside it does, which Tab reaches.
    setKeyboardWay(ui->label_noPhoto, QStringLiteral("the button beside it chooses the pictures"), ui->choosePicButton);
    // The pictures' column stands beside the fields: 上传 and the tiles come
    // before 发布, which confirms them all.
    confirmLastInTabChain(this, submitButton);
    downloadStaffList();
}

AddGongGaoWidget::~AddGongGaoWidget()
{
    // The pool is a child object and is destroyed after this class's own members, so it is stopped
    // here while they still exist.
    m_pool->stop();
}

// The staff offered: those of the right to publish; a modification is
// also the work of the right to modify, whose range holds without the
// first. A user with neither is offered nobody (never the whole company).
int AddGongGaoWidget::staffScope() const
{
    // A range of 0 counts as a right; a negative one means none. With -1 for publishing, a new
    // notice gets -1, while an existing one gets whatever right 49 gives.
    const int publish = DayWorkChooseSendPeopleWidget::staffRangeOfRight(46);
    if (publish >= 0 || !m_noticeId.isValid())
        return publish;
    return DayWorkChooseSendPeopleWidget::staffRangeOfRight(49);
}

void AddGongGaoWidget::downloadStaffList()
{
    const int scope = staffScope();
    if (scope < 0)
        return;
    // Set only when a request really goes out. setEditData() reads it to ask again, this time with
    // the notice's id known, if the first attempt stopped at the missing right.
    m_staffAsked = true;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGongGaoWidget::dealAllStaffListData);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_allstaff, FormBody().add("type", scope));
}

void AddGongGaoWidget::dealAllStaffListData(const QJsonValue &value)
{
    if (!replyshape::isStoresWithStaff(value)) {
        tellWrongShapeOn(this);
        return;
    }
    QList<QVariantMap> staff;
    for (const QJsonValue &store : jsonfields::list(value))
        staff << jsonfields::maps(jsonfields::record(store).value(QStringLiteral("staff")));
    // A new notice starts with the whole offered staff as recipients. The button is given the
    // short label directly, because updateChoosePeopel() would list the names instead.
    if (m_viewerIds.isEmpty()) {
        m_recipients = staff;
        pushButton_sendPeople->setText(QStringLiteral("全体成员"));
    }
    // A modified notice's recipients follow once the company's members are in too.
    m_saved->setVisibleStaff(staff);
}

void AddGongGaoWidget::chooseSendPeople()
{
    // Worked out at the click, so a notice loaded after construction is already taken into
    // account.
    const int scope = staffScope();
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择发送范围"));
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &chosen) {
        // The chooser's result replaces the recipients whole; nothing is merged with the earlier
        // choice.
        m_recipients = chosen;
        updateChoosePeopel();
    });
    picker->initChooseData(m_recipients, false, scope, 0);
}

// Redraws the button from m_recipients, which remains the source for refusal() and for the ids
// sent. Code that changes the recipients has to call this afterwards or the button shows the old
// names.
void AddGongGaoWidget::updateChoosePeopel()
{
    QStringList names;
    for (const QVariantMap &member : qAsConst(m_recipients))
        names << jsonfields::text(member.value(QStringLiteral("name")));
    // A long list of names is cut to the button and shown whole as its tip,
    // so the form keeps its width.
    const QString text = names.isEmpty() ? QStringLiteral("请选择") : names.join(QStringLiteral(","));
    // Names are shown as typed: "&" is no shortcut, markup in the tip no markup.
    setLiteralToolTip(pushButton_sendPeople, names.isEmpty() ? QString() : text);
    setLiteralText(pushButton_sendPeople, pushButton_sendPeople->fontMetrics().elidedText(text, Qt::ElideRight, kPeopleTextWidth));
}

// Rebuilds the tiles from m_pictures. Afterwards the tile at position i of m_thumbnails shows
// picture i, which deletePhotoAgainLayout() relies on to find the picture of a tile.
void AddGongGaoWidget::loadPic()
{
    label_photoTitle->setText(QStringLiteral("图片：%1/30张").arg(m_pictures.size()));
    stackedWidget_pic->setCurrentIndex(m_pictures.isEmpty() ? 1 : 0);
    for (const QPointer<QWidget> &thumbnail : qAsConst(m_thumbnails)) {
        if (thumbnail) {
            // Taken out of the layout at once because deleteLater() acts only when control is back
            // in the event loop; until then the old tile would share its cell with the new one.
            gridLayout_pic->removeWidget(thumbnail);
            thumbnail->deleteLater();
        }
    }
    m_thumbnails.clear();
    for (int j = 0; j < m_pictures.size(); ++j) {
        auto *tile = new HouseDetailPictureListWidget(this);
        // Two columns, filled row by row: picture 3 goes to row 1, column 1.
        gridLayout_pic->addWidget(tile, j / 2, j % 2);
        tile->setPicture(m_pictures.at(j), QStringLiteral("图%1").arg(j + 1));
        tile->setEditMode();
        m_thumbnails << tile;
        // A lone picture gets an empty neighbour that occupies the second column. It is stored
        // after the tile, at position 1, so the tile positions still equal the picture positions.
        if (m_pictures.size() == 1) {
            auto *filler = new QWidget(this);
            gridLayout_pic->addWidget(filler, 0, 1);
            m_thumbnails << filler;
        }
        // Captures the tile, not its number, since deleting an earlier picture shifts the numbers.
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, tile] { deletePhotoAgainLayout(tile); });
    }
    // The new tiles bring new Tab stops, so the chain is arranged again to keep the submit button
    // last.
    confirmLastInTabChain(this, submitButton);
}

void AddGongGaoWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int at = m_thumbnails.indexOf(w);
    // A tile already deleted but not yet destroyed is no longer in the list, so a second signal
    // from it does nothing. During compression the deletion is ignored too.
    if (at < 0 || m_pending > 0)
        return;
    if (at < m_pictures.size()) {
        // The copy goes first, while the list still holds its path.
        PhotoCompressionPool::removeCompressedCopy(m_pictures.at(at));
        m_pictures.removeAt(at);
    }
    label_photoTitle->setText(QStringLiteral("公告图片：%1/30张").arg(m_pictures.size()));
    stackedWidget_pic->setCurrentIndex(m_pictures.isEmpty() ? 1 : 0);
    // All tiles leave the grid before any is put back, because those after the gap each move one
    // cell. With three pictures, deleting the first moves the second from (0,1) to (0,0) and the
    // third from (1,0) to (0,1).
    for (const QPointer<QWidget> &thumbnail : qAsConst(m_thumbnails)) {
        if (thumbnail)
            gridLayout_pic->removeWidget(thumbnail);
    }
    w->deleteLater();
    m_thumbnails.removeAt(at);
    for (int k = 0; k < m_thumbnails.size(); ++k) {
        if (m_thumbnails.at(k))
            gridLayout_pic->addWidget(m_thumbnails.at(k), k / 2, k % 2);
    }
}

void AddGongGaoWidget::choosePic()
{
    // m_batch and m_pending describe one batch at a time, so a new choice waits until the running
    // one has come back.
    if (m_pending > 0)
        return;
    const QStringList files = choosePictures(QFileDialog::getOpenFileNames(this, tr("选取图片"),
                                                            AppPaths::pickerStartDir(),
                                                            tr("图片文件(*.jpg *.png)")));
    addPictureFiles(files);
}

void AddGongGaoWidget::addPictureFiles(const QStringList &files)
{
    // A cancelled file dialog ends here, before an overlay is raised.
    if (files.isEmpty())
        return;
    if (!m_compressionOverlay)
        m_compressionOverlay = QProgressIndicator::showWaitOverlay(rightWidget, true, QString());
    // The pictures are shrunk side by side and come back as each is done:
    // each carries its place in the choice, which is the order they keep.
    m_batch = QStringList();
    for (int place = 0; place < files.size(); ++place) {
        // Reserves an empty slot for the result, so that a path can be stored by its place in
        // whatever order the results come.
        m_batch << QString();
        ++m_pending;
        m_pool->compress(files.at(place), QVariant(place), kPictureLimit, 1.0);
    }
}

void AddGongGaoWidget::compressionResult(const QString &path, int place)
{
    if (place >= 0 && place < m_batch.size())
        m_batch[place] = path;
    // The batch is taken over only with its last result. For three files finishing as 2, 0, 1 the
    // count goes 2, 1, 0, and the pictures are still added in the order 0, 1, 2.
    if (--m_pending > 0)
        return;
    m_pending = 0;
    // A slot left empty gave no usable picture and is skipped, so fewer pictures may be added than
    // were chosen.
    for (const QString &picture : qAsConst(m_batch)) {
        if (!picture.isEmpty())
            m_pictures << picture;
    }
    m_batch.clear();
    if (m_compressionOverlay)
        m_compressionOverlay->stopAnimation();
    // Forgotten after stopping, so the next batch raises an overlay of its own.
    m_compressionOverlay.clear();
    loadPic();
}

// Gives the first rule that fails, or an empty refusal when the form may go out. The author is not
// among the rules and may stay blank.
FieldRefusal AddGongGaoWidget::refusal() const
{
    if (fieldrules::isBlank(lineEdit_title->text()))
        return fieldRefusal(lineEdit_title, QStringLiteral("请输入公告标题！"));
    // The range is chosen by its button, which opens the people chooser.
    if (m_recipients.isEmpty())
        return fieldRefusal(pushButton_sendPeople, QStringLiteral("请选择发送范围！"));
    if (fieldrules::isBlank(keptText(textEdit)))
        return fieldRefusal(textEdit, QStringLiteral("请填写公告内容！"));
    // About the pictures as a whole: no one field to mend.
    if (m_pictures.size() > kMaxPictures)
        return fieldRefusal(nullptr, QStringLiteral("请减少图片数量，公告至多有30张图片！"));
    // Pictures of a running batch are not in m_pictures yet; publishing now would leave them out.
    if (m_pending > 0)
        return fieldRefusal(nullptr, QStringLiteral("正在处理图片请稍后！"));
    return {};
}

void AddGongGaoWidget::readySubmitData()
{
    if (m_submitting)
        return;
    // Comes before m_submitting is set, so a refused form can be submitted again as soon as it is
    // mended.
    if (refuse(refusal()))
        return;
    // The values are copied here because submitData() may run much later, after the upload; it
    // then sends what was checked, not what the fields hold by that time.
    m_title = lineEdit_title->text();
    m_author = lineEdit_author->text();
    m_content = keptText(textEdit);
    RecordIds ids;
    for (const QVariantMap &member : qAsConst(m_recipients))
        ids << RecordId::of(member.value(QStringLiteral("id")));
    m_viewer = recordids::join(ids);
    m_submitting = true;
    m_submissionOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Without pictures there is nothing to upload, and m_picture is emptied so that no addresses
    // from an earlier attempt are sent.
    if (m_pictures.isEmpty()) {
        m_picture.clear();
        submitData();
        return;
    }
    QList<PhotosUploadObject::PhotosModel> models;
    for (int i = 0; i < m_pictures.size(); ++i) {
        PhotosUploadObject::PhotosModel model;
        // The index ties a result to its place in m_pictures, the same numbering that the failure
        // message uses.
        model.index = i;
        model.path = m_pictures.at(i);
        models << model;
    }
    auto *upload = new PhotosUploadObject(this);
    // A failed batch is told once, below, with the server's reason.
    upload->tellNothing();
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
                upload->deleteLater();
                // Pictures that arrived keep their address, so a second
                // "发布" sends only those that did not.
                QStringList addresses;
                for (int i = 0; i < list.size() && i < m_pictures.size(); ++i) {
                    // An address equal to the stored text means the picture was already on the
                    // server, from the notice itself or an earlier attempt, and has no local copy
                    // to remove. Otherwise the copy is removed before its path is overwritten.
                    if (!list.at(i).url.isEmpty() && list.at(i).url != m_pictures.at(i)) {
                        PhotoCompressionPool::removeCompressedCopy(m_pictures.at(i));
                        m_pictures[i] = list.at(i).url;
                    }
                    addresses << list.at(i).url;
                }
                const QList<int> failed = upload->failedPositions();
                // One failure holds back the whole notice. If the second of three fails, the
                // message names 2, while the first and third already hold their addresses for the
                // next attempt.
                if (!failed.isEmpty()) {
                    stopSubmissionOverlay();
                    const QString reason = upload->refusalReason();
                    showWarning(QStringLiteral("第%1张图片上传失败%2，公告未发布，请重新发布！")
                                    .arg(positionsText(failed),
                                         reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason)));
                    return;
                }
                // Reached only when no position failed; the addresses are joined in the order of
                // the pictures.
                m_picture = addresses.join(QStringLiteral(","));
                submitData();
            });
    upload->uploadPhotos(api::app_upphoto, models, {{QStringLiteral("type"), QStringLiteral("2")}});
}

// Called straight from readySubmitData() or from the end of the upload. It reads the frozen
// members, not the fields.
void AddGongGaoWidget::submitData()
{
    FormBody body;
    body.add("title", m_title).add("cauthor", m_author).add("content", m_content).add("viewer", m_viewer)
        .add("picture", m_picture);
    // The id goes along just for a modification, by the same test that picks the request address
    // below.
    if (m_noticeId.isValid())
        body.add("id", m_noticeId);
    // The submission's own cover has been on since the pictures went up.
    auto *request = FormSender(this).once().coverOn(nullptr).post(
        m_noticeId.isValid() ? api::workcenter_editnotice : api::workcenter_addnotice, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGongGaoWidget::submitSuccess);
    connect(request, &NetRequestObjecet::loadFinish, this, &AddGongGaoWidget::stopSubmissionOverlay);
}

// Ends the submission as a whole: the form accepts "发布" again and the cover goes. A failed upload
// calls it directly, a posted notice through loadFinish.
void AddGongGaoWidget::stopSubmissionOverlay()
{
    m_submitting = false;
    if (m_submissionOverlay)
        m_submissionOverlay->stopAnimation();
    m_submissionOverlay.clear();
}

void AddGongGaoWidget::submitSuccess()
{
    emit publishSuccess();
}

void AddGongGaoWidget::setEditData(const QVariantMap &record)
{
    // Must be set before downloadStaffList() is called below, because staffScope() considers the
    // right to modify only for a valid id.
    m_noticeId = RecordId::of(record.value(QStringLiteral("id")));
    lineEdit_title->setText(jsonfields::text(record.value(QStringLiteral("title"))));
    lineEdit_author->setText(jsonfields::text(record.value(QStringLiteral("cauthor"))));
    keepText(textEdit, jsonfields::text(record.value(QStringLiteral("content"))));
    m_viewerIds.clear();
    // Only whole positive numbers are kept: "3,,x,0,12" gives 3 and 12.
    for (const QString &part : jsonfields::text(record.value(QStringLiteral("viewer"))).split(QLatin1Char(','))) {
        bool ok = false;
        if (!part.isEmpty() && part.toInt(&ok, 10) > 0 && ok)
            m_viewerIds << part;
    }
    // The list asked at construction went by the right to publish alone.
    if (!m_staffAsked)
        downloadStaffList();
    // If no id is left, the recipients stay as they are for a new notice, and the peopleReady
    // handler leaves them alone too.
    if (!m_viewerIds.isEmpty()) {
        // Nobody is sent to until the notice's own recipients are known.
        m_recipients.clear();
        updateChoosePeopel();
    }
    // Handed over after the recipients are cleared: the people found for these ids fill
    // m_recipients, and clearing later would wipe them.
    m_saved->setSavedIds(m_viewerIds);
    // The notice's own pictures replace the current ones. They are addresses, not local files, yet
    // share the list with newly chosen pictures and pass through the same upload step.
    m_pictures.clear();
    for (const QString &picture : jsonfields::texts(record.value(QStringLiteral("picture")))) {
        if (!picture.isEmpty())
            m_pictures << picture;
    }
    loadPic();
}

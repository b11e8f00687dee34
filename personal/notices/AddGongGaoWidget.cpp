#include "AddGongGaoWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotosUploadObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPictures = 30;
constexpr qint64 kPictureLimit = 153600;
constexpr int kPeopleTextWidth = 300;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(80);
    return label;
}

QString idText(const QVariantMap &staff)
{
    return QString::number(staff.value(QStringLiteral("id")).toInt());
}

QString positionsText(const QList<int> &positions)
{
    QStringList numbers;
    for (int position : positions)
        numbers << QString::number(position + 1);
    return numbers.join(QStringLiteral("、"));
}

} // namespace

AddGongGaoWidget::AddGongGaoWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddGongGaoWidget"));
    resize(800, 550);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AddGongGaoWidget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    auto *split = new QHBoxLayout(this);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);

    auto *left = new QWidget(this);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(20, 15, 20, 15);
    column->setSpacing(12);
    const QString fieldStyle = QStringLiteral("border:1px solid rgb(221,221,221);padding:0 6px;");
    auto addRow = [&](const QString &text, QWidget *field) {
        auto *row = new QHBoxLayout;
        row->addWidget(caption(text, left));
        row->addWidget(field, 1);
        field->setFixedHeight(40);
        column->addLayout(row);
    };
    lineEdit_title = new QLineEdit(left);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入标题"));
    lineEdit_title->setStyleSheet(fieldStyle);
    addRow(QStringLiteral("标题:"), lineEdit_title);
    lineEdit_author = new QLineEdit(left);
    lineEdit_author->setObjectName(QStringLiteral("lineEdit_author"));
    lineEdit_author->setPlaceholderText(QStringLiteral("请输入作者(可选)"));
    lineEdit_author->setStyleSheet(fieldStyle);
    addRow(QStringLiteral("作者:"), lineEdit_author);
    pushButton_sendPeople = new QPushButton(QStringLiteral("请选择"), left);
    pushButton_sendPeople->setObjectName(QStringLiteral("pushButton_sendPeople"));
    pushButton_sendPeople->setCursor(Qt::PointingHandCursor);
    pushButton_sendPeople->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    pushButton_sendPeople->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid rgb(221,221,221);text-align:left;padding-left:6px;"
                       "color:rgb(80, 80, 80);}"));
    addRow(QStringLiteral("发送范围:"), pushButton_sendPeople);
    auto *contentRow = new QHBoxLayout;
    auto *contentCaption = caption(QStringLiteral("发送内容:"), left);
    contentCaption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    contentRow->addWidget(contentCaption);
    textEdit = new QTextEdit(left);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAcceptRichText(false);
    textEdit->setPlaceholderText(QStringLiteral("请输入发送内容"));
    textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);padding:5px;"));
    contentRow->addWidget(textEdit, 1);
    column->addLayout(contentRow, 1);
    submitButton = new QPushButton(QStringLiteral("发布"), left);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setFixedHeight(40);
    submitButton->setMaximumWidth(210);
    submitButton->setMinimumWidth(180);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("background-color:rgb(12, 145, 235);color:white;font:16px;"
                                               "border-radius:20px;"));
    column->addWidget(submitButton, 0, Qt::AlignHCenter);
    split->addWidget(left, 580);

    rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    rightWidget->setAttribute(Qt::WA_StyledBackground);
    rightWidget->setStyleSheet(QStringLiteral("QWidget#rightWidget{background:rgb(248, 251, 253);}"));
    auto *panel = new QVBoxLayout(rightWidget);
    panel->setContentsMargins(6, 10, 6, 10);
    auto *head = new QHBoxLayout;
    label_photoTitle = new QLabel(QStringLiteral("公告图片"), rightWidget);
    label_photoTitle->setObjectName(QStringLiteral("label_photoTitle"));
    label_photoTitle->setStyleSheet(QStringLiteral("color:rgb(80, 80, 80);"));
    auto *choose = new QPushButton(QStringLiteral("上传"), rightWidget);
    choose->setObjectName(QStringLiteral("choosePicButton"));
    choose->setFixedSize(70, 30);
    choose->setCursor(Qt::PointingHandCursor);
    choose->setStyleSheet(QStringLiteral("background-color:rgb(12, 145, 235);color:white;border-radius:3px;"));
    head->addWidget(label_photoTitle);
    head->addStretch();
    head->addWidget(choose);
    panel->addLayout(head);
    stackedWidget_pic = new QStackedWidget(rightWidget);
    stackedWidget_pic->setObjectName(QStringLiteral("stackedWidget_pic"));
    auto *scroll = new QScrollArea(stackedWidget_pic);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *grid = new QWidget(scroll);
    gridLayout_pic = new QGridLayout(grid);
    gridLayout_pic->setContentsMargins(0, 0, 0, 0);
    gridLayout_pic->setSpacing(6);
    gridLayout_pic->setObjectName(QStringLiteral("gridLayout_pic"));
    gridLayout_pic->setAlignment(Qt::AlignTop);
    scroll->setWidget(grid);
    stackedWidget_pic->addWidget(scroll);
    auto *empty = new QWidget(stackedWidget_pic);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto *noPhoto = new ImageShowLabel(empty);
    noPhoto->setObjectName(QStringLiteral("label_noPhoto"));
    noPhoto->setFixedSize(120, 90);
    noPhoto->setCursor(Qt::PointingHandCursor);
    noPhoto->setStyleSheet(QStringLiteral("border:3px solid rgb(12,143,234);"));
    noPhoto->setBackgroundImage(QStringLiteral(":/res/moren.png"));
    emptyColumn->addWidget(noPhoto, 0, Qt::AlignHCenter);
    auto *none = new QLabel(QStringLiteral("暂无图片"), empty);
    none->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(none);
    emptyColumn->addStretch();
    stackedWidget_pic->addWidget(empty);
    stackedWidget_pic->setCurrentIndex(1);
    panel->addWidget(stackedWidget_pic, 1);
    split->addWidget(rightWidget, 325);

    m_pool = new PhotoCompressionPool(this, 2);
    // Copies made for a form that goes without publishing are not kept.
    m_pool->setRemoveDroppedCopies(true);
    connect(m_pool, &PhotoCompressionPool::compressed, this,
            [this](const QString &address, const QVariant &) { compressionResult(address); });
    connect(pushButton_sendPeople, &QPushButton::clicked, this, &AddGongGaoWidget::chooseSendPeople);
    connect(submitButton, &QPushButton::clicked, this, &AddGongGaoWidget::readySubmitData);
    connect(choose, &QPushButton::clicked, this, &AddGongGaoWidget::choosePic);
    connect(noPhoto, &ImageShowLabel::clickLabel, this, &AddGongGaoWidget::choosePic);
    downloadStaffList();
}

AddGongGaoWidget::~AddGongGaoWidget()
{
    m_pool->stop();
}

void AddGongGaoWidget::downloadStaffList()
{
    // A user without the right to publish is offered nobody (never the
    // whole company).
    const int scope = DayWorkChooseSendPeopleWidget::staffRangeOfRight(46);
    if (scope < 0)
        return;
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGongGaoWidget::dealAllStaffListData);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_allstaff, FormBody().add("type", scope));
}

void AddGongGaoWidget::dealAllStaffListData(const QJsonValue &value)
{
    QList<QVariantMap> staff;
    for (const QJsonValue &store : value.toArray()) {
        const QJsonValue members = store.toObject().value(QStringLiteral("staff"));
        for (const QJsonValue &member : members.toArray()) {
            if (member.isObject())
                staff << member.toObject().toVariantMap();
        }
    }
    if (m_viewerIds.isEmpty()) {
        m_recipients = staff;
        pushButton_sendPeople->setText(QStringLiteral("全体成员"));
        return;
    }
    m_recipients.clear();
    for (const QVariantMap &member : qAsConst(staff)) {
        if (m_viewerIds.contains(idText(member)))
            m_recipients << member;
    }
    updateChoosePeopel();
}

void AddGongGaoWidget::chooseSendPeople()
{
    const int scope = DayWorkChooseSendPeopleWidget::staffRangeOfRight(46);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择发送范围"));
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &chosen) {
        m_recipients = chosen;
        updateChoosePeopel();
    });
    picker->initChooseData(m_recipients, false, scope, 0);
}

void AddGongGaoWidget::updateChoosePeopel()
{
    QStringList names;
    for (const QVariantMap &member : qAsConst(m_recipients))
        names << member.value(QStringLiteral("name")).toString();
    // A long list of names is cut to the button and shown whole as its tip,
    // so the form keeps its width.
    const QString text = names.isEmpty() ? QStringLiteral("请选择") : names.join(QStringLiteral(","));
    pushButton_sendPeople->setToolTip(names.isEmpty() ? QString() : text);
    pushButton_sendPeople->setText(
        pushButton_sendPeople->fontMetrics().elidedText(text, Qt::ElideRight, kPeopleTextWidth));
}

void AddGongGaoWidget::loadPic()
{
    label_photoTitle->setText(QStringLiteral("图片：%1/30张").arg(m_pictures.size()));
    stackedWidget_pic->setCurrentIndex(m_pictures.isEmpty() ? 1 : 0);
    for (const QPointer<QWidget> &thumbnail : qAsConst(m_thumbnails)) {
        if (thumbnail) {
            gridLayout_pic->removeWidget(thumbnail);
            thumbnail->deleteLater();
        }
    }
    m_thumbnails.clear();
    for (int j = 0; j < m_pictures.size(); ++j) {
        auto *tile = new HouseDetailPictureListWidget(this);
        gridLayout_pic->addWidget(tile, j / 2, j % 2);
        tile->setPicture(m_pictures.at(j), QStringLiteral("图%1").arg(j + 1));
        tile->setEditMode();
        m_thumbnails << tile;
        if (m_pictures.size() == 1) {
            auto *filler = new QWidget(this);
            gridLayout_pic->addWidget(filler, 0, 1);
            m_thumbnails << filler;
        }
        connect(tile, &HouseDetailPictureListWidget::deletePic, this, [this, tile] { deletePhotoAgainLayout(tile); });
    }
}

void AddGongGaoWidget::deletePhotoAgainLayout(QWidget *w)
{
    const int at = m_thumbnails.indexOf(w);
    if (at < 0 || m_pending > 0)
        return;
    if (at < m_pictures.size()) {
        PhotoCompressionPool::removeCompressedCopy(m_pictures.at(at));
        m_pictures.removeAt(at);
    }
    label_photoTitle->setText(QStringLiteral("公告图片：%1/30张").arg(m_pictures.size()));
    stackedWidget_pic->setCurrentIndex(m_pictures.isEmpty() ? 1 : 0);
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
    if (m_pending > 0)
        return;
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("选取图片"),
                                                            desktops.isEmpty() ? QDir::homePath() : desktops.first(),
                                                            tr("Image Files(*.jpg *.png)"));
    addPictureFiles(files);
}

void AddGongGaoWidget::addPictureFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!m_compressionOverlay)
        m_compressionOverlay = QProgressIndicator::showWaitOverlay(rightWidget, true, QString());
    for (const QString &file : files) {
        ++m_pending;
        m_pool->compress(file, QVariant(), kPictureLimit, 1.0);
    }
}

void AddGongGaoWidget::compressionResult(const QString &path)
{
    m_pictures << path;
    if (--m_pending > 0)
        return;
    m_pending = 0;
    if (m_compressionOverlay)
        m_compressionOverlay->stopAnimation();
    m_compressionOverlay.clear();
    loadPic();
}

void AddGongGaoWidget::readySubmitData()
{
    if (m_submitting)
        return;
    const QString title = lineEdit_title->text();
    const QString author = lineEdit_author->text();
    const QString content = textEdit->toPlainText();
    QString warning;
    if (title.isEmpty())
        warning = QStringLiteral("请输入公告标题！");
    else if (m_recipients.isEmpty())
        warning = QStringLiteral("请选择发送范围！");
    else if (content.isEmpty())
        warning = QStringLiteral("请填写公告内容！");
    else if (m_pictures.size() > kMaxPictures)
        warning = QStringLiteral("请减少图片数量，公告至多有30张图片！");
    else if (m_pending > 0)
        warning = QStringLiteral("正在处理图片请稍后！");
    if (!warning.isEmpty()) {
        showWarning(warning);
        return;
    }
    m_title = title;
    m_author = author;
    m_content = content;
    QStringList ids;
    for (const QVariantMap &member : qAsConst(m_recipients))
        ids << idText(member);
    m_viewer = ids.join(QStringLiteral(","));
    m_submitting = true;
    m_submissionOverlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    if (m_pictures.isEmpty()) {
        m_picture.clear();
        submitData();
        return;
    }
    QList<PhotosUploadObject::PhotosModel> models;
    for (int i = 0; i < m_pictures.size(); ++i) {
        PhotosUploadObject::PhotosModel model;
        model.index = i;
        model.path = m_pictures.at(i);
        models << model;
    }
    auto *upload = new PhotosUploadObject(this);
    connect(upload, &PhotosUploadObject::photosUpFinish, this,
            [this, upload](const QList<PhotosUploadObject::PhotosModel> &list) {
                upload->deleteLater();
                // Pictures that arrived keep their address, so a second
                // "发布" sends only those that did not.
                QStringList addresses;
                for (int i = 0; i < list.size() && i < m_pictures.size(); ++i) {
                    if (!list.at(i).url.isEmpty() && list.at(i).url != m_pictures.at(i)) {
                        PhotoCompressionPool::removeCompressedCopy(m_pictures.at(i));
                        m_pictures[i] = list.at(i).url;
                    }
                    addresses << list.at(i).url;
                }
                const QList<int> failed = upload->failedPositions();
                if (!failed.isEmpty()) {
                    stopSubmissionOverlay();
                    showWarning(QStringLiteral("第%1张图片上传失败，公告未发布，请重新发布！").arg(positionsText(failed)));
                    return;
                }
                m_picture = addresses.join(QStringLiteral(","));
                submitData();
            });
    upload->uploadPhotos(api::app_upphoto, models, {{QStringLiteral("type"), QStringLiteral("2")}});
}

void AddGongGaoWidget::submitData()
{
    FormBody body;
    body.add("title", m_title).add("cauthor", m_author).add("content", m_content).add("viewer", m_viewer)
        .add("picture", m_picture);
    if (m_noticeId > 0)
        body.add("id", m_noticeId);
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddGongGaoWidget::submitSuccess);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        request->deleteLater();
        stopSubmissionOverlay();
    });
    request->download(m_noticeId > 0 ? api::workcenter_editnotice : api::workcenter_addnotice, body, true);
}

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
    m_noticeId = record.value(QStringLiteral("id")).toInt();
    lineEdit_title->setText(record.value(QStringLiteral("title")).toString());
    lineEdit_author->setText(record.value(QStringLiteral("cauthor")).toString());
    textEdit->setPlainText(record.value(QStringLiteral("content")).toString());
    m_viewerIds.clear();
    for (const QString &part : record.value(QStringLiteral("viewer")).toString().split(QLatin1Char(','))) {
        bool ok = false;
        if (!part.isEmpty() && part.toInt(&ok, 10) > 0 && ok)
            m_viewerIds << part;
    }
    if (!m_recipients.isEmpty() && !m_viewerIds.isEmpty()) {
        QList<QVariantMap> kept;
        for (const QVariantMap &member : qAsConst(m_recipients)) {
            if (m_viewerIds.contains(idText(member)))
                kept << member;
        }
        m_recipients = kept;
        updateChoosePeopel();
    }
    m_pictures.clear();
    for (const QVariant &picture : record.value(QStringLiteral("picture")).toList()) {
        if (!picture.toString().isEmpty())
            m_pictures << picture.toString();
    }
    loadPic();
}

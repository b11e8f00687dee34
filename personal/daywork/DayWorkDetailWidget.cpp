#include "DayWorkDetailWidget.h"

#include "DayWorkContentViews.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/listing/DayWorkFollowItemView.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const int kMaxComments = 1000;

} // namespace

DayWorkDetailWidget::DayWorkDetailWidget(int id, QWidget *parent)
    : QWidget(parent)
    , reportId(id)
{
    setObjectName(QStringLiteral("DayWorkDetailWidget"));
    resize(800, 600);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("widget"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#widget{background:white;}QWidget{font: 14px \"微软雅黑\";}"));
    outer->addWidget(page);
    auto *panes = new QHBoxLayout(page);
    panes->setSpacing(1);
    panes->setContentsMargins(25, 0, 0, 0);
    auto *left = new QWidget(page);
    left->setObjectName(QStringLiteral("widget_2"));
    left->setAttribute(Qt::WA_StyledBackground);
    left->setStyleSheet(QStringLiteral("QWidget#widget_2{border-right:1px solid rgb(221,221,221);}"));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setSpacing(5);
    leftColumn->setContentsMargins(0, 0, 1, 10);
    auto *head = new QWidget(left);
    head->setObjectName(QStringLiteral("widget_9"));
    head->setFixedHeight(60);
    auto *headLine = new QHBoxLayout(head);
    headLine->setSpacing(10);
    headLine->setContentsMargins(0, 0, 10, 0);
    label_photo = new ImageShowLabel(head);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setFixedSize(40, 40);
    label_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    headLine->addWidget(label_photo);
    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 5, 0, 5);
    label_name = new QLabel(head);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\";"));
    label_time = new QLabel(head);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("font-size:13px;color: rgb(80,80,80);"));
    names->addWidget(label_name, 3);
    names->addWidget(label_time, 2);
    headLine->addLayout(names, 1);
    pushButton_delete = new QPushButton(QStringLiteral("删除"), head);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setMaximumWidth(40);
    pushButton_delete->setCursor(Qt::PointingHandCursor);
    pushButton_delete->setStyleSheet(QStringLiteral("color: rgb(255, 80, 80);border:0px;"));
    headLine->addWidget(pushButton_delete);
    leftColumn->addWidget(head);
    auto *contentBox = new QWidget(left);
    contentBox->setObjectName(QStringLiteral("widget_content"));
    gridLayout_content = new QGridLayout(contentBox);
    gridLayout_content->setSpacing(0);
    gridLayout_content->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(contentBox, 1);
    auto *likeBar = new QHBoxLayout;
    likeBar->setSpacing(3);
    likeBar->setContentsMargins(0, 0, 10, 0);
    widget_zanIcon = new QLabel(left);
    widget_zanIcon->setObjectName(QStringLiteral("widget_zanIcon"));
    widget_zanIcon->setFixedSize(23, 23);
    widget_zanIcon->setStyleSheet(QStringLiteral("border-image:url(:/res/daywork_nozan.png);"));
    likeBar->addWidget(widget_zanIcon, 0, Qt::AlignTop);
    widget_zan = new QWidget(left);
    widget_zan->setObjectName(QStringLiteral("widget_zan"));
    gridLayout_zan = new QGridLayout(widget_zan);
    gridLayout_zan->setSpacing(3);
    gridLayout_zan->setContentsMargins(0, 0, 0, 0);
    likeBar->addWidget(widget_zan);
    label_zanDes = new QLabel(QStringLiteral("0人点赞"), left);
    label_zanDes->setObjectName(QStringLiteral("label_zanDes"));
    label_zanDes->setStyleSheet(QStringLiteral("color: rgb(12,147,240);"));
    likeBar->addWidget(label_zanDes, 0, Qt::AlignTop);
    likeBar->addStretch();
    checkBox = new QCheckBox(QStringLiteral("点赞"), left);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setCursor(Qt::PointingHandCursor);
    checkBox->setStyleSheet(QStringLiteral("QCheckBox{font-family:\"微软雅黑\";}"
                                           "QCheckBox::indicator{width:25px;height:25px;}"
                                           "QCheckBox::indicator:unchecked{image:url(:/res/daywork_nozan.png);}"
                                           "QCheckBox::indicator:checked{image:url(:/res/daywork_zan.png);}"));
    likeBar->addWidget(checkBox, 0, Qt::AlignTop);
    leftColumn->addLayout(likeBar);
    panes->addWidget(left, 525);
    auto *right = new QWidget(page);
    right->setObjectName(QStringLiteral("widget_3"));
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setSpacing(5);
    rightColumn->setContentsMargins(5, 0, 5, 0);
    auto *caption = new QLabel(QStringLiteral("评论："), right);
    caption->setObjectName(QStringLiteral("label"));
    caption->setFixedHeight(25);
    caption->setStyleSheet(QStringLiteral("border-bottom:1px solid rgb(221,221,221);"));
    rightColumn->addWidget(caption);
    contentScrollView = new ScrollListWidget(right);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    rightColumn->addWidget(contentScrollView, 1);
    auto *input = new QWidget(right);
    input->setObjectName(QStringLiteral("widget_4"));
    input->setMaximumHeight(130);
    auto *inputColumn = new QVBoxLayout(input);
    inputColumn->setSpacing(5);
    inputColumn->setContentsMargins(0, 0, 0, 10);
    textEdit = new QTextEdit(input);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAcceptRichText(false);
    textEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    textEdit->setPlaceholderText(QStringLiteral("小小鼓励，请让团队更凝聚"));
    inputColumn->addWidget(textEdit);
    auto *sendLine = new QHBoxLayout;
    sendLine->addStretch();
    pushButton_send = new QPushButton(QStringLiteral("发送"), input);
    pushButton_send->setObjectName(QStringLiteral("pushButton_send"));
    pushButton_send->setMinimumSize(50, 30);
    pushButton_send->setCursor(Qt::PointingHandCursor);
    pushButton_send->setStyleSheet(QStringLiteral("border:1px solid rgb(12, 147, 240);color: rgb(12, 147, 240);background:white;"));
    sendLine->addWidget(pushButton_send);
    inputColumn->addLayout(sendLine);
    rightColumn->addWidget(input);
    panes->addWidget(right, 325);
    connect(pushButton_send, &QPushButton::clicked, this, &DayWorkDetailWidget::addFollow);
    downloadData();
    downloadFollowData();
    downloadZanList();
    pushButton_delete->hide();
    connect(checkBox, &QCheckBox::clicked, this, &DayWorkDetailWidget::checkClick);
    connect(pushButton_delete, &QPushButton::clicked, this, &DayWorkDetailWidget::deleteDayWork);
}

QList<DayWorkFollowItemView *> DayWorkDetailWidget::commentRows() const
{
    return daywork::rowsOf<DayWorkFollowItemView>(contentScrollView);
}

void DayWorkDetailWidget::downloadData()
{
    NetRequestObjecet *request = FormSender(this).withoutWarning().post(api::app_nissinDetail, FormBody().add(QStringLiteral("id"), reportId));
    if (!request)
        return;
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::dealDetailData);
}

void DayWorkDetailWidget::dealDetailData(const QJsonValue &value)
{
    if (!replyshape::isRecord(value, {QStringLiteral("type")})
        || !replyshape::hasParts(value, {QStringLiteral("content")}, 100, {QStringLiteral("user")})) {
        tellWrongShapeOn(this, "detail");
        return;
    }
    m_detail = value.toObject().toVariantMap();
    const QVariantMap user = m_detail.value(QStringLiteral("user")).toMap();
    const QString photo = user.value(QStringLiteral("headerphoto")).toString();
    if (!photo.isEmpty())
        label_photo->setBackgroundImage(photo, true, 20);
    label_name->setText(replyshape::shown(user.value(QStringLiteral("name")).toString()));
    label_time->setText(replyshape::shown(m_detail.value(QStringLiteral("time")).toString()));
    if (!m_liking)
        checkBox->setChecked(m_detail.value(QStringLiteral("zan")).toBool());
    showLikeText();
    bool mayDelete = m_detail.value(QStringLiteral("own")).toBool();
    if (!mayDelete) {
        UserMessage_DataSqlTable table(this);
        mayDelete = table.getUserMessage().userinfo.ismanager;
    }
    pushButton_delete->setVisible(mayDelete);
    const int type = m_detail.value(QStringLiteral("type")).toInt();
    if (!m_content) {
        if (type == 0) {
            auto *view = new DayWorkYeWuContentDetailWidget(this);
            view->setDetailData(m_detail);
            m_content = view;
        } else if (type == 1) {
            auto *view = new DayWorkManagerContentDetailWidget(this);
            view->setDetailData(m_detail);
            m_content = view;
        }
        if (m_content)
            gridLayout_content->addWidget(m_content, 0, 0);
    }
    emit detailShown();
}

void DayWorkDetailWidget::showLikeText()
{
    checkBox->setText(checkBox->isChecked() ? QStringLiteral("取消点赞") : QStringLiteral("点赞"));
}

void DayWorkDetailWidget::addFollow()
{
    if (m_commenting)
        return;
    const QString text = textEdit->toPlainText();
    if (text.isEmpty()) {
        showWarning(QStringLiteral("请输入要评论的内容！"));
        return;
    }
    if (NetRequestObjecet *request = FormSender(this, &m_commenting)
                                         .post(api::app_nissincomment,
                                               FormBody().add(QStringLiteral("id"), reportId).add(QStringLiteral("content"), text)))
        connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::addFollowSuccess);
}

void DayWorkDetailWidget::addFollowSuccess()
{
    emit refreshList();
    textEdit->clear();
    downloadFollowData();
    showTip(QStringLiteral("评论成功！"));
}

void DayWorkDetailWidget::downloadFollowData()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::dealFollowData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_nissincommentposts, FormBody().add(QStringLiteral("id"), reportId));
}

void DayWorkDetailWidget::dealFollowData(const QJsonValue &value)
{
    if (!replyshape::isRowList(value, kMaxComments)) {
        tellWrongShapeOn(this, "comments");
        return;
    }
    clearRequestFailureOn(this, "comments");
    comments.clear();
    for (const QJsonValue &comment : value.toArray()) {
        if (comment.isObject())
            comments.append(comment.toObject().toVariantMap());
    }
    showFollowList();
}

void DayWorkDetailWidget::showFollowList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < comments.size(); ++i) {
        const QVariantMap &comment = comments.at(i);
        auto *row = new DayWorkFollowItemView(this);
        contentScrollView->addItem(i, row);
        row->setHeaderPhoto(comment.value(QStringLiteral("headerphoto")).toString());
        row->setName(comment.value(QStringLiteral("name")).toString());
        row->setTime(comment.value(QStringLiteral("time")).toString());
        row->setContent(comment.value(QStringLiteral("content")).toString());
    }
    emit commentsShown();
}

void DayWorkDetailWidget::downloadZanList()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::dealZanData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_zanPosts, FormBody().add(QStringLiteral("id"), reportId));
}

void DayWorkDetailWidget::dealZanData(const QJsonValue &value)
{
    if (!replyshape::isRowList(value, 100000)) {
        tellWrongShapeOn(this, "likers");
        return;
    }
    clearRequestFailureOn(this, "likers");
    likers.clear();
    for (const QJsonValue &liker : value.toArray()) {
        if (liker.isObject())
            likers.append(liker.toObject().toVariantMap());
    }
    showZanList();
}

void DayWorkDetailWidget::showZanList()
{
    for (QWidget *photo : qAsConst(likerPhotoLabels)) {
        gridLayout_zan->removeWidget(photo);
        photo->deleteLater();
    }
    likerPhotoLabels.clear();
    for (int i = 0; i < likers.size() && i < kMaxLikerPhotos; ++i) {
        auto *photo = new ImageShowLabel(this);
        photo->setFixedSize(28, 28);
        photo->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
        gridLayout_zan->addWidget(photo, i / 10, i % 10);
        likerPhotoLabels.append(photo);
        const QString url = likers.at(i).value(QStringLiteral("headerphoto")).toString();
        if (!url.isEmpty())
            photo->setBackgroundImage(url, true, 14);
    }
    label_zanDes->setText(QStringLiteral("%1人点赞").arg(likers.size()));
    showLikeText();
    widget_zanIcon->setVisible(!likers.isEmpty());
    widget_zan->setVisible(!likers.isEmpty());
    emit likersShown();
}

void DayWorkDetailWidget::checkClick()
{
    // The click has turned the box over already. While a toggle is out, the
    // box stays as the server will have it once that toggle is done.
    if (m_liking) {
        checkBox->setChecked(!checkBox->isChecked());
        return;
    }
    const bool before = !checkBox->isChecked();
    m_liking = true;
    checkBox->setEnabled(false);
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        m_liking = false;
        checkBox->setEnabled(true);
        downloadZanList();
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, before] {
        m_liking = false;
        checkBox->setEnabled(true);
        checkBox->setChecked(before);
        showLikeText();
    });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_zan, FormBody().add(QStringLiteral("id"), reportId));
}

void DayWorkDetailWidget::deleteDayWork()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this] {
        if (NetRequestObjecet *request =
                FormSender(this, &m_deleting).post(api::app_nissindel, FormBody().add(QStringLiteral("id"), reportId)))
            connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::deal_deleteDayWork);
    });
    alert->showMessage(QStringLiteral("您确定要删除该日清吗？"), 2, 1);
}

void DayWorkDetailWidget::deal_deleteDayWork()
{
    emit deleteDayWorkSuccess();
}

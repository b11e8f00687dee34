#include "DayWorkDetailWidget.h"
#include "core/FieldRules.h"

#include "core/JsonFields.h"
#include "DayWorkContentViews.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/listing/DayWorkFollowItemView.h"
#include "widgets/lists/RowPressHold.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include "ui_DayWorkDetailWidget.h"

#include <QJsonArray>
#include <QLabel>
#include <QJsonObject>

namespace {

// Comments the page lists at most; the rest are counted in a line below
// them. The bound on the reply only keeps a swamping one out of memory.
const int kMaxComments = 1000;
const int kMaxCommentsRead = 100000;
// Far more sections than a report lawfully has: the bound only keeps a
// swamping reply out of memory; the sections cut their own rows.
const int kMaxContentItems = 100000;

} // namespace

DayWorkDetailWidget::DayWorkDetailWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkDetailWidget)
    , reportId(id)
{
    ui->setupUi(this);
    // The server keeps a comment to a report text's length; the box keeps it too.
    limitText(ui->textEdit, daywork::kMaxReportText, QStringLiteral("评论"));
    connect(ui->pushButton_send, &QPushButton::clicked, this, &DayWorkDetailWidget::addFollow);
    downloadData();
    downloadFollowData();
    // A double click on the box is one press, and the box waits for the
    // likers its toggle reloads: otherwise a quick double click likes and
    // unlikes.
    m_likeHold = new RowPressHold(ui->checkBox);
    connect(m_likeHold, &RowPressHold::released, this, [this] { ui->checkBox->setEnabled(true); });
    downloadZanList();
    ui->pushButton_delete->hide();
    connect(ui->checkBox, &QCheckBox::clicked, this, &DayWorkDetailWidget::checkClick);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &DayWorkDetailWidget::deleteDayWork);
}

DayWorkDetailWidget::~DayWorkDetailWidget() = default;

QCheckBox *DayWorkDetailWidget::likeBox() const
{
    return ui->checkBox;
}

QLabel *DayWorkDetailWidget::likeCount() const
{
    return ui->label_zanDes;
}

QPushButton *DayWorkDetailWidget::deleteButton() const
{
    return ui->pushButton_delete;
}

QPushButton *DayWorkDetailWidget::sendButton() const
{
    return ui->pushButton_send;
}

QTextEdit *DayWorkDetailWidget::commentEdit() const
{
    return ui->textEdit;
}

QList<DayWorkFollowItemView *> DayWorkDetailWidget::commentRows() const
{
    return daywork::rowsOf<DayWorkFollowItemView>(ui->contentScrollView);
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
    // The counts of the agent's sections are whole: 12.5 listings would show
    // as some other count. An item that is no record reads as empty.
    bool countsWhole = true;
    for (const QJsonValue &item : jsonfields::list(jsonfields::record(value).value(QStringLiteral("content"))))
        countsWhole = countsWhole && (!item.isObject() || replyshape::isRecord(item, {QStringLiteral("count")}));
    if (!replyshape::isRecord(value, {QStringLiteral("type")})
        || !replyshape::hasParts(value, {QStringLiteral("content")}, kMaxContentItems, {QStringLiteral("user")})
        || !countsWhole) {
        tellWrongShapeOn(this, "detail");
        return;
    }
    m_detail = jsonfields::record(value).toVariantMap();
    const QVariantMap user = jsonfields::record(m_detail.value(QStringLiteral("user")));
    const QString photo = jsonfields::text(user.value(QStringLiteral("headerphoto")));
    if (!photo.isEmpty())
        ui->label_photo->setBackgroundImage(photo, true, 20);
    ui->label_name->setText(replyshape::shown(jsonfields::text(user.value(QStringLiteral("name")))));
    ui->label_time->setText(replyshape::shown(jsonfields::text(m_detail.value(QStringLiteral("time")))));
    if (!m_liking)
        ui->checkBox->setChecked(jsonfields::flag(m_detail.value(QStringLiteral("zan"))));
    showLikeText();
    bool mayDelete = jsonfields::flag(m_detail.value(QStringLiteral("own")));
    if (!mayDelete) {
        UserMessage_DataSqlTable table(this);
        mayDelete = table.getUserMessage().userinfo.ismanager;
    }
    ui->pushButton_delete->setVisible(mayDelete);
    const int type = jsonfields::number(m_detail.value(QStringLiteral("type")));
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
            ui->gridLayout_content->addWidget(m_content, 0, 0);
    }
    emit detailShown();
}

void DayWorkDetailWidget::showLikeText()
{
    ui->checkBox->setText(ui->checkBox->isChecked() ? QStringLiteral("取消点赞") : QStringLiteral("点赞"));
}

void DayWorkDetailWidget::addFollow()
{
    if (m_commenting)
        return;
    const QString text = ui->textEdit->toPlainText();
    if (fieldrules::isBlank(text)) {
        warnAt(ui->textEdit, QStringLiteral("请输入要评论的内容！"));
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
    ui->textEdit->clear();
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
    if (!replyshape::isNothing(value) && !replyshape::isRowList(value, kMaxCommentsRead)) {
        tellWrongShapeOn(this, "comments");
        return;
    }
    clearRequestFailureOn(this, "comments");
    comments.clear();
    comments.append(jsonfields::maps(value));
    showFollowList();
}

void DayWorkDetailWidget::showFollowList()
{
    ui->contentScrollView->clearItems();
    const int shown = qMin(comments.size(), kMaxComments);
    for (int i = 0; i < shown; ++i) {
        const QVariantMap &comment = comments.at(i);
        auto *row = new DayWorkFollowItemView(this);
        ui->contentScrollView->addItem(i, row);
        row->setHeaderPhoto(jsonfields::text(comment.value(QStringLiteral("headerphoto"))));
        row->setName(jsonfields::text(comment.value(QStringLiteral("name"))));
        row->setTime(jsonfields::text(comment.value(QStringLiteral("time"))));
        row->setContent(jsonfields::text(comment.value(QStringLiteral("content"))));
    }
    if (comments.size() > shown) {
        auto *notice = new QLabel(QStringLiteral("另有%1条评论未显示").arg(comments.size() - shown), this);
        notice->setObjectName(QStringLiteral("label_commentsLeft"));
        notice->setAlignment(Qt::AlignCenter);
        notice->setMinimumHeight(30);
        notice->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);"));
        ui->contentScrollView->addItem(shown, notice);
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
    if (!replyshape::isNothing(value) && !replyshape::isRowList(value, 100000)) {
        tellWrongShapeOn(this, "likers");
        return;
    }
    clearRequestFailureOn(this, "likers");
    likers.clear();
    likers.append(jsonfields::maps(value));
    showZanList();
}

void DayWorkDetailWidget::showZanList()
{
    for (QWidget *photo : qAsConst(likerPhotoLabels)) {
        ui->gridLayout_zan->removeWidget(photo);
        photo->deleteLater();
    }
    likerPhotoLabels.clear();
    for (int i = 0; i < likers.size() && i < kMaxLikerPhotos; ++i) {
        auto *photo = new ImageShowLabel(this);
        photo->setFixedSize(28, 28);
        photo->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
        ui->gridLayout_zan->addWidget(photo, i / 10, i % 10);
        likerPhotoLabels.append(photo);
        const QString url = jsonfields::text(likers.at(i).value(QStringLiteral("headerphoto")));
        if (!url.isEmpty())
            photo->setBackgroundImage(url, true, 14);
    }
    ui->label_zanDes->setText(QStringLiteral("%1人点赞").arg(likers.size()));
    showLikeText();
    ui->widget_zanIcon->setVisible(!likers.isEmpty());
    ui->widget_zan->setVisible(!likers.isEmpty());
    emit likersShown();
}

void DayWorkDetailWidget::checkClick()
{
    // The click has turned the box over already. While a toggle is out, the
    // box stays as the server will have it once that toggle is done.
    if (m_liking || m_likeHold->isHeld()) {
        ui->checkBox->setChecked(!ui->checkBox->isChecked());
        return;
    }
    const bool before = !ui->checkBox->isChecked();
    // The box itself is held while the toggle is out: no cover.
    auto *request = FormSender(this, &m_liking).coverOn(nullptr).post(api::app_zan,
                                                                      FormBody().add(QStringLiteral("id"), reportId));
    if (!request)
        return;
    // The box's press holds it until the likers are reloaded: it shows so.
    if (m_likeHold->isHeld())
        ui->checkBox->setEnabled(false);
    connect(request, &NetRequestObjecet::loadSuccess, this, &DayWorkDetailWidget::downloadZanList);
    connect(request, &NetRequestObjecet::loadFail, this, [this, before] {
        ui->checkBox->setChecked(before);
        showLikeText();
    });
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

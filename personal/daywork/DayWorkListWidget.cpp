#include "DayWorkListWidget.h"

#include "DayWorkDetailWidget.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

DayWorkListItemView::DayWorkListItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DayWorkListItemView"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(160);
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 0);
    column->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    label_photo = new ImageShowLabel(this);
    label_photo->setObjectName(QStringLiteral("label_photo"));
    label_photo->setFixedSize(40, 40);
    label_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    head->addWidget(label_photo);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    label_name = new QLabel(this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\";"));
    label_des = new QLabel(this);
    label_des->setObjectName(QStringLiteral("label_des"));
    label_des->setStyleSheet(QStringLiteral("font-size:12px;color: rgb(12,147,240);"));
    nameLine->addWidget(label_name);
    nameLine->addWidget(label_des);
    nameLine->addStretch();
    label_time = new QLabel(this);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("font-size:13px;color: rgb(80,80,80);"));
    names->addLayout(nameLine);
    names->addWidget(label_time);
    head->addLayout(names, 1);
    auto *headBox = new QWidget(this);
    headBox->setFixedHeight(60);
    headBox->setLayout(head);
    head->setContentsMargins(0, 10, 0, 5);
    column->addWidget(headBox);
    label_content = new OmitLabel(this);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_content->setFixedHeight(35);
    label_content->setStyleSheet(QStringLiteral("color: rgb(60,60,60);font-size:14px;"));
    column->addWidget(label_content);
    widget_zan = new QWidget(this);
    widget_zan->setObjectName(QStringLiteral("widget_zan"));
    widget_zan->setAttribute(Qt::WA_StyledBackground);
    widget_zan->setStyleSheet(QStringLiteral("QWidget#widget_zan{background-color: rgb(247,247,247);}"));
    auto *strip = new QVBoxLayout(widget_zan);
    strip->setContentsMargins(10, 5, 10, 5);
    auto *likers = new QHBoxLayout;
    auto *icon = new QLabel(widget_zan);
    icon->setObjectName(QStringLiteral("widget_icon"));
    icon->setFixedSize(26, 26);
    icon->setStyleSheet(QStringLiteral("border-image:url(:/res/daywork_nozan.png);"));
    likers->addWidget(icon);
    horizontalLayout_zan = new QHBoxLayout;
    horizontalLayout_zan->setSpacing(3);
    likers->addLayout(horizontalLayout_zan);
    likers->addStretch();
    strip->addLayout(likers);
    label_comment = new OmitLabel(widget_zan);
    label_comment->setObjectName(QStringLiteral("label_comment"));
    label_comment->setStyleSheet(QStringLiteral("color: rgb(80,80,80);font-size:13px;"));
    strip->addWidget(label_comment);
    column->addWidget(widget_zan);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(221,221,221);"));
    column->addStretch();
    column->addWidget(line);
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DayWorkListItemView::setData(const QVariantMap &row)
{
    m_row = row;
    const QVariantMap user = row.value(QStringLiteral("user")).toMap();
    const QString photo = user.value(QStringLiteral("headerphoto")).toString();
    if (!photo.isEmpty())
        label_photo->setBackgroundImage(photo, true, 20);
    label_name->setText(replyshape::shown(user.value(QStringLiteral("name")).toString()));
    const int status = row.value(QStringLiteral("viewstatus")).toInt();
    label_des->setText(status == 1 ? QStringLiteral("抄送人") : status == 2 ? QStringLiteral("审批人") : QString());
    label_time->setText(replyshape::shown(row.value(QStringLiteral("time")).toString()));
    label_content->setOmitText(replyshape::shown(row.value(QStringLiteral("content")).toString()), QString());
    const QVariantList comments = row.value(QStringLiteral("comment")).toList();
    if (comments.isEmpty()) {
        widget_zan->hide();
        setFixedHeight(110);
    } else {
        QStringList pieces;
        for (const QVariant &comment : comments) {
            const QVariantMap c = comment.toMap();
            pieces << QStringLiteral("%1：%2").arg(c.value(QStringLiteral("name")).toString(),
                                                 c.value(QStringLiteral("content")).toString());
            if (pieces.join(QStringLiteral("   ")).size() > replyshape::maxShownChars)
                break;
        }
        label_comment->setOmitText(replyshape::shown(pieces.join(QStringLiteral("   "))), QString());
    }
    // The strip has room for a row of photos; more likers add nothing to see.
    for (const QVariant &liker : row.value(QStringLiteral("zan")).toList()) {
        if (m_likers >= kMaxLikerPhotos)
            break;
        auto *photoLabel = new ImageShowLabel(widget_zan);
        photoLabel->setFixedSize(24, 24);
        photoLabel->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
        const QString url = liker.toMap().value(QStringLiteral("headerphoto")).toString();
        if (!url.isEmpty())
            photoLabel->setBackgroundImage(url, true, 12);
        horizontalLayout_zan->addWidget(photoLabel);
        ++m_likers;
    }
}

QString DayWorkListItemView::nameText() const
{
    return label_name->text();
}

QString DayWorkListItemView::roleText() const
{
    return label_des->text();
}

QString DayWorkListItemView::commentText() const
{
    return label_comment->fullText();
}

bool DayWorkListItemView::stripShown() const
{
    return !widget_zan->isHidden();
}

int DayWorkListItemView::likerPhotos() const
{
    return m_likers;
}

void DayWorkListItemView::mousePressEvent(QMouseEvent *event)
{
    const int id = m_row.value(QStringLiteral("id")).toInt();
    if (id > 0)
        emit goToDetail(id);
    QWidget::mousePressEvent(event);
}

void DayWorkListItemView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(245,245,245);"));
    QWidget::enterEvent(event);
}

void DayWorkListItemView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    QWidget::leaveEvent(event);
}

DayWorkListWidget::DayWorkListWidget(int type, QWidget *parent)
    : QWidget(parent)
    , type(type)
{
    setObjectName(QStringLiteral("DayWorkListWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DayWorkListWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("widget_3"));
    filters->setAttribute(Qt::WA_StyledBackground);
    filters->setFixedHeight(50);
    filters->setStyleSheet(QStringLiteral("QWidget#widget_3{border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(filters);
    bar->setContentsMargins(20, 0, 20, 0);
    comboBox_store = new CustomComboBox(filters);
    comboBox_store->setObjectName(QStringLiteral("comboBox_store"));
    comboBox_people = new CustomComboBox(filters);
    comboBox_people->setObjectName(QStringLiteral("comboBox_people"));
    for (CustomComboBox *box : {comboBox_store, comboBox_people}) {
        box->setMinimumSize(120, 30);
        box->setMaximumHeight(30);
        bar->addWidget(box);
    }
    bar->addStretch();
    layout->addWidget(filters);
    contentScrollView = new ScrollListWidget(this);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    layout->addWidget(contentScrollView, 1);
    auto *pager = new QWidget(this);
    pager->setObjectName(QStringLiteral("widget_40"));
    pager->setFixedHeight(60);
    auto *pages = new QHBoxLayout(pager);
    pages->setContentsMargins(20, 0, 20, 0);
    pages->addStretch();
    pushButton_lastPage = new QPushButton(QStringLiteral("上一页"), pager);
    pushButton_lastPage->setObjectName(QStringLiteral("pushButton_lastPage"));
    pushButton_nextPage = new QPushButton(QStringLiteral("下一页"), pager);
    pushButton_nextPage->setObjectName(QStringLiteral("pushButton_nextPage"));
    for (QPushButton *button : {pushButton_lastPage, pushButton_nextPage}) {
        button->setFixedHeight(28);
        button->setMinimumWidth(70);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(212,212,212);border-radius:3px;background:white;}"));
        pages->addWidget(button);
    }
    layout->addWidget(pager);
    staffRequest = new LatestRequest(this);
    connect(staffRequest, &LatestRequest::succeeded, this, &DayWorkListWidget::deal_staffList);
    connect(staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "stores"); });
    listRequest = new LatestRequest(this);
    connect(listRequest, &LatestRequest::succeeded, this, &DayWorkListWidget::dealDayWorkList);
    connect(listRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "list"); });
    connect(listRequest, &LatestRequest::finished, this, [this] {
        if (overlay)
            overlay->stopAnimation();
    });
    pageDeal();
    download_allStaffList();
    connect(comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &DayWorkListWidget::storeChooseDeal);
    connect(comboBox_people, QOverload<int>::of(&QComboBox::activated), this, &DayWorkListWidget::staffChooseDeal);
}

bool DayWorkListWidget::isLoading() const
{
    return listRequest->isWaiting() || staffRequest->isWaiting();
}

void DayWorkListWidget::showEvent(QShowEvent *event)
{
    downloadDayWorkList();
    QWidget::showEvent(event);
}

void DayWorkListWidget::download_allStaffList()
{
    staffRequest->post(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
}

void DayWorkListWidget::deal_staffList(const QJsonValue &resultValue)
{
    if (!replyshape::isRowList(resultValue, 10000, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    stores.clear();
    for (const QJsonValue &store : resultValue.toArray()) {
        if (store.isObject())
            stores.append(store.toObject().toVariantMap());
    }
    comboBox_store->clear();
    comboBox_store->addItem(QStringLiteral("请选择门店"));
    for (const QVariantMap &store : qAsConst(stores))
        comboBox_store->addItem(replyshape::shown(store.value(QStringLiteral("name")).toString()));
    comboBox_store->setComboItemHeight(35);
    storeChooseDeal(0);
}

void DayWorkListWidget::storeChooseDeal(int index)
{
    storeIndex = index;
    staffIndex = 0;
    comboBox_people->clear();
    comboBox_people->addItem(QStringLiteral("请选择员工"));
    if (index >= 1 && index <= stores.size()) {
        for (const QVariant &staff : stores.at(index - 1).value(QStringLiteral("staff")).toList())
            comboBox_people->addItem(replyshape::shown(staff.toMap().value(QStringLiteral("name")).toString()));
    }
    comboBox_people->setComboItemHeight(35);
    downloadDayWorkList();
}

void DayWorkListWidget::staffChooseDeal(int index)
{
    staffIndex = index;
    downloadDayWorkList();
}

void DayWorkListWidget::pageDeal()
{
    connect(pushButton_lastPage, &QPushButton::clicked, this, [this] {
        if (pageIndex <= 1) {
            showWarning(QStringLiteral("当前已是第一页无法向上翻页！"));
            return;
        }
        --pageIndex;
        downloadDayWorkList();
    });
    connect(pushButton_nextPage, &QPushButton::clicked, this, [this] {
        if (rows.size() < kPageRows) {
            showWarning(QStringLiteral("当前已是最后一页无法向下翻页！"));
            return;
        }
        ++pageIndex;
        downloadDayWorkList();
    });
}

void DayWorkListWidget::downloadDayWorkList()
{
    FormBody body;
    body.add(QStringLiteral("type"), type).add(QStringLiteral("pageindex"), pageIndex);
    if (storeIndex > 0 && storeIndex <= stores.size()) {
        const QVariantMap store = stores.at(storeIndex - 1);
        const qint64 storeId = store.value(QStringLiteral("id")).toLongLong();
        if (storeId > 0)
            body.add(QStringLiteral("searchstoreid"), storeId);
        const QVariantList staff = store.value(QStringLiteral("staff")).toList();
        if (staffIndex > 0 && staffIndex <= staff.size()) {
            const qint64 staffId = staff.at(staffIndex - 1).toMap().value(QStringLiteral("id")).toLongLong();
            if (staffId > 0)
                body.add(QStringLiteral("userid"), staffId);
        }
    }
    if (!overlay)
        overlay = QProgressIndicator::showWaitOverlay(this, false, QStringLiteral("加载日清列表中..."));
    listRequest->post(api::app_nissinPosts, body);
}

void DayWorkListWidget::dealDayWorkList(const QJsonValue &value)
{
    if (!replyshape::isRowList(value, kPageRows, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "list");
        return;
    }
    clearRequestFailureOn(this, "list");
    rows.clear();
    for (const QJsonValue &row : value.toArray()) {
        if (row.isObject())
            rows.append(row.toObject().toVariantMap());
    }
    showListView();
    emit listShown();
}

QList<DayWorkListItemView *> DayWorkListWidget::rowViews() const
{
    return daywork::rowsOf<DayWorkListItemView>(contentScrollView);
}

void DayWorkListWidget::showListView()
{
    contentScrollView->clearItems();
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = new DayWorkListItemView(this);
        contentScrollView->addItem(i, row);
        row->setData(rows.at(i));
        connect(row, &DayWorkListItemView::goToDetail, this, &DayWorkListWidget::showDetailWidget);
    }
}

QWidget *DayWorkListWidget::showDetailWidget(int id)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(812, 612);
    popup->showWidget(QStringLiteral("日清详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new DayWorkDetailWidget(id, this);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &DayWorkDetailWidget::refreshList, this, &DayWorkListWidget::downloadDayWorkList);
    connect(detail, &DayWorkDetailWidget::deleteDayWorkSuccess, popup, &CommonAddWidget::closeWidget);
    connect(detail, &DayWorkDetailWidget::deleteDayWorkSuccess, this, &DayWorkListWidget::downloadDayWorkList);
    return detail;
}

#include "GongGaoDetailWidget.h"

#include "AddGongGaoWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

GongGaoDetailWidget::GongGaoDetailWidget(int readOnly, QWidget *parent) : QWidget(parent), m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("GongGaoDetailWidget"));
    resize(597, 600);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#GongGaoDetailWidget{background:white;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:6px;background:transparent;}"
                                         "QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:3px;}"));
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background:white;"));
    verticalLayout_content = new QVBoxLayout(content);
    verticalLayout_content->setContentsMargins(10, 10, 10, 10);
    verticalLayout_content->setSpacing(10);
    label_title = new QLabel(QStringLiteral("标题"), content);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setWordWrap(true);
    label_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_title->setStyleSheet(QStringLiteral("font:bold 18px \"微软雅黑\";"));
    verticalLayout_content->addWidget(label_title);
    auto *authorRow = new QHBoxLayout;
    label_authorAndTime = new QLabel(QStringLiteral("作者： 发布时间："), content);
    label_authorAndTime->setObjectName(QStringLiteral("label_authorAndTime"));
    label_authorAndTime->setTextFormat(Qt::PlainText);
    label_authorAndTime->setStyleSheet(QStringLiteral("font:14px;color:rgb(80, 80, 80);"));
    pushButton_modify = new QPushButton(QStringLiteral("修改"), content);
    pushButton_modify->setObjectName(QStringLiteral("pushButton_modify"));
    pushButton_modify->setStyleSheet(QStringLiteral("border:none;font:14px;color:rgb(12, 147, 240);padding:0 8px;"));
    pushButton_delete = new QPushButton(QStringLiteral("删除"), content);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setStyleSheet(QStringLiteral("border:none;font:14px;color:rgb(255, 0, 0);padding:0 8px;"));
    for (QPushButton *button : {pushButton_modify, pushButton_delete}) {
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
    }
    authorRow->addWidget(label_authorAndTime, 1);
    authorRow->addWidget(pushButton_modify);
    authorRow->addWidget(pushButton_delete);
    verticalLayout_content->addLayout(authorRow);
    label_content = new QLabel(content);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_content->setTextFormat(Qt::PlainText);
    label_content->setWordWrap(true);
    label_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_content->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";"));
    verticalLayout_content->addWidget(label_content);
    verticalLayout_content->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
    connect(pushButton_modify, &QPushButton::clicked, this, &GongGaoDetailWidget::modifyGongGao);
    connect(pushButton_delete, &QPushButton::clicked, this, &GongGaoDetailWidget::deleteGongGao);
}

QList<ImageShowLabel *> GongGaoDetailWidget::pictureLabels() const
{
    QList<ImageShowLabel *> out;
    for (const QPointer<ImageShowLabel> &label : m_pictures) {
        if (label)
            out << label.data();
    }
    return out;
}

int GongGaoDetailWidget::pictureHeight(const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return 250;
    return int(double(size.height()) / size.width() * 575);
}

void GongGaoDetailWidget::downloadData(int id)
{
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    QPointer<QProgressIndicator> guard(overlay);
    connect(request, &NetRequestObjecet::loadFinish, this, [request, guard] {
        request->deleteLater();
        if (guard)
            guard->stopAnimation();
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, &GongGaoDetailWidget::dealMessageDetailData);
    connect(request, &NetRequestObjecet::loadFail, this, [this](int code) {
        showRequestFailureOn(this, requestFailureReason(code, QString()), "notice");
    });
    request->download(api::workcenter_infodetails, FormBody().add("id", id));
}

void GongGaoDetailWidget::decideButton(QPushButton *button, int item)
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (user.userinfo.ismanager) {
        button->show();
        return;
    }
    if (!table.getAuthSelected(item))
        return;
    switch (table.getAuthRange(item)) {
    case UserMessage_DataSqlTable::AuthRangeCompany:
        button->show();
        break;
    case UserMessage_DataSqlTable::AuthRangeStore:
        if (m_record.value(QStringLiteral("storeid")).toInt() == user.userinfo.storeid)
            button->show();
        break;
    case UserMessage_DataSqlTable::AuthRangeSelf:
        if (m_record.value(QStringLiteral("own")).toBool())
            button->show();
        break;
    default:
        break;
    }
}

void GongGaoDetailWidget::dealMessageDetailData(const QJsonValue &value)
{
    // A reply of another shape keeps the notice shown, and says so.
    if (value.isObject()) {
        m_record = value.toObject().toVariantMap();
        clearRequestFailureOn(this, "notice");
    } else {
        tellWrongShapeOn(this, "notice");
    }
    if (m_readOnly == 0 && !m_record.isEmpty()) {
        decideButton(pushButton_modify, 49);
        decideButton(pushButton_delete, 50);
    }
    label_title->setText(m_record.value(QStringLiteral("title")).toString());
    const QString author = m_record.value(QStringLiteral("cauthor")).toString();
    const QString time = m_record.value(QStringLiteral("time")).toString();
    label_authorAndTime->setText(author.isEmpty() ? QStringLiteral("发布时间：%1").arg(time)
                                                  : QStringLiteral("作者：%1  发布时间：%2").arg(author, time));
    label_content->setText(m_record.value(QStringLiteral("content")).toString());
    for (const QPointer<ImageShowLabel> &label : qAsConst(m_pictures)) {
        if (label) {
            verticalLayout_content->removeWidget(label);
            label->deleteLater();
        }
    }
    m_pictures.clear();
    const QVariantList pictures = m_record.value(QStringLiteral("picture")).toList();
    for (int i = 0; i < pictures.size(); ++i) {
        auto *label = new ImageShowLabel(this);
        label->resize(580, 250);
        label->setMinimumSize(575, 250);
        label->setMaximumSize(575, 250);
        connect(label, &ImageShowLabel::backImgSize, label, [label](const QSize &size) {
            const int height = pictureHeight(size);
            label->setMinimumSize(575, height);
            label->setMaximumSize(575, height);
        });
        connect(label, &ImageShowLabel::clickLabel, this, [this, i] { clickPhoto(i); });
        label->setBackgroundImage(pictures.at(i).toString(), false, 0);
        verticalLayout_content->insertWidget(verticalLayout_content->count() - 2, label);
        m_pictures << label;
    }
}

void GongGaoDetailWidget::clickPhoto(int index)
{
    QStringList addresses;
    for (const QVariant &picture : m_record.value(QStringLiteral("picture")).toList())
        addresses << picture.toString();
    auto *viewer = new PhotoShowWidget;
    viewer->setPhotoList(addresses, index);
    viewer->exec();
}

void GongGaoDetailWidget::modifyGongGao()
{
    if (m_record.isEmpty())
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(812, 562);
    popup->showWidget(QStringLiteral("修改公告"));
    auto *editor = new AddGongGaoWidget(this);
    popup->insertContent(0, editor);
    popup->show();
    const int id = m_record.value(QStringLiteral("id")).toInt();
    connect(editor, &AddGongGaoWidget::publishSuccess, this, [this, popup, id] {
        popup->closeWidget();
        downloadData(id);
    });
    editor->setEditData(m_record);
}

void GongGaoDetailWidget::deleteGongGao()
{
    if (m_record.isEmpty() || m_deleting)
        return;
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("删除"));
    connect(box, &AlertWidget::sureClick, this, [this] {
        if (m_deleting)
            return;
        m_deleting = true;
        auto *request = new NetRequestObjecet(this);
        QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &NetRequestObjecet::loadFinish, this, [this, request, overlay] {
            m_deleting = false;
            request->deleteLater();
            if (overlay)
                overlay->stopAnimation();
        });
        connect(request, &NetRequestObjecet::loadSuccess, this, &GongGaoDetailWidget::deal_deleteGongGao);
        warnOnRequestFailure(request);
        request->download(api::workcenter_Infomobiledelete,
                          FormBody().add("id", m_record.value(QStringLiteral("id")).toInt()));
    });
    box->showMessage(QStringLiteral("您确定要删除该公告吗？"), 2, 1);
}

void GongGaoDetailWidget::deal_deleteGongGao()
{
    emit deleteGongGaoSuccess();
}

#include "GongGaoDetailWidget.h"
#include "core/JsonFields.h"
#include "ui_GongGaoDetailWidget.h"

#include "AddGongGaoWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GongGaoDetailWidget::GongGaoDetailWidget(int readOnly, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::GongGaoDetailWidget>())
    , m_readOnly(readOnly)
{
    ui->setupUi(this);
    // The container gives the page its height; the form's is only the
    // empty page's.
    resize(597, 600);
    setAttribute(Qt::WA_StyledBackground);
    label_title = ui->label_title;
    label_authorAndTime = ui->label_authorAndTime;
    label_content = ui->label_content;
    pushButton_modify = ui->pushButton_modify;
    pushButton_delete = ui->pushButton_delete;
    verticalLayout_content = ui->verticalLayout_content;
    pushButton_modify->hide();
    pushButton_delete->hide();
    connect(pushButton_modify, &QPushButton::clicked, this, &GongGaoDetailWidget::modifyGongGao);
    connect(pushButton_delete, &QPushButton::clicked, this, &GongGaoDetailWidget::deleteGongGao);
}

GongGaoDetailWidget::~GongGaoDetailWidget() = default;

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

void GongGaoDetailWidget::downloadData(RecordId id)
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
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        // A refusal the request showed itself is not told again.
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()), "notice");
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
        if (RecordId::of(m_record.value(QStringLiteral("storeid"))) == user.userinfo.storeid)
            button->show();
        break;
    case UserMessage_DataSqlTable::AuthRangeSelf:
        if (jsonfields::flag(m_record.value(QStringLiteral("own"))))
            button->show();
        break;
    default:
        break;
    }
}

void GongGaoDetailWidget::dealMessageDetailData(const QJsonValue &value)
{
    // A reply of another shape keeps the notice shown, and says so.
    QJsonObject record;
    if (jsonfields::readRecord(value, &record)) {
        m_record = record.toVariantMap();
        clearRequestFailureOn(this, "notice");
    } else {
        tellWrongShapeOn(this, "notice");
    }
    if (m_readOnly == 0 && !m_record.isEmpty()) {
        decideButton(pushButton_modify, 49);
        decideButton(pushButton_delete, 50);
    }
    label_title->setText(jsonfields::text(m_record.value(QStringLiteral("title"))));
    const QString author = jsonfields::text(m_record.value(QStringLiteral("cauthor")));
    const QString time = jsonfields::text(m_record.value(QStringLiteral("time")));
    label_authorAndTime->setText(author.isEmpty() ? QStringLiteral("发布时间：%1").arg(time)
                                                  : QStringLiteral("作者：%1  发布时间：%2").arg(author, time));
    label_content->setText(jsonfields::text(m_record.value(QStringLiteral("content"))));
    for (const QPointer<ImageShowLabel> &label : qAsConst(m_pictures)) {
        if (label) {
            verticalLayout_content->removeWidget(label);
            label->deleteLater();
        }
    }
    m_pictures.clear();
    const QStringList pictures = jsonfields::texts(m_record.value(QStringLiteral("picture")));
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
        label->setBackgroundImage(pictures.at(i), false, 0);
        verticalLayout_content->insertWidget(verticalLayout_content->count() - 2, label);
        m_pictures << label;
    }
}

void GongGaoDetailWidget::clickPhoto(int index)
{
    PhotoShowWidget::showPhotos(jsonfields::texts(m_record.value(QStringLiteral("picture"))), index);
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
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    connect(editor, &AddGongGaoWidget::publishSuccess, this, [this, popup, id] {
        popup->closeWidget();
        downloadData(id);
        emit modifyGongGaoSuccess();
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
        auto *request = FormSender(this, &m_deleting)
                            .post(api::workcenter_Infomobiledelete,
                                  FormBody().add("id", RecordId::of(m_record.value(QStringLiteral("id")))));
        if (request)
            connect(request, &NetRequestObjecet::loadSuccess, this, &GongGaoDetailWidget::deal_deleteGongGao);
    });
    box->showMessage(QStringLiteral("您确定要删除该公告吗？"), 2, 1);
}

void GongGaoDetailWidget::deal_deleteGongGao()
{
    emit deleteGongGaoSuccess();
}

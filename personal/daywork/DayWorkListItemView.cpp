#include "DayWorkListItemView.h"
#include "core/JsonFields.h"

#include "core/ReplyShape.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/ImageShowLabel.h"

#include "ui_DayWorkListItemView.h"

#include <QLabel>
#include <QStringList>

DayWorkListItemView::DayWorkListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DayWorkListItemView)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

DayWorkListItemView::~DayWorkListItemView() = default;

void DayWorkListItemView::setData(const QVariantMap &row)
{
    m_row = row;
    const QVariantMap user = jsonfields::record(row.value(QStringLiteral("user")));
    const QString photo = jsonfields::text(user.value(QStringLiteral("headerphoto")));
    if (!photo.isEmpty())
        ui->label_photo->setBackgroundImage(photo, true, 20);
    ui->label_name->setText(replyshape::shown(jsonfields::text(user.value(QStringLiteral("name")))));
    const int status = jsonfields::number(row.value(QStringLiteral("viewstatus")));
    ui->label_des->setText(status == 1 ? QStringLiteral("抄送人") : status == 2 ? QStringLiteral("审批人") : QString());
    ui->label_time->setText(replyshape::shown(jsonfields::text(row.value(QStringLiteral("time")))));
    ui->label_content->setOmitText(replyshape::shown(jsonfields::text(row.value(QStringLiteral("content")))), QString());
    const QVariantList comments = jsonfields::list(row.value(QStringLiteral("comment")));
    if (comments.isEmpty()) {
        ui->widget_zan->hide();
        setFixedHeight(110);
    } else {
        QStringList pieces;
        for (const QVariant &comment : comments) {
            const QVariantMap c = jsonfields::record(comment);
            pieces << QStringLiteral("%1：%2").arg(jsonfields::text(c.value(QStringLiteral("name"))),
                                                 jsonfields::text(c.value(QStringLiteral("content"))));
            if (pieces.join(QStringLiteral("   ")).size() > replyshape::maxShownChars)
                break;
        }
        ui->label_comment->setOmitText(replyshape::shown(pieces.join(QStringLiteral("   "))), QString());
    }
    // The strip has room for a row of photos; more likers are counted after
    // them.
    const QVariantList likers = jsonfields::list(row.value(QStringLiteral("zan")));
    for (const QVariant &liker : likers) {
        if (m_likers >= kMaxLikerPhotos)
            break;
        auto *photoLabel = new ImageShowLabel(ui->widget_zanHeadImage);
        photoLabel->setFixedSize(24, 24);
        photoLabel->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
        const QString url = jsonfields::text(jsonfields::record(liker).value(QStringLiteral("headerphoto")));
        if (!url.isEmpty())
            photoLabel->setBackgroundImage(url, true, 12);
        ui->horizontalLayout_zan->addWidget(photoLabel);
        ++m_likers;
    }
    if (likers.size() > m_likers) {
        auto *count = new QLabel(QStringLiteral("等%1人点赞").arg(likers.size()), ui->widget_zanHeadImage);
        count->setObjectName(QStringLiteral("label_likerCount"));
        count->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);"));
        ui->horizontalLayout_zan->addWidget(count);
    }
}

QString DayWorkListItemView::nameText() const
{
    return ui->label_name->text();
}

QString DayWorkListItemView::roleText() const
{
    return ui->label_des->text();
}

QString DayWorkListItemView::commentText() const
{
    return ui->label_comment->fullText();
}

bool DayWorkListItemView::stripShown() const
{
    return !ui->widget_zan->isHidden();
}

int DayWorkListItemView::likerPhotos() const
{
    return m_likers;
}

void DayWorkListItemView::mousePressEvent(QMouseEvent *event)
{
    const RecordId id = RecordId::of(m_row.value(QStringLiteral("id")));
    if (id.isValid())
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

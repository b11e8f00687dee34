#include "widgets/listing/TakeLookListItem.h"
#include "core/ReplyShape.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/OmitLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

TakeLookListItem::TakeLookListItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TakeLookListItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(371, 117);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 8, 10, 8);
    row->setSpacing(6);
    auto *left = new QWidget(this);
    left->setFixedWidth(44);
    left->setStyleSheet(QStringLiteral("border-radius:15px;"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(7, 0, 7, 0);
    label_headImage = new ImageShowLabel(left);
    label_headImage->setObjectName(QStringLiteral("label_headImage"));
    label_headImage->setFixedSize(30, 30);
    label_headImage->setStyleSheet(
        QStringLiteral("border-image: url(:/res/icon_img_header.png);\nborder-radius:15px;"));
    leftLayout->addWidget(label_headImage);
    leftLayout->addStretch();
    row->addWidget(left);

    auto *right = new QWidget(this);
    right->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    nameLabel = new OmitLabel(right);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setStyleSheet(
        QStringLiteral("font:13px \"微软雅黑\";\nfont-weight:bold;\ncolor: rgb(68, 153, 255);"));
    nameLabel->setText(QStringLiteral("系统"));
    timeLabel = new QLabel(QStringLiteral("0000 00-00 00:00"), right);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeLabel->setTextFormat(Qt::PlainText);
    timeLabel->setStyleSheet(QStringLiteral("color: rgb(125, 125, 125);\nfont: 13px \"微软雅黑\";"));
    top->addWidget(nameLabel, 1);
    top->addWidget(timeLabel);
    column->addLayout(top);
    contentLabel = new QLabel(QStringLiteral("<html><head/><body><p><br/></p></body></html>"), right);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setWordWrap(true);
    contentLabel->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";\ncolor: rgb(80, 80, 80);"));
    column->addWidget(contentLabel);
    markLabel = new QLabel(right);
    markLabel->setObjectName(QStringLiteral("markLabel"));
    markLabel->setWordWrap(true);
    markLabel->setTextFormat(Qt::PlainText);
    markLabel->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";\ncolor: rgb(80, 80, 80);"));
    column->addWidget(markLabel);
    label_notice = new OmitLabel(right);
    label_notice->setObjectName(QStringLiteral("label_notice"));
    label_notice->setCursor(Qt::PointingHandCursor);
    label_notice->setStyleSheet(QStringLiteral("\ncolor: rgb(52, 133, 234);"));
    label_notice->setText(QStringLiteral("提醒："));
    label_notice->hide();
    column->addWidget(label_notice);
    row->addWidget(right, 1);

    connect(contentLabel, &QLabel::linkActivated, this, &TakeLookListItem::dealClickLink);
}

TakeLookListItem::~TakeLookListItem() = default;

void TakeLookListItem::fillHead(const QString &photo, const QString &name, const QString &time)
{
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, false, 15);
    nameLabel->setOmitText(name, QString());
    timeLabel->setText(replyshape::shown(time));
}

void TakeLookListItem::setRemark(const QString &photo, const QString &name, const QString &time,
                                 const QString &content, const QString &remark)
{
    fillHead(photo, name, time);
    contentLabel->setTextFormat(Qt::PlainText);
    // Texts of megabytes are cut before they reach layout.
    contentLabel->setText(replyshape::shown(content));
    // An empty remark takes its line out of the row, which closes up.
    markLabel->setText(remark.isEmpty() ? QString() : QStringLiteral("备注：%1").arg(replyshape::shown(remark)));
    markLabel->setVisible(!remark.isEmpty());
}

void TakeLookListItem::setHouses(const QString &photo, const QString &name, const QString &time,
                                 const QList<TakeLookCustomerList_Model::HouseItem> &houses, const QString &remark)
{
    fillHead(photo, name, time);
    // One link per house, a semicolon between them and none after the last.
    QStringList links;
    for (const TakeLookCustomerList_Model::HouseItem &house : houses) {
        // Names come from the server and are shown as rich text: escaped.
        links << QStringLiteral(" <a href=\"%1\" style=\"text-decoration:none; color:rgb(12, 145, 235);\">%2</a>")
                     .arg(QString::number(house.id), replyshape::shown(house.name).toHtmlEscaped());
    }
    const QString text = QStringLiteral("带看房源：") + links.join(QLatin1Char(';'));
    contentLabel->setTextFormat(Qt::RichText);
    contentLabel->setText(text);
    markLabel->setText(QStringLiteral("备注：%1").arg(replyshape::shown(remark)));
    markLabel->show();
}

void TakeLookListItem::setExpired(const QString &text)
{
    label_notice->show();
    label_notice->setStyleSheet(text.contains(QStringLiteral("已过期"))
                                    ? QStringLiteral("font: 12px \"微软雅黑\";color: rgb(224, 165, 22);")
                                    : QStringLiteral("font: 12px \"微软雅黑\";color: rgb(241, 80, 68);"));
    label_notice->setOmitText(text, QString());
    label_notice->setToolTip(replyshape::shown(text));
}

void TakeLookListItem::dealClickLink(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok || id <= 0 || projectLinks)
        return;
    openHouseDetail(this, {id}, 0);
}

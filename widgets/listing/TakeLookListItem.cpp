/*
 * Fills one viewing row from values the caller passes in. setRemark() and setHouses() are the two
 * ways to fill it, and both go through fillHead(); they differ in the text format of the content
 * line. The links that setHouses() writes carry listing ids, which come back through linkActivated
 * to dealClickLink(). setExpired() adds the reminder line, which is hidden until then.
 */
#include "widgets/listing/TakeLookListItem.h"
#include "widgets/controls/LiteralText.h"
#include "ui_TakeLookListItem.h"
#include "core/ReplyShape.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/OmitLabel.h"

#include <QLabel>
#include <QStringList>

TakeLookListItem::TakeLookListItem(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TakeLookListItem>())
{
    ui->setupUi(this);
    label_headImage = ui->label_headImage;
    nameLabel = ui->nameLabel;
    timeLabel = ui->timeLabel;
    contentLabel = ui->contentLabel;
    markLabel = ui->markLabel;
    label_notice = ui->label_notice;
    label_notice->hide();
    connect(contentLabel, &QLabel::linkActivated, this, &TakeLookListItem::dealClickLink);
}

// Defined here because the unique_ptr can delete the form class only where its full definition is
// known.
TakeLookListItem::~TakeLookListItem() = default;

void TakeLookListItem::fillHead(const QString &photo, const QString &name, const QString &time)
{
    // Without a photo the label keeps the picture it already has.
    if (!photo.isEmpty())
        label_headImage->setBackgroundImage(photo, false, 15);
    nameLabel->setOmitText(name, QString());
    timeLabel->setText(replyshape::shown(time));
}

void TakeLookListItem::setRemark(const QString &photo, const QString &name, const QString &time,
                                 const QString &content, const QString &remark)
{
    fillHead(photo, name, time);
    // Set before the text, so that markup in the content is shown as typed and not interpreted.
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
                     .arg(house.id.toString(), replyshape::shown(house.name).toHtmlEscaped());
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
    // The label may show a shortened text, so the tooltip carries the longer one.
    setLiteralToolTip(label_notice, replyshape::shown(text));
}

void TakeLookListItem::dealClickLink(const QString &text)
{
    // The href written by setHouses() is the id as text and is parsed back here; one that gives no
    // valid id opens nothing.
    const RecordId listing = RecordId::of(text);
    if (!listing.isValid() || projectLinks)
        return;
    openHouseDetail(this, {listing}, 0);
}

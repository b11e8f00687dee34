#include "HomePageRankRow.h"

#include "widgets/media/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace HomePageRankRow {

QHBoxLayout *makeRowFrame(QWidget *row)
{
    row->setFixedHeight(65);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("QWidget#%1{background:white;border-bottom:1px solid rgb(221,221,221);}"
                                      "QLabel{font:15px \"微软雅黑\";}")
                           .arg(row->objectName()));
    auto *layout = new QHBoxLayout(row);
    // The bottom pixel stays free for the rule under the row.
    layout->setContentsMargins(20, 0, 20, 1);
    layout->setSpacing(6);
    return layout;
}

void addPerson(QWidget *row, QHBoxLayout *layout, ImageShowLabel **photo, QLabel **name, QLabel **badge,
               const QString &photoName)
{
    *photo = new ImageShowLabel(row);
    (*photo)->setObjectName(photoName);
    (*photo)->setFixedSize(40, 40);
    (*photo)->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    *name = new QLabel(row);
    (*name)->setObjectName(QStringLiteral("label_name"));
    (*name)->setTextFormat(Qt::PlainText);
    (*name)->setMaximumWidth(100);
    (*name)->setStyleSheet(QStringLiteral("font:16px \"微软雅黑\";color:black;"));
    *badge = new QLabel(row);
    (*badge)->setObjectName(QStringLiteral("label_img"));
    (*badge)->setFixedSize(14, 18);
    layout->addWidget(*photo);
    layout->addSpacing(6);
    layout->addWidget(*name);
    layout->addWidget(*badge);
}

QLabel *addPlace(QWidget *row, QHBoxLayout *layout)
{
    auto *place = new QLabel(QStringLiteral("第0名"), row);
    place->setObjectName(QStringLiteral("label_mingCi"));
    place->setTextFormat(Qt::PlainText);
    place->setFixedWidth(65);
    place->setAlignment(Qt::AlignCenter);
    layout->addWidget(place);
    return place;
}

void fillPerson(const QVariantMap &row, ImageShowLabel *photo, QLabel *name, QLabel *badge, QLabel *place)
{
    const QVariantMap user = row.value(QStringLiteral("user")).toMap();
    const QString picture = user.value(QStringLiteral("headerphoto")).toString();
    if (!picture.isEmpty())
        photo->setBackgroundImage(picture, true, 20);
    name->setText(user.value(QStringLiteral("name")).toString());
    const int sort = row.value(QStringLiteral("sort")).toInt();
    if (sort > 3) {
        badge->hide();
    } else {
        badge->setStyleSheet(QStringLiteral("border-image: url(:/res/rank_%1.png);").arg(sort));
        badge->show();
    }
    place->setText(row.value(QStringLiteral("paiming")).toString());
}

} // namespace HomePageRankRow

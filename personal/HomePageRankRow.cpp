#include "HomePageRankRow.h"

#include "widgets/media/ImageShowLabel.h"

#include <QLabel>

namespace HomePageRankRow {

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

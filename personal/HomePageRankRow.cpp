#include "HomePageRankRow.h"

#include "core/JsonFields.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/ImageShowLabel.h"

#include <QLabel>

namespace HomePageRankRow {

void fillPerson(const QVariantMap &row, ImageShowLabel *photo, OmitLabel *name, QLabel *badge, OmitLabel *place)
{
    const QVariantMap user = jsonfields::record(row.value(QStringLiteral("user")));
    const QString picture = jsonfields::text(user.value(QStringLiteral("headerphoto")));
    if (!picture.isEmpty())
        photo->setBackgroundImage(picture, true, 20);
    // The name asks for its whole width and is cut only where the row has
    // less: filled before the row is laid out, it would be cut to nothing.
    name->setFitsText(true);
    name->setOmitText(jsonfields::text(user.value(QStringLiteral("name"))));
    const int sort = jsonfields::number(row.value(QStringLiteral("sort")));
    if (sort > 3) {
        badge->hide();
    } else {
        badge->setStyleSheet(QStringLiteral("border-image: url(:/res/rank_%1.png);").arg(sort));
        badge->show();
    }
    place->setOmitText(jsonfields::text(row.value(QStringLiteral("paiming"))));
}

} // namespace HomePageRankRow

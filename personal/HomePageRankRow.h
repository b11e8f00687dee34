#pragma once

#include <QVariantMap>

class ImageShowLabel;
class QLabel;

// What both rankings' rows show alike: the person's photo, name and badge
// at the left and the place at the right.
namespace HomePageRankRow {

// Photo, name, badge by "sort" and place by "paiming" of a ranking row.
void fillPerson(const QVariantMap &row, ImageShowLabel *photo, QLabel *name, QLabel *badge, QLabel *place);

} // namespace HomePageRankRow

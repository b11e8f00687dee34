#pragma once

#include <QVariantMap>

class ImageShowLabel;
class OmitLabel;
class QLabel;

// What both rankings' rows show alike: the person's photo, name and badge
// at the left and the place at the right.
namespace HomePageRankRow {

// Photo, name, badge by "sort" and place by "paiming" of a ranking row.
// The name and the place are cut with "…" to their width, whole in their tips.
void fillPerson(const QVariantMap &row, ImageShowLabel *photo, OmitLabel *name, QLabel *badge, OmitLabel *place);

} // namespace HomePageRankRow

#pragma once

#include <QString>
#include <QVariantMap>

class ImageShowLabel;
class QHBoxLayout;
class QLabel;
class QWidget;

// The frame of both rankings' rows: 65 high, white over a grey rule, the
// person's photo, name and badge at the left and the place at the right.
namespace HomePageRankRow {

QHBoxLayout *makeRowFrame(QWidget *row);
void addPerson(QWidget *row, QHBoxLayout *layout, ImageShowLabel **photo, QLabel **name, QLabel **badge,
               const QString &photoName);
QLabel *addPlace(QWidget *row, QHBoxLayout *layout);
// Photo, name, badge by "sort" and place by "paiming" of a ranking row.
void fillPerson(const QVariantMap &row, ImageShowLabel *photo, QLabel *name, QLabel *badge, QLabel *place);

} // namespace HomePageRankRow

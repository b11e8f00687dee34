#pragma once

#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class QLabel;
class QGridLayout;

// The detail of one house type (a floor plan): its picture, which opens the
// picture viewer when clicked, the title "project-title", the orientation,
// rooms, area, average price and interpretation lines and its tags. A plain
// widget that the caller puts into a pop-up.
class NewHouseProductHuTypeDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseProductHuTypeDetailWidget(QWidget *parent = nullptr);

    // Shows record: `photos`, `nhname`, `title`, `chaoxiang`, `jushi`,
    // `mianji`, `ckjia`, `jiedu` and the list `tags`; missing keys show empty.
    void setData(const QVariantMap &record);

    QString titleText() const;
    // The five lines, as rich text.
    QStringList lineTexts() const;
    QStringList shownTags() const;

public slots:
    void showBig();
    void showTags(QString tags);

private:
    ImageShowLabel *picture = nullptr;
    QLabel *title = nullptr;
    QList<QLabel *> lines;
    QWidget *tagArea = nullptr;
    QGridLayout *tagGrid = nullptr;
    QList<QLabel *> chips;
    QStringList tagTexts;
    QString photo;
};

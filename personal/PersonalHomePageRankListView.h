#pragma once

#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class QLabel;

// One row of the performance ranking: photo and name, the badge of the
// first three places, the month's contracts and commission, the place.
class PersonalHomePageRankListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageRankListView(QWidget *parent = nullptr);
    void setData(const QVariantMap &row);

private:
    ImageShowLabel *m_photo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_signed = nullptr;
    QLabel *m_commission = nullptr;
    QLabel *m_place = nullptr;
};

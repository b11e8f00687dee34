#pragma once

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PersonalHomePageRankListView;
}

// One row of the performance ranking: photo and name, the badge of the
// first three places, the month's contracts and commission, the place.
class PersonalHomePageRankListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageRankListView(QWidget *parent = nullptr);
    ~PersonalHomePageRankListView() override;
    void setData(const QVariantMap &row);

private:
    std::unique_ptr<Ui::PersonalHomePageRankListView> ui;
};

#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PersonalHomePageTongjiRankListView;
}

// One row of the statistics ranking: the person, up to four statistic
// chips (the chosen category's first) and the place.
class PersonalHomePageTongjiRankListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageTongjiRankListView(QWidget *parent = nullptr);
    ~PersonalHomePageTongjiRankListView() override;
    void setData(const QVariantMap &row, const QString &category);

    // The statistics of a row in the order their chips stand: the last of
    // the category's title first, the others in reply order.
    static QList<QVariantMap> displayOrder(const QVariantList &content, const QString &category);

signals:
    void clickItem(RecordId userid, RecordId storeid, QString name, QString title, int type);

private:
    std::unique_ptr<Ui::PersonalHomePageTongjiRankListView> ui;
};

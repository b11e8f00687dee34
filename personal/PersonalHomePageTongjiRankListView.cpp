#include "PersonalHomePageTongjiRankListView.h"

#include "HomePageRankRow.h"
#include "HomePageTongJiRankItemView.h"

#include <QHBoxLayout>
#include <QLabel>

PersonalHomePageTongjiRankListView::PersonalHomePageTongjiRankListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalHomePageTongjiRankListView"));
    m_layout = HomePageRankRow::makeRowFrame(this);
    HomePageRankRow::addPerson(this, m_layout, &m_photo, &m_name, &m_badge, QStringLiteral("label_headImage"));
    auto *spare = new QWidget(this);
    spare->setObjectName(QStringLiteral("widget_firstBefore"));
    spare->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout->addWidget(spare);
    m_last = new QWidget(this);
    m_last->setObjectName(QStringLiteral("widget_last"));
    m_last->setFixedWidth(5);
    m_layout->addWidget(m_last);
    m_place = HomePageRankRow::addPlace(this, m_layout);
}

QList<QVariantMap> PersonalHomePageTongjiRankListView::displayOrder(const QVariantList &content, const QString &category)
{
    QList<QVariantMap> ordered;
    for (const QVariant &value : content) {
        const QVariantMap stat = value.toMap();
        if (stat.value(QStringLiteral("title")).toString() == category)
            ordered.prepend(stat);
        else
            ordered.append(stat);
    }
    return ordered;
}

void PersonalHomePageTongjiRankListView::setData(const QVariantMap &row, const QString &category)
{
    HomePageRankRow::fillPerson(row, m_photo, m_name, m_badge, m_place);
    const QVariantMap user = row.value(QStringLiteral("user")).toMap();
    const int userId = user.value(QStringLiteral("userid")).toInt();
    const int storeId = user.value(QStringLiteral("storeid")).toInt();
    const QString name = user.value(QStringLiteral("name")).toString();
    const QList<QVariantMap> stats = displayOrder(row.value(QStringLiteral("content")).toList(), category);
    for (int i = 0; i < stats.size() && i < 4; ++i) {
        const QVariantMap &stat = stats.at(i);
        auto *chip = new HomePageTongJiRankItemView(this);
        m_layout->insertWidget(m_layout->indexOf(m_last), chip);
        const QString title = stat.value(QStringLiteral("title")).toString();
        connect(chip, &HomePageTongJiRankItemView::clickItem, this, [this, userId, storeId, name, title](int type) {
            emit clickItem(userId, storeId, name, title, type);
        });
        chip->setData(stat.value(QStringLiteral("type")).toInt(), title, stat.value(QStringLiteral("num")).toLongLong(),
                      stat.value(QStringLiteral("unit")).toString());
    }
}

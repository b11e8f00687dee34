#include "PersonalHomePageTongjiRankListView.h"
#include "core/JsonFields.h"
#include "ui_PersonalHomePageTongjiRankListView.h"

#include "HomePageRankRow.h"
#include "HomePageTongJiRankItemView.h"

PersonalHomePageTongjiRankListView::PersonalHomePageTongjiRankListView(QWidget *parent)
    : QWidget(parent), ui(new Ui::PersonalHomePageTongjiRankListView)
{
    ui->setupUi(this);
    // The row's own background and rule come from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

PersonalHomePageTongjiRankListView::~PersonalHomePageTongjiRankListView() = default;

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
    HomePageRankRow::fillPerson(row, ui->label_headImage, ui->label_name, ui->label_img, ui->label_mingCi);
    const QVariantMap user = row.value(QStringLiteral("user")).toMap();
    const int userId = user.value(QStringLiteral("userid")).toInt();
    const int storeId = user.value(QStringLiteral("storeid")).toInt();
    const QString name = user.value(QStringLiteral("name")).toString();
    const QList<QVariantMap> stats = displayOrder(jsonfields::list(row.value(QStringLiteral("content"))), category);
    for (int i = 0; i < stats.size() && i < 4; ++i) {
        const QVariantMap &stat = stats.at(i);
        auto *chip = new HomePageTongJiRankItemView(this);
        ui->horizontalLayout->insertWidget(ui->horizontalLayout->indexOf(ui->widget_last), chip);
        const QString title = stat.value(QStringLiteral("title")).toString();
        connect(chip, &HomePageTongJiRankItemView::clickItem, this, [this, userId, storeId, name, title](int type) {
            emit clickItem(userId, storeId, name, title, type);
        });
        chip->setData(stat.value(QStringLiteral("type")).toInt(), title, stat.value(QStringLiteral("num")).toLongLong(),
                      stat.value(QStringLiteral("unit")).toString());
    }
}

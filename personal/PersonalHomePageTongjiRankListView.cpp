/*
 * Builds one ranking row from a reply record: the person first, then the statistic chips in
 * display order. A chip's click carries only its type; the row adds the person, the store and the
 * title before passing it on. Call setData once per row, since it adds chips and removes none.
 */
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
    // Matches are prepended one by one, which reverses them: for category B, the reply A, B1, C,
    // B2 becomes B2, B1, A, C.
    QList<QVariantMap> ordered;
    for (const QVariant &value : content) {
        const QVariantMap stat = jsonfields::record(value);
        if (jsonfields::text(stat.value(QStringLiteral("title"))) == category)
            ordered.prepend(stat);
        else
            ordered.append(stat);
    }
    return ordered;
}

void PersonalHomePageTongjiRankListView::setData(const QVariantMap &row, const QString &category)
{
    HomePageRankRow::fillPerson(row, ui->label_headImage, ui->label_name, ui->label_img, ui->label_mingCi);
    const QVariantMap user = jsonfields::record(row.value(QStringLiteral("user")));
    const RecordId userId = RecordId::of(user.value(QStringLiteral("userid")));
    const RecordId storeId = RecordId::of(user.value(QStringLiteral("storeid")));
    const QString name = jsonfields::text(user.value(QStringLiteral("name")));
    const QList<QVariantMap> stats = displayOrder(jsonfields::list(row.value(QStringLiteral("content"))), category);
    // The cut to four comes after the ordering, so a statistic of the chosen category gets its
    // chip even when it stood fifth in the reply.
    for (int i = 0; i < stats.size() && i < 4; ++i) {
        const QVariantMap &stat = stats.at(i);
        auto *chip = new HomePageTongJiRankItemView(this);
        // Inserting just before widget_last, looked up anew each time, keeps the chips in list
        // order with that widget behind them.
        ui->horizontalLayout->insertWidget(ui->horizontalLayout->indexOf(ui->widget_last), chip);
        const QString title = jsonfields::text(stat.value(QStringLiteral("title")));
        // The captures are copies, because the click comes long after these locals are gone. The
        // ids are passed on unchecked; the receiver tests them.
        connect(chip, &HomePageTongJiRankItemView::clickItem, this, [this, userId, storeId, name, title](int type) {
            emit clickItem(userId, storeId, name, title, type);
        });
        chip->setData(jsonfields::number(stat.value(QStringLiteral("type"))), title, stat.value(QStringLiteral("num")),
                      jsonfields::text(stat.value(QStringLiteral("unit"))));
    }
}

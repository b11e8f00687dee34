/*
 * Lets a manager choose and order the columns and search items of the city list, and shows the
 * same lists locked to everyone else. The constructor reads each list twice: as items to display
 * and as the stored ids, which may include ids the display leaves out. On saving, withUnshown
 * merges the two, storedText turns the result into JSON, and that text goes to the server. The
 * same text is written to the local settings only when the server has answered with success, and
 * setSuccess follows after the user closes the message.
 */
#include "CityHouseSetWidget.h"
#include "core/JsonFields.h"
#include "ui_CityHouseSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/SettingsRights.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/RightsNotice.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

CityHouseSetWidget::CityHouseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseSetWidget)
{
    ui->setupUi(this);
    connect(ui->surePushButton, &QPushButton::clicked, this, &CityHouseSetWidget::sureClick);
    connect(ui->canclePushButton, &QPushButton::clicked, this, &CityHouseSetWidget::closeWidget);
    CityHouseSet_DataSqlTable set;
    ui->showSortWidget->setItems(set.loadShowColumns(false), 6);
    ui->searchSortWidget->setItems(set.loadSearchItems(false), 6);
    const QVariantMap row = set.readSet();
    // The raw lists are kept beside the displayed ones because sureClick needs the ids and
    // positions that the sort lists do not give back.
    storedShow = set.jsonToMapVector(jsonfields::text(row.value(QStringLiteral("showsort"))));
    storedSearch = set.jsonToMapVector(jsonfields::text(row.value(QStringLiteral("searchsort"))));
    // The columns and search fields are the whole company's, and the server
    // takes them from its administrator alone: anyone else sees them as they
    // stand, and why.
    mayChange = settingsrights::mayChangeCompanySettings(UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager);
    if (!mayChange) {
        // The cells of the lists draw their disabled look themselves.
        ui->showSortWidget->setEnabled(false);
        ui->searchSortWidget->setEnabled(false);
        rightsnotice::holdBack({ui->surePushButton});
        ui->horizontalLayout_31->insertWidget(0, rightsnotice::makeLine(ui->widget_40, settingsrights::cityRefusal()));
    }
}

CityHouseSetWidget::~CityHouseSetWidget() = default;

// Whatever else an item carries is dropped, so two lists with the same ids, choices and order give
// the same text; an empty list gives "[]".
QString CityHouseSetWidget::storedText(const QList<QVariantMap> &items)
{
    QJsonArray list;
    for (const QVariantMap &item : items) {
        QJsonObject object;
        object.insert(QStringLiteral("choose"), jsonfields::flag(item.value(QStringLiteral("choose"))));
        object.insert(QStringLiteral("id"), jsonfields::number(item.value(QStringLiteral("id"))));
        list.append(object);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Example: shown are 1 and 2 chosen and 3 not; stored are 1, 9 and 2 chosen and 3 not. Column 9 is
// missing from the shown list and the nearest stored item before it is 1, so it goes to index 1:
// 1, 9, 2, 3.
QList<QVariantMap> CityHouseSetWidget::withUnshown(const QList<QVariantMap> &shown, const QList<QVariantMap> &stored)
{
    const QString id = QStringLiteral("id");
    const QString choose = QStringLiteral("choose");
    QList<QVariantMap> list = shown;
    QSet<int> present;
    for (const QVariantMap &item : shown)
        present.insert(jsonfields::number(item.value(id)));
    const QSet<int> shownColumns = present;
    for (int i = 0; i < stored.size(); ++i) {
        const QVariantMap &item = stored.at(i);
        const int column = jsonfields::number(item.value(id));
        // An id stored twice is put back once: after the first insertion it is in present.
        if (shownColumns.contains(column) || present.contains(column))
            continue;
        const bool chosen = jsonfields::flag(item.value(choose));
        // After the nearest stored item before it that is in its group.
        int at = -1;
        // If the user moved that neighbour to the other group, the search goes on to an earlier
        // one. Items already put back count too, so 9 and 10 stored in a row keep their order.
        for (int j = i - 1; j >= 0 && at < 0; --j) {
            if (jsonfields::flag(stored.at(j).value(choose)) != chosen)
                continue;
            for (int k = 0; k < list.size(); ++k) {
                if (jsonfields::number(list.at(k).value(id)) == jsonfields::number(stored.at(j).value(id))
                    && jsonfields::flag(list.at(k).value(choose)) == chosen) {
                    at = k + 1;
                    break;
                }
            }
        }
        if (at < 0) {
            // First of its group: the chosen ones lead the list.
            at = 0;
            // Relies on the chosen items leading: with two chosen in front, an unchosen item lands
            // at index 2.
            if (!chosen) {
                while (at < list.size() && jsonfields::flag(list.at(at).value(choose)))
                    ++at;
            }
        }
        list.insert(at, QVariantMap{{id, column}, {choose, chosen}});
        present.insert(column);
    }
    return list;
}

void CityHouseSetWidget::sureClick()
{
    if (!mayChange)
        return;
    // Checked on the displayed items before the merge: a chosen item that is not shown does not
    // count.
    if (ui->showSortWidget->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一项显示"));
        return;
    }
    if (ui->searchSortWidget->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一项搜索条件"));
        return;
    }
    const QString showText = storedText(withUnshown(ui->showSortWidget->getItemList(), storedShow));
    const QString searchText = storedText(withUnshown(ui->searchSortWidget->getItemList(), storedSearch));
    // Encoded like every form body, so the JSON reaches the server whole.
    const QByteArray body = FormBody().add(QStringLiteral("showsort"), showText).add(QStringLiteral("search"), searchText);
    auto *request = FormSender(this, &saving).post(api::app_publicofferconfig, body);
    if (!request)
        return;
    QPointer<CityHouseSetWidget> page(this);
    // The texts are captured by value, so the local settings get what the server accepted even if
    // the lists were rearranged meanwhile.
    connect(request, &NetRequestObjecet::loadSuccess, this, [page, showText, searchText] {
        CityHouseSet_DataSqlTable set;
        set.updateValue(QStringLiteral("showsort"), showText);
        set.updateValue(QStringLiteral("searchsort"), searchText);
        if (!page)
            return;
        auto *alert = new AlertWidget(page);
        alert->setKnowText(QStringLiteral("我知道了"));
        connect(alert, &AlertWidget::hasClosed, page, &CityHouseSetWidget::setSuccess);
        alert->showMessage(QStringLiteral("城市公盘设置成功！"), 2, 0);
    });
}

/*
 * Fills and submits the settings page of one book, sale or rent, whose keys and texts come in a
 * Book. A derived page builds its form and hands the controls to setUp, which schedules showSet to
 * load both lists and the company-wide switch. submit reduces the lists to id and tick, and posts
 * them together with the switch.
 */
#include "HouseBookListSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/lists/SortWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

// In the initialiser the inner name is the parameter, which is moved into the member. The controls
// are null until setUp has run, so showSet and submit must not be called before it.
HouseBookListSetWidget::HouseBookListSetWidget(Book book, QWidget *parent)
    : QWidget(parent)
    , book(std::move(book))
{
}

void HouseBookListSetWidget::setUp(const Controls &built)
{
    controls = built;
    connect(controls.cancel, &QPushButton::clicked, this, &HouseBookListSetWidget::closeWidget);
    // Only the user record's flag decides who may see and use manager controls.
    manager = UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager;
    controls.uniteSet->setVisible(manager);
    controls.stackedWidget->setCurrentIndex(0);
    // The page fills itself once, just after the dialog has shown it.
    QTimer::singleShot(50, this, &HouseBookListSetWidget::showSet);
}

void HouseBookListSetWidget::showSet()
{
    auto *set = new HouseBookSet_SqlTable(this);
    QVariantMap cache = set->readSet();
    controls.searchSort->setItems(set->getSearchItems(book.kind, false, cache), 6);
    controls.listHeadSort->setItems(set->getShowColumns(book.kind, false, false, cache), 6);
    const int style = book.kind == 0 ? set->getCompanySaleStyle(cache) : set->getCompanyRentStyle(cache);
    // Page 1, the notice, appears only when the company-wide style is not 0 and the user is no
    // manager; style 1 gives a manager page 0 all the same.
    controls.stackedWidget->setCurrentIndex(style == 0 || manager ? 0 : 1);
    controls.uniteSet->setChecked(style == 1);
    set->deleteLater();
}

// The position in the list carries the chosen order, so it must not be sorted. Titles and other
// keys are dropped.
QList<QVariantMap> HouseBookListSetWidget::gaiZaoData(QList<QVariantMap> list)
{
    QList<QVariantMap> reduced;
    for (const QVariantMap &item : list)
        reduced << QVariantMap{{QStringLiteral("id"), jsonfields::number(item.value(QStringLiteral("id")))},
                               {QStringLiteral("choose"), jsonfields::flag(item.value(QStringLiteral("choose")))}};
    return reduced;
}

void HouseBookListSetWidget::submit()
{
    // The notice stands where the button was: the company's lists rule.
    if (submitting || controls.stackedWidget->currentIndex() != 0)
        return;
    if (controls.searchSort->noneChosen()) {
        showWarning(book.searchWarning);
        return;
    }
    if (controls.listHeadSort->noneChosen()) {
        showWarning(book.columnWarning);
        return;
    }
    BaseSqlObject json;
    const QString search = json.mapVectorToJson(gaiZaoData(controls.searchSort->getItemList()));
    const QString columns = json.mapVectorToJson(gaiZaoData(controls.listHeadSort->getItemList()));
    QMap<QString, QString> fields;
    // The switch is hidden from users without the manager flag; they reach this point with style
    // 0, so it is unchecked and sends "0".
    fields.insert(book.styleKey, controls.uniteSet->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    fields.insert(book.searchKey, search);
    fields.insert(book.storeSearchKey, search);
    fields.insert(book.showKey, columns);
    fields.insert(book.storeShowKey, columns);

    auto *request =
        FormSender(this, &submitting).post(api::app_housebookconfig, FormBody::fromMap(fields));
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &) { emit setSuccess(); });
}

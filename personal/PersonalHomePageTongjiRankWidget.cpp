/*
 * Loads a ranking in two steps: the item's categories, then the rows for the first of them. Later
 * changes of category or date store the new value and ask for the rows again. The overrides give
 * the base page the address, the body, the row check and the row widget, and the body is built
 * from the stored values. A chip's click comes back through its row to clickItem, which checks the
 * rights before it opens the records.
 */
#include "PersonalHomePageTongjiRankWidget.h"
#include "ui_PersonalHomePageTongjiRankWidget.h"

#include "HomePageRights.h"
#include "PersonalHomePageTongjiRankListView.h"
#include "TongJiNumClickDataListWidget.h"

#include "core/ApiPaths.h"
#include "widgets/keyboard/TypedWork.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"

#include <QColor>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

PersonalHomePageTongjiRankWidget::PersonalHomePageTongjiRankWidget(int item,
                                                                   const HomePageDateChooseWidget::DateSection &date,
                                                                   QWidget *parent)
    : HomePageRankPage(parent), ui(new Ui::PersonalHomePageTongjiRankWidget), m_item(item), m_date(date)
{
    ui->setupUi(this);
    // What the rank is of only chooses what the list shows: no work to ask about.
    markAsFilter(ui->comboBox_category);
    attachForm({ui->comboBox_store, ui->comboBox_job, ui->widget_listView, ui->label_page, ui->pushButton_lastPage,
                ui->pushButton_nextPage});
    // textActivated is emitted only for the user's own choice, so filling the box in
    // deal_categoryData starts no extra request.
    connect(ui->comboBox_category, &QComboBox::textActivated, this,
            &PersonalHomePageTongjiRankWidget::comboboxChange_category);
    HomePageDateChooseWidget::showOn(ui->pushButton_date, m_date);
    connect(ui->pushButton_date, &QPushButton::clicked, this, &PersonalHomePageTongjiRankWidget::dateChoose);
    // The rows are not asked for here: deal_categoryData does that at its end, once the first
    // category is known.
    download_category();
    download_allStoreList();
}

// Defaulted here, where the Ui class is complete, as the unique_ptr needs that to delete it; the
// header only declares the class.
PersonalHomePageTongjiRankWidget::~PersonalHomePageTongjiRankWidget() = default;

void PersonalHomePageTongjiRankWidget::dateChoose()
{
    HomePageDateChooseWidget::choose(this, m_date, [this](const HomePageDateChooseWidget::DateSection &date) {
        setDateSection(date);
    });
}

void PersonalHomePageTongjiRankWidget::setDateSection(const HomePageDateChooseWidget::DateSection &date)
{
    m_date = date;
    HomePageDateChooseWidget::showOn(ui->pushButton_date, m_date);
    // The new range has to be stored before this call, because rankBody reads it from m_date.
    downloadRank();
}

void PersonalHomePageTongjiRankWidget::download_category()
{
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &PersonalHomePageTongjiRankWidget::deal_categoryData);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "category"); });
    // The request belongs to this one call and removes itself when finished, whether it succeeded
    // or failed.
    connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(api::account_paixucategory, FormBody().add(QStringLiteral("itemid"), m_item));
}

void PersonalHomePageTongjiRankWidget::deal_categoryData(const QJsonValue &data)
{
    QStringList names;
    bool isList = false;
    // An empty list and a reply that is no list both leave no values; isList tells them apart for
    // the check below.
    const QJsonArray values = jsonfields::list(data, &isList);
    for (const QJsonValue &value : values) {
        QString name;
        if (jsonfields::readText(value, &name))
            names << replyshape::shown(name);
    }
    // A list of no names at all, or of more than a ranking has, is of the wrong shape.
    // An item without categories may be answered with nothing: the ranking
    // is asked for without one.
    const bool none = replyshape::isNothing(data);
    // An empty list passes, and so does a list where only some entries read as text, with the
    // others dropped. A list where none do is refused, as are 501 names, while 500 pass. A refused
    // reply leaves the box and the category as they were and asks for no rows.
    if (!none && (!isList || (names.isEmpty() && !values.isEmpty()) || names.size() > 500)) {
        tellWrongShapeOn(this, "category");
        return;
    }
    clearRequestFailureOn(this, "category");
    // Cleared first, so that loading the categories again replaces the names instead of adding to
    // them.
    ui->comboBox_category->clear();
    ui->comboBox_category->addItems(names);
    ui->comboBox_category->setComboItemHeight(30);
    // A box filled from empty selects its first entry by itself but emits no textActivated, so the
    // category is set by hand to match what is shown.
    if (!names.isEmpty())
        m_category = names.first();
    downloadRank();
}

void PersonalHomePageTongjiRankWidget::comboboxChange_category(const QString &text)
{
    m_category = text;
    downloadRank();
}

QString PersonalHomePageTongjiRankWidget::rankPath() const
{
    return api::account_paimingposts;
}

QByteArray PersonalHomePageTongjiRankWidget::rankBody() const
{
    FormBody body;
    body.add(QStringLiteral("itemid"), m_item)
        .add(QStringLiteral("time1"), m_date.startDate)
        .add(QStringLiteral("time2"), m_date.endDate);
    // With no category the field is left out altogether rather than sent empty.
    if (!m_category.isEmpty())
        body.add(QStringLiteral("categorys"), m_category);
    appendStoreAndJob(body);
    return body.toUtf8();
}

bool PersonalHomePageTongjiRankWidget::rowWellFormed(const QJsonObject &row) const
{
    const QJsonValue content = row.value(QStringLiteral("content"));
    // A row without statistics, or with none (null), has no chips.
    bool isList = false;
    jsonfields::list(content, &isList);
    // The checks every ranking makes come first; a row that passes them is still refused when its
    // content is present, not null and not a list.
    return HomePageRankPage::rowWellFormed(row) && (content.isUndefined() || content.isNull() || isList);
}

QWidget *PersonalHomePageTongjiRankWidget::makeRow(const QVariantMap &row)
{
    auto *view = new PersonalHomePageTongjiRankListView(this);
    connect(view, &PersonalHomePageTongjiRankListView::clickItem, this, &PersonalHomePageTongjiRankWidget::clickItem);
    view->setData(row, ui->comboBox_category->currentText());
    return view;
}

void PersonalHomePageTongjiRankWidget::clickItem(RecordId userid, RecordId storeid, const QString &name,
                                                 const QString &title, int type)
{
    // A figure without a valid person, store or positive type has no records to open, so the click
    // does nothing, not even warn. The rights check below therefore gets only valid ids.
    if (!userid.isValid() || !storeid.isValid() || type <= 0)
        return;
    if (!HomePageRights::current().mayViewPerson(userid, storeid)) {
        showWarning(QStringLiteral("您没有权限查看该项数据，如有需要请联系管理员！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *list = new TongJiNumClickDataListWidget(type, title, 1, m_date, this, storeid, name);
    popup->insertContent(0, list);
    popup->show();
}

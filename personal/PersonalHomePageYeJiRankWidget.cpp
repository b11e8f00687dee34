#include "PersonalHomePageYeJiRankWidget.h"
#include "ui_PersonalHomePageYeJiRankWidget.h"

#include "PersonalHomePageRankListView.h"

#include "core/ApiPaths.h"
#include "widgets/keyboard/TypedWork.h"
#include "core/FormBody.h"

PersonalHomePageYeJiRankWidget::PersonalHomePageYeJiRankWidget(int business, QWidget *parent)
    : HomePageRankPage(parent), ui(new Ui::PersonalHomePageYeJiRankWidget), m_business(business)
{
    ui->setupUi(this);
    // What the rank is of only chooses what the list shows: no work to ask about.
    markAsFilter(ui->comboBox_type);
    attachForm({ui->comboBox_store, ui->comboBox_job, ui->widget_listView, ui->label_page, ui->pushButton_lastPage,
                ui->pushButton_nextPage});
    ui->comboBox_type->setComboItemHeight(30);
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::activated), this,
            &PersonalHomePageYeJiRankWidget::comboboxChange_type);
    download_allStoreList();
    downloadRank();
}

PersonalHomePageYeJiRankWidget::~PersonalHomePageYeJiRankWidget() = default;

void PersonalHomePageYeJiRankWidget::comboboxChange_type(int index)
{
    m_measure = index;
    downloadRank();
}

QString PersonalHomePageYeJiRankWidget::rankPath() const
{
    return api::account_personalyejiposts;
}

QByteArray PersonalHomePageYeJiRankWidget::rankBody() const
{
    FormBody body;
    body.add(QStringLiteral("type2"), m_business).add(QStringLiteral("type"), m_measure);
    appendStoreAndJob(body);
    return body.toUtf8();
}

QWidget *PersonalHomePageYeJiRankWidget::makeRow(const QVariantMap &row)
{
    auto *view = new PersonalHomePageRankListView(this);
    view->setData(row);
    return view;
}

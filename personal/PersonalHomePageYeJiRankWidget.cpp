#include "PersonalHomePageYeJiRankWidget.h"

#include "PersonalHomePageRankListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/controls/CustomComboBox.h"

#include <QHBoxLayout>
#include <QLabel>

PersonalHomePageYeJiRankWidget::PersonalHomePageYeJiRankWidget(int business, QWidget *parent)
    : HomePageRankPage(QStringLiteral("PersonalHomePageYeJiRankWidget"), parent), m_business(business)
{
    auto *caption = new QLabel(QStringLiteral("类型："), this);
    caption->setObjectName(QStringLiteral("label_2"));
    m_typeBox = new CustomComboBox(this);
    m_typeBox->setObjectName(QStringLiteral("comboBox_type"));
    m_typeBox->setMaximumHeight(30);
    m_typeBox->setMinimumWidth(110);
    m_typeBox->addItems({QStringLiteral("本月业绩"), QStringLiteral("本月签单")});
    m_typeBox->setComboItemHeight(30);
    filterBar()->addWidget(caption);
    filterBar()->addWidget(m_typeBox);
    finishFilterBar();
    connect(m_typeBox, QOverload<int>::of(&QComboBox::activated), this,
            &PersonalHomePageYeJiRankWidget::comboboxChange_type);
    download_allStoreList();
    downloadRank();
}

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

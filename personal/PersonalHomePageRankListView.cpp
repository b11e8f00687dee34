#include "PersonalHomePageRankListView.h"

#include "HomePageRankRow.h"

#include "widgets/media/ImageShowLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>

PersonalHomePageRankListView::PersonalHomePageRankListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PersonalHomePageRankListView"));
    QHBoxLayout *layout = HomePageRankRow::makeRowFrame(this);
    HomePageRankRow::addPerson(this, layout, &m_photo, &m_name, &m_badge, QStringLiteral("label_photo"));
    auto label = [this, layout](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        layout->addWidget(l);
        return l;
    };
    layout->addStretch();
    label("label_1", QStringLiteral("本月签单 "));
    m_signed = label("label_content_qianDan", QStringLiteral("0"));
    m_signed->setFixedWidth(40);
    label("label_3", QStringLiteral("(笔)     本月收佣 "));
    m_commission = label("label_content_shouYong", QStringLiteral("0"));
    m_commission->setFixedWidth(60);
    label("label_4", QStringLiteral("(元)"));
    for (QLabel *l : {m_signed, m_commission})
        l->setStyleSheet(QStringLiteral("color:rgb(255, 0, 0);"));
    m_place = HomePageRankRow::addPlace(this, layout);
}

void PersonalHomePageRankListView::setData(const QVariantMap &row)
{
    HomePageRankRow::fillPerson(row, m_photo, m_name, m_badge, m_place);
    auto whole = [](const QVariant &value) { return QString::number(qRound64(value.toDouble())); };
    m_signed->setText(whole(row.value(QStringLiteral("qiandan"))));
    m_commission->setText(whole(row.value(QStringLiteral("shouyong"))));
}

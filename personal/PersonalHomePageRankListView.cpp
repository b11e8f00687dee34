#include "PersonalHomePageRankListView.h"
#include "core/NumberText.h"
#include "ui_PersonalHomePageRankListView.h"

#include "HomePageRankRow.h"

#include <QtMath>

PersonalHomePageRankListView::PersonalHomePageRankListView(QWidget *parent)
    : QWidget(parent), ui(new Ui::PersonalHomePageRankListView)
{
    ui->setupUi(this);
    // The row's own background and rule come from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

PersonalHomePageRankListView::~PersonalHomePageRankListView() = default;

void PersonalHomePageRankListView::setData(const QVariantMap &row)
{
    HomePageRankRow::fillPerson(row, ui->label_photo, ui->label_name, ui->label_img, ui->label_mingCi);
    auto whole = [](const QVariant &value) { return QString::number(qRound64(numbertext::valueOr(value))); };
    ui->label_content_qianDan->setText(whole(row.value(QStringLiteral("qiandan"))));
    ui->label_content_shouYong->setText(whole(row.value(QStringLiteral("shouyong"))));
}

#include "PersonalHomePageRankListView.h"
#include "core/FigureText.h"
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
    // Whole numbers, as they always showed, but every digit of them.
    ui->label_content_qianDan->setText(figuretext::wholeShown(row.value(QStringLiteral("qiandan"))));
    ui->label_content_shouYong->setText(figuretext::wholeShown(row.value(QStringLiteral("shouyong"))));
}

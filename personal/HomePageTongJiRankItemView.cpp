#include "HomePageTongJiRankItemView.h"
#include "ui_HomePageTongJiRankItemView.h"

#include "core/FigureText.h"

#include "widgets/keyboard/TileKeys.h"

HomePageTongJiRankItemView::HomePageTongJiRankItemView(QWidget *parent)
    : QWidget(parent), ui(new Ui::HomePageTongJiRankItemView)
{
    ui->setupUi(this);
    const auto press = [this] {
        if (m_type > 0)
            emit clickItem(m_type);
    };
    connect(ui->label_num, &OmitLabel::click, this, press);
    // The figure opens its records by Space or Return too.
    pressTileByKeys(ui->label_num, press);
}

HomePageTongJiRankItemView::~HomePageTongJiRankItemView() = default;

void HomePageTongJiRankItemView::setData(int type, const QString &title, const QVariant &num, const QString &unit)
{
    m_type = type;
    ui->label_title->setText(title);
    // Every digit the server counted, or that it cannot be shown: never 0.
    ui->label_num->setOmitText(figuretext::shown(num), QString());
    ui->label_unit->setText(unit + QLatin1Char(';'));
    // Six-character titles ("新增出售房源") with a unit do not fit the chip's
    // 130 px: the chip widens rather than cutting the title's first
    // characters off.
    ensurePolished();
    const int needed = ui->label_title->sizeHint().width() + 35 + ui->label_unit->sizeHint().width();
    setFixedWidth(qMax(130, needed));
}

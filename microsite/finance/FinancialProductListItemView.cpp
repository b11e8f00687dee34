#include "microsite/finance/FinancialProductListItemView.h"

#include "ui_FinancialProductListItemView.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/finance/FinancialModels.h"
#include "widgets/keyboard/TileKeys.h"

#include <QMouseEvent>

namespace {

// The loan type badge takes at most this much of the title row.
constexpr int kTypeBadgeWidth = 120;

} // namespace

FinancialProductListItemView::FinancialProductListItemView(QWidget *parent, bool site)
    : QWidget(parent)
    , ui(new Ui::FinancialProductListItemView)
{
    ui->setupUi(this);
    // Space or Return opens the product as a click on the row does.
    pressTileByKeys(this, [this] { emit clickItem(); });
    // A portrait photo is shown whole in the landscape tile, not stretched.
    ui->label_photo->setKeepsAspect(true);
    ui->label_photo->setBackgroundImage(QStringLiteral(":/res/moren.png"), false, 0);
    for (QLabel *label : std::initializer_list<QLabel *>{ui->label_19, ui->label_6})
        label->setTextFormat(Qt::PlainText);
    // A long name or loan type is cut before "操作" (whole as the tooltip):
    // the card keeps the list's width and its rate and commission in sight.
    ui->label_name->setFitsText(true);
    ui->label_status->setFitsText(true);
    ui->label_status->setMaximumWidth(kTypeBadgeWidth);
    ui->middleLabel->setOmitText(QString(), QString());
    ui->bottomLabel->setOmitText(QString(), QString());
    ui->yongJinLabel->setOmitText(QStringLiteral("0"), QString());

    QStringList items{QStringLiteral("操作")};
    const bool manager = microsite::isManager();
    const QStringList order{QStringLiteral("置顶"), QStringLiteral("上移"), QStringLiteral("下移")};
    const QString fifth = site ? QStringLiteral("已上架") : QStringLiteral("删除");
    if (manager || microsite::mayManage(site ? finance::kSiteStateRight : finance::kDeleteRight))
        items.append(fifth);
    if (manager || microsite::mayManage(site ? finance::kSiteOrderRight : finance::kOrderRight))
        items.append(order);
    items.removeDuplicates();
    // The form's own items name every operation: the card keeps only those
    // the user may use.
    ui->comboBox_operate->clear();
    if (items.size() == 1) {
        ui->comboBox_operate->hide();
    } else {
        ui->comboBox_operate->addItems(items);
        ui->comboBox_operate->setComboItemHeight(26);
        ui->comboBox_operate->makeComboEditable();
        connect(ui->comboBox_operate, QOverload<int>::of(&QComboBox::activated), this,
                [this](int index) { operateActiveIndex(ui->comboBox_operate->itemText(index)); });
    }
}

FinancialProductListItemView::~FinancialProductListItemView() = default;

QStringList FinancialProductListItemView::operations() const
{
    QStringList list;
    for (int i = 0; i < ui->comboBox_operate->count(); ++i)
        list.append(ui->comboBox_operate->itemText(i));
    return list;
}

bool FinancialProductListItemView::operationsShown() const
{
    return !ui->comboBox_operate->isHidden();
}

void FinancialProductListItemView::setFinancialData(QString photo, QString name, QString type, QString maxedu,
                                                    QString loanTime, QString des, QString rate, QString yongjin)
{
    setPhoto(photo);
    ui->label_name->setOmitText(name);
    ui->label_status->setOmitText(type);
    // The badge keeps its whole text up to its width; the name gives way.
    ui->label_status->setMinimumWidth(qMin(kTypeBadgeWidth, ui->label_status->sizeHint().width()));
    ui->middleLabel->setOmitText(QStringLiteral("放款额度%1万 贷款时间%2月").arg(maxedu, loanTime), QString());
    ui->bottomLabel->setOmitText(des, QString());
    setMonthRate(rate);
    ui->yongJinLabel->setOmitText(yongjin, QString());
}

void FinancialProductListItemView::setwStoreStatus(bool w)
{
    const QString from = w ? QStringLiteral("已下架") : QStringLiteral("已上架");
    const int at = ui->comboBox_operate->findText(from, Qt::MatchExactly);
    if (at >= 0)
        ui->comboBox_operate->setItemText(at, w ? QStringLiteral("已上架") : QStringLiteral("已下架"));
}

void FinancialProductListItemView::setPhoto(QString photo)
{
    if (!photo.isEmpty())
        ui->label_photo->setBackgroundImage(photo, false, 0);
}

void FinancialProductListItemView::setMonthRate(QString rate)
{
    // The stored rate is text, never markup.
    ui->label_monthRate->setText(
        QStringLiteral("<p><span style=\"font-size:27px; font-weight:600;\">%1 </span>"
                       "<span style=\"font-weight:600;\">%</span></p>")
            .arg(rate.toHtmlEscaped()));
}

void FinancialProductListItemView::operateActiveIndex(QString txt)
{
    ui->comboBox_operate->setCurrentIndex(0);
    if (txt == QStringLiteral("已上架") || txt == QStringLiteral("已下架"))
        emit statusChange();
    else if (txt == QStringLiteral("置顶"))
        emit moveTop();
    else if (txt == QStringLiteral("上移"))
        emit moveUp();
    else if (txt == QStringLiteral("下移"))
        emit moveDown();
    else if (txt == QStringLiteral("删除"))
        emit deleteItem();
}

void FinancialProductListItemView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QRect box(ui->comboBox_operate->mapTo(this, QPoint(0, 0)), ui->comboBox_operate->size());
    if (ui->comboBox_operate->isVisible() && box.contains(event->pos()))
        return;
    emit clickItem();
}

// The shade is the card's ground and that of everything on it; a tip shown
// from a cut label takes its style from the card as well, so it is given a
// ground and a frame of its own, or it would be bare text on the shade.
QString FinancialProductListItemView::cardStyle(const QColor &ground)
{
    return QStringLiteral("*{background-color:%1;}"
                          "QToolTip{background-color:rgb(255,255,255);border:1px solid rgb(221,221,221);padding:2px;}")
        .arg(QStringLiteral("rgb(%1,%2,%3)").arg(ground.red()).arg(ground.green()).arg(ground.blue()));
}

void FinancialProductListItemView::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    setStyleSheet(cardStyle(QColor(245, 245, 245)));
}

void FinancialProductListItemView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setStyleSheet(cardStyle(QColor(255, 255, 255)));
}

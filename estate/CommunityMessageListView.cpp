#include "CommunityMessageListView.h"
#include "core/JsonFields.h"

#include "EstateListBars.h"

#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kCountText = QStringLiteral(
    "<html><head/><body><p><span style=\" font-size:26px; font-weight:600;\">%1 </span><span style=\" "
    "font-weight:600;\">套</span></p></body></html>");

QLabel *textLine(QWidget *parent, QVBoxLayout *column, const char *lineName, const char *iconName, const char *iconStyle,
                 const char *name)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QLatin1String(lineName));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    if (iconName) {
        auto *icon = new QWidget(line);
        icon->setObjectName(QLatin1String(iconName));
        icon->setFixedSize(15, 15);
        icon->setStyleSheet(QLatin1String(iconStyle));
        row->addWidget(icon);
    }
    auto *label = new QLabel(line);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";color:rgb(60,60,60);"));
    row->addWidget(label, 1);
    column->addWidget(line);
    return label;
}

QWidget *figureColumn(QWidget *parent, const char *name, QLabel **figure, const char *figureName, const char *spacerName,
                      const QString &caption, const char *captionName, const QString &style)
{
    auto *column = new QWidget(parent);
    column->setObjectName(QLatin1String(name));
    column->setMaximumWidth(160);
    auto *layout = new QVBoxLayout(column);
    auto *spacing = new QLabel(column);
    spacing->setObjectName(QLatin1String(spacerName));
    layout->addWidget(spacing);
    *figure = new QLabel(column);
    (*figure)->setObjectName(QLatin1String(figureName));
    (*figure)->setAlignment(Qt::AlignCenter);
    (*figure)->setStyleSheet(style);
    (*figure)->setTextFormat(Qt::RichText);
    layout->addWidget(*figure);
    auto *captionLabel = new QLabel(caption, column);
    captionLabel->setObjectName(QLatin1String(captionName));
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setStyleSheet(QStringLiteral("font:13px \"微软雅黑\";color:rgb(80,80,80);"));
    layout->addWidget(captionLabel);
    return column;
}

} // namespace

CommunityMessageListView::CommunityMessageListView(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(160);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 1);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setStyleSheet(QStringLiteral("#widget{border-bottom:1px solid rgb(221,221,221);}"));
    outer->addWidget(body);
    auto *row = new QHBoxLayout(body);

    m_importModel = new QWidget(body);
    m_importModel->setObjectName(QStringLiteral("widget_importModel"));
    m_importModel->setMaximumWidth(40);
    auto *chooseLayout = new QHBoxLayout(m_importModel);
    chooseLayout->setContentsMargins(0, 0, 0, 0);
    m_choose = new QCheckBox(m_importModel);
    m_choose->setObjectName(QStringLiteral("checkBox_choose"));
    m_choose->setStyleSheet(QStringLiteral("QCheckBox{font-family:\"微软雅黑\";color:rgb(60,60,60);}"
                                           "QCheckBox::indicator{width:40px;height:40px;}"
                                           "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                                           "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}"));
    chooseLayout->addWidget(m_choose);
    m_importModel->hide();
    row->addWidget(m_importModel);

    auto *photoColumn = new QWidget(body);
    photoColumn->setObjectName(QStringLiteral("widget_7"));
    photoColumn->setFixedWidth(160);
    auto *photoLayout = new QHBoxLayout(photoColumn);
    m_photo = new ImageShowLabel(photoColumn);
    m_photo->setObjectName(QStringLiteral("label_photo"));
    m_photo->setFixedSize(160, 110);
    m_photo->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    photoLayout->addWidget(m_photo);
    row->addWidget(photoColumn);

    auto *texts = new QWidget(body);
    texts->setObjectName(QStringLiteral("widget_2"));
    auto *textLayout = new QVBoxLayout(texts);
    m_name = textLine(texts, textLayout, "widget_3", nullptr, nullptr, "nameLabel");
    m_name->setTextFormat(Qt::RichText);
    m_middle = textLine(texts, textLayout, "widget_4", "widget_8", "border-image: url(:/res/c_one_icon.png);", "middleLabel");
    m_bottom = textLine(texts, textLayout, "widget_9", "widget_10", "border-image: url(:/res/c_two_icon.png);", "bottomLabel");
    for (QLabel *plain : {m_middle, m_bottom})
        plain->setTextFormat(Qt::PlainText);
    row->addWidget(texts, 1);

    auto *priceColumn = new QWidget(body);
    priceColumn->setObjectName(QStringLiteral("widget_price"));
    priceColumn->setMaximumWidth(160);
    auto *priceLayout = new QVBoxLayout(priceColumn);
    auto *priceSpacing = new QLabel(priceColumn);
    priceSpacing->setObjectName(QStringLiteral("label_7"));
    priceLayout->addWidget(priceSpacing);
    m_price = new QLabel(priceColumn);
    m_price->setObjectName(QStringLiteral("priceLabel"));
    m_price->setAlignment(Qt::AlignCenter);
    m_price->setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";color:rgb(219,74,66);"));
    priceLayout->addWidget(m_price);
    m_month = new QLabel(estatetext::referenceMonth(), priceColumn);
    m_month->setObjectName(QStringLiteral("monthLabel"));
    m_month->setAlignment(Qt::AlignCenter);
    m_month->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";color:rgb(120,120,120);"));
    priceLayout->addWidget(m_month);
    row->addWidget(priceColumn);

    const QString countStyle = QStringLiteral("font:14px \"微软雅黑\";");
    m_saleColumn = figureColumn(body, "widget_sale", &m_sale, "saleLabel", "label_4", QStringLiteral("在售二手房"), "label_6",
                                 countStyle);
    m_rentColumn = figureColumn(body, "widget_rent", &m_rent, "rentLabel", "label_3", QStringLiteral("在售租房"), "label_2",
                                 countStyle);
    row->addWidget(m_saleColumn);
    row->addWidget(m_rentColumn);
    m_sale->setText(kCountText.arg(0));
    m_rent->setText(kCountText.arg(0));
    showPrice();

    m_photo->setScaledSize(160, 110);
    connect(m_choose, &QCheckBox::clicked, this, [this] {
        if (!m_record.isEmpty())
            emit clickItem(m_record);
    });
}

void CommunityMessageListView::showPrice()
{
    m_price->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:26px; font-weight:600;\">%1 </span>"
                                    "<span style=\" font-weight:600;\">元/㎡</span></p></body></html>")
                         .arg(estatetext::priceNumber(m_record.value(QStringLiteral("price")))));
    // A price of seven digits or more is wider than the column's 160 pixels:
    // the column grows to hold it whole rather than cut off its unit.
    QWidget *column = m_price->parentWidget();
    const QMargins margins = column->layout()->contentsMargins();
    column->setMaximumWidth(qMax(160, m_price->sizeHint().width() + margins.left() + margins.right()));
    m_month->setText(estatetext::referenceMonth());
}

void CommunityMessageListView::setData(const QVariantMap &record)
{
    m_record = record;
    const QString firstPhoto = jsonfields::text(record.value(QStringLiteral("picture"))).split(QLatin1Char(',')).value(0);
    if (!firstPhoto.isEmpty())
        m_photo->setBackgroundImage(firstPhoto, false, 0);
    const QString other = jsonfields::text(record.value(QStringLiteral("othrename")));
    // Names are the user's and the server's text: escaped, so brackets and
    // ampersands show as typed.
    m_name->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:19px; font-weight:600;\">%1%2</span>"
                                   "</p></body></html>")
                        .arg(estatetext::escaped(jsonfields::text(record.value(QStringLiteral("name")))),
                             other.isEmpty() ? QString() : estatetext::escaped(QStringLiteral("(%1)").arg(other))));
    auto orNone = [](const QString &text) { return text.isEmpty() ? QStringLiteral("暂无") : text; };
    m_middle->setText(QStringLiteral("小学:%1  中学:%2")
                          .arg(orNone(jsonfields::text(record.value(QStringLiteral("primaryschool")))),
                               orNone(jsonfields::text(record.value(QStringLiteral("middleschool"))))));
    m_bottom->setText(QStringLiteral("%1-%2-%3")
                          .arg(jsonfields::text(record.value(QStringLiteral("districtname"))),
                               jsonfields::text(record.value(QStringLiteral("areaname"))),
                               jsonfields::text(record.value(QStringLiteral("address")))));
    showPrice();
    auto *houses = new HouseMessage_DataSqlTable(this);
    const RecordId estate = RecordId::of(record.value(QStringLiteral("id")));
    m_sale->setText(kCountText.arg(houses->getCommunitySaleCount(estate)));
    m_rent->setText(kCountText.arg(houses->getCommunityRentCount(estate)));
    houses->deleteLater();
}

void CommunityMessageListView::setBaseData(const QVariantMap &record, bool chooseMode, bool checked)
{
    m_record = record;
    m_chooseMode = chooseMode;
    m_importModel->setVisible(chooseMode);
    if (chooseMode)
        m_choose->setChecked(checked);
    const QString picture = jsonfields::text(record.value(QStringLiteral("picture")));
    if (!picture.isEmpty())
        m_photo->setBackgroundImage(picture, false, 0);
    m_name->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:19px; font-weight:600;\">%1</span>"
                                   "<span style=\" font-size:13px; font-weight:600; color:#ff0000;\">%2</span></p>"
                                   "</body></html>")
                        .arg(estatetext::escaped(jsonfields::text(record.value(QStringLiteral("name")))),
                             estatetext::escaped(jsonfields::text(record.value(QStringLiteral("complete"))))));
    m_middle->setText(QStringLiteral("小学:%1  中学:%2")
                          .arg(jsonfields::text(record.value(QStringLiteral("primaryschool"))),
                               jsonfields::text(record.value(QStringLiteral("middleschool")))));
    m_bottom->setText(jsonfields::text(record.value(QStringLiteral("address"))));
    showPrice();
}

void CommunityMessageListView::hideHouseCount()
{
    m_saleColumn->hide();
    m_rentColumn->hide();
}

void CommunityMessageListView::setChecked(bool checked)
{
    m_choose->setChecked(checked);
}

bool CommunityMessageListView::isChecked() const
{
    return m_choose->isChecked();
}

void CommunityMessageListView::clickThisWidget()
{
    if (!m_record.isEmpty())
        emit clickItem(m_record);
    if (m_chooseMode)
        m_choose->toggle();
}

void CommunityMessageListView::mousePressEvent(QMouseEvent *event)
{
    clickThisWidget();
    QWidget::mousePressEvent(event);
}

void CommunityMessageListView::enterEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(245,245,245);"));
    QWidget::enterEvent(event);
}

void CommunityMessageListView::leaveEvent(QEvent *event)
{
    setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    QWidget::leaveEvent(event);
}

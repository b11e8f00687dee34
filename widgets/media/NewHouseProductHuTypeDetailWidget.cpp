#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"


#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A bold caption and its value; both are texts of the record's, so escaped.
QString detailLine(const QString &caption, const QString &value)
{
    return QStringLiteral("<b>%1：</b>%2").arg(caption.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

NewHouseProductHuTypeDetailWidget::NewHouseProductHuTypeDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductHuTypeDetailWidget"));
    setStyleSheet(QStringLiteral("#NewHouseProductHuTypeDetailWidget{background-color: rgb(255, 255, 255);}"
                                 "QLabel{font: 14px \"微软雅黑\"; color: rgb(60, 60, 60);}"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);

    picture = new ImageShowLabel(this);
    picture->setObjectName(QStringLiteral("label_photo"));
    picture->setMinimumSize(560, 420);
    picture->setMaximumWidth(600);
    picture->setScaledSize(560, 420);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setBackgroundImage(QString());
    layout->addWidget(picture, 3);

    auto *side = new QVBoxLayout;
    side->setSpacing(12);
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("label_title"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font: bold 18px \"微软雅黑\";"));
    title->setWordWrap(true);
    side->addWidget(title);
    tagArea = new QWidget(this);
    tagArea->setObjectName(QStringLiteral("widget_tag"));
    tagGrid = new QGridLayout(tagArea);
    tagGrid->setObjectName(QStringLiteral("gridLayout_tag"));
    tagGrid->setSpacing(5);
    tagGrid->setContentsMargins(0, 0, 0, 10);
    side->addWidget(tagArea);
    for (int i = 0; i < 5; ++i) {
        auto *line = new QLabel(this);
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setObjectName(QStringLiteral("label_line%1").arg(i + 1));
        side->addWidget(line);
        lines << line;
    }
    side->addStretch();
    layout->addLayout(side, 2);

    connect(picture, &ImageShowLabel::clickLabel, this, &NewHouseProductHuTypeDetailWidget::showBig);
    setData(QVariantMap());
}

void NewHouseProductHuTypeDetailWidget::setData(const QVariantMap &record)
{
    const QString address = record.value(QStringLiteral("photos")).toString();
    if (!address.isEmpty()) {
        photo = address;
        picture->setBackgroundImage(address, false, 0);
    }
    title->setText(QStringLiteral("%1-%2").arg(record.value(QStringLiteral("nhname")).toString(),
                                               record.value(QStringLiteral("title")).toString()));
    const auto text = [&record](const char *key) { return record.value(QLatin1String(key)).toString(); };
    lines.at(0)->setText(detailLine(QStringLiteral("房屋朝向"), text("chaoxiang")));
    lines.at(1)->setText(detailLine(QStringLiteral("居室"), text("jushi")));
    lines.at(2)->setText(detailLine(QStringLiteral("面积"), QStringLiteral("建面 %1 ㎡").arg(text("mianji"))));
    lines.at(3)->setText(detailLine(QStringLiteral("参考均价"), QStringLiteral("均价 %1 万/套").arg(text("ckjia"))));
    lines.at(4)->setText(detailLine(QStringLiteral("户型解读"), text("jiedu")));
    // Only a list counts as tags; a plain text gives none.
    QStringList tagTexts;
    const QVariant tagValue = record.value(QStringLiteral("tags"));
    if (tagValue.type() == QVariant::List || tagValue.type() == QVariant::StringList) {
        for (const QVariant &tag : tagValue.toList())
            tagTexts << tag.toString();
    }
    showTags(tagTexts.join(QLatin1Char(',')));
}

QString NewHouseProductHuTypeDetailWidget::titleText() const
{
    return title->text();
}

QStringList NewHouseProductHuTypeDetailWidget::lineTexts() const
{
    QStringList texts;
    for (QLabel *line : lines)
        texts << line->text();
    return texts;
}

QStringList NewHouseProductHuTypeDetailWidget::shownTags() const
{
    return tagTexts;
}

void NewHouseProductHuTypeDetailWidget::showBig()
{
    if (photo.isEmpty())
        return;
    PhotoShowWidget::showPhotos(QStringList{photo}, 0);
}

void NewHouseProductHuTypeDetailWidget::showTags(QString text)
{
    for (QLabel *chip : qAsConst(chips)) {
        tagGrid->removeWidget(chip);
        chip->deleteLater();
    }
    chips.clear();
    while (QLayoutItem *item = tagGrid->takeAt(0))
        delete item;   // the spacer of the last layout
    tagTexts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    static const char *const colours[] = {"#00B1FF", "#49C8A6", "#A060BC"};
    for (int i = 0; i < tagTexts.size(); ++i) {
        auto *chip = new QLabel(this);
        chip->setTextFormat(Qt::PlainText);
        chip->setText(QStringLiteral(" %1 ").arg(tagTexts.at(i)));
        chip->setFixedHeight(20);
        chip->setAlignment(Qt::AlignCenter);
        chip->setStyleSheet(QStringLiteral("color:white; background-color: %1;").arg(QLatin1String(colours[i % 3])));
        chips << chip;
        tagGrid->addWidget(chip, i / 3, i % 3);
        if (i == qMin(2, tagTexts.size() - 1))
            tagGrid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, i + 1);
    }
    // Rows of three chips, 20 high with 5 between them, and the bottom margin.
    const int rows = (tagTexts.size() + 2) / 3;
    tagArea->setMaximumHeight(rows == 0 ? 5 : rows * 25 + 5);
}

/*
 * Shows one house type, with its picture on the left and a scrolling column of facts on the right.
 * The constructor builds the widgets once and ends by filling them from an empty record; setData()
 * then refills them in place, and only the tag chips are deleted and made anew. The fact labels
 * sit in lines and are written by index, so their order ties the constructor to setData(). A click
 * or key press on the picture ends in showBig(), which opens the address setData() last stored in
 * photo.
 */
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include "core/JsonFields.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/media/PhotoShowWidget.h"


#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A bold caption and its value; both are texts of the record's, so escaped.
QString detailLine(const QString &caption, const QString &value)
{
    // The fact labels are set to Qt::RichText, so an unescaped angle bracket in a value could be
    // read as the start of a tag.
    return QStringLiteral("<b>%1：</b>%2").arg(caption.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

NewHouseProductHuTypeDetailWidget::NewHouseProductHuTypeDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductHuTypeDetailWidget"));
    resize(1000, 525);
    setStyleSheet(QStringLiteral("QWidget{font: 14px \"微软雅黑\";}QLabel{color: rgb(60, 60, 60);}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The picture takes seven tenths, on white.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_2"));
    left->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on this widget; a bare declaration would also reach the
    // picture label inside it.
    left->setStyleSheet(QStringLiteral("#widget_2{background-color: rgb(255, 255, 255);}"));
    auto *leftGrid = new QGridLayout(left);
    leftGrid->setSpacing(0);
    leftGrid->setContentsMargins(25, 35, 25, 35);
    picture = new ImageShowLabel(left);
    picture->setObjectName(QStringLiteral("label_photo"));
    picture->setCursor(Qt::PointingHandCursor);
    picture->setStyleSheet(QStringLiteral("border-image: url(:/res/moren.png);"));
    leftGrid->addWidget(picture, 0, 0);
    layout->addWidget(left, 7);

    // The facts take the rest, on grey, and scroll when the reading is long.
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_3"));
    right->setAttribute(Qt::WA_StyledBackground);
    right->setStyleSheet(QStringLiteral("#widget_3{background-color: rgb(245, 245, 245);}"));
    auto *rightGrid = new QGridLayout(right);
    rightGrid->setSpacing(0);
    rightGrid->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(right);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The contents follow the width of the viewport, so long facts wrap rather than scroll
    // sideways. The geometry given to the contents below is only a starting size.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{border:none;background:transparent;}"
        "QScrollBar:vertical{width:8px;background:white;border:none;margin:0px;}"
        "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;min-height:20px;}"));
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 299, 524);
    contents->setAttribute(Qt::WA_StyledBackground);
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background-color: rgb(245, 245, 245);}"));
    auto *side = new QVBoxLayout(contents);
    side->setSpacing(5);
    side->setContentsMargins(20, 25, 10, 5);
    title = new QLabel(contents);
    title->setObjectName(QStringLiteral("label_title"));
    // The title is set unescaped from the record, so it has to stay plain text.
    title->setTextFormat(Qt::PlainText);
    title->setMinimumHeight(30);
    title->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\";"));
    title->setWordWrap(true);
    side->addWidget(title);
    tagArea = new QWidget(contents);
    tagArea->setObjectName(QStringLiteral("widget_tag"));
    tagArea->setMaximumHeight(30);
    tagArea->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";border:none;"));
    tagGrid = new QGridLayout(tagArea);
    tagGrid->setObjectName(QStringLiteral("gridLayout_tag"));
    tagGrid->setSpacing(5);
    tagGrid->setContentsMargins(0, 0, 0, 10);
    side->addWidget(tagArea);
    auto *rule = new QFrame(contents);
    rule->setObjectName(QStringLiteral("line_3"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);border:none;"));
    side->addWidget(rule);
    // The order matters: setData() writes these by index, the first two share a row, and the rest
    // are stacked below by the loop from 2. A further name belongs at the end.
    const QStringList names{"label_chaoXiang", "label_jushi", "label_size", "label_price", "label_jiedu"};
    for (const QString &name : names) {
        auto *line = new QLabel(contents);
        line->setObjectName(name);
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setMinimumHeight(25);
        lines << line;
    }
    auto *pair = new QWidget(contents);
    pair->setObjectName(QStringLiteral("widget_4"));
    auto *pairRow = new QHBoxLayout(pair);
    pairRow->setSpacing(0);
    pairRow->setContentsMargins(0, 0, 0, 0);
    pairRow->addWidget(lines.at(0));
    pairRow->addWidget(lines.at(1));
    lines.at(0)->setParent(pair);
    lines.at(1)->setParent(pair);
    side->addWidget(pair);
    for (int i = 2; i < lines.size(); ++i)
        side->addWidget(lines.at(i));
    // Takes up the spare height, so that a short record stays at the top of the column.
    side->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scroll->setWidget(contents);
    rightGrid->addWidget(scroll, 0, 0);
    layout->addWidget(right, 3);

    connect(picture, &ImageShowLabel::clickLabel, this, &NewHouseProductHuTypeDetailWidget::showBig);
    pressTileByKeys(picture, [this] { showBig(); });
    // Has to come last, since setData() uses the picture, the title, all five lines and the tag
    // grid. It gives the panel its captions before a record arrives.
    setData(QVariantMap());
}

void NewHouseProductHuTypeDetailWidget::setData(const QVariantMap &record)
{
    // A house type without a floor plan shows the placeholder, never the
    // plan of the one shown before.
    photo = jsonfields::text(record.value(QStringLiteral("photos")));
    picture->setBackgroundImage(photo, false, 0);
    // Both texts are filled in one pass, so a "%2" inside the project name is kept as it is;
    // chained arg() calls would replace it.
    title->setText(QStringLiteral("%1-%2").arg(jsonfields::text(record.value(QStringLiteral("nhname"))),
                                               jsonfields::text(record.value(QStringLiteral("title")))));
    const auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    lines.at(0)->setText(detailLine(QStringLiteral("房屋朝向"), text("chaoxiang")));
    lines.at(1)->setText(detailLine(QStringLiteral("居室"), text("jushi")));
    // The words around the value are fixed, so they appear even when the record has no such field.
    lines.at(2)->setText(detailLine(QStringLiteral("面积"), QStringLiteral("建面 %1 ㎡").arg(text("mianji"))));
    lines.at(3)->setText(detailLine(QStringLiteral("参考均价"), QStringLiteral("均价 %1 万/套").arg(text("ckjia"))));
    lines.at(4)->setText(detailLine(QStringLiteral("户型解读"), text("jiedu")));
    // The tags are a list, or its JSON text; other text gives none.
    showTags(jsonfields::texts(record.value(QStringLiteral("tags"))).join(QLatin1Char(',')));
}

QString NewHouseProductHuTypeDetailWidget::titleText() const
{
    return title->text();
}

// The texts come back as they were set, with the bold markup and the escapes of detailLine().
QStringList NewHouseProductHuTypeDetailWidget::lineTexts() const
{
    QStringList texts;
    for (QLabel *line : lines)
        texts << line->text();
    return texts;
}

// These are the bare tags, without the space that showTags() puts on either side of a chip's text.
QStringList NewHouseProductHuTypeDetailWidget::shownTags() const
{
    return tagTexts;
}

void NewHouseProductHuTypeDetailWidget::showBig()
{
    // Without an address the label still takes clicks on its placeholder, but there is nothing to
    // enlarge.
    if (photo.isEmpty())
        return;
    PhotoShowWidget::showPhotos(QStringList{photo}, 0);
}

void NewHouseProductHuTypeDetailWidget::showTags(QString text)
{
    // The chips leave the grid at once, though deleteLater() keeps the objects alive until control
    // is back in the event loop. The loop below then meets no chip, only what else the grid holds.
    for (QLabel *chip : qAsConst(chips)) {
        tagGrid->removeWidget(chip);
        chip->deleteLater();
    }
    chips.clear();
    // takeAt() hands over ownership of the item and returns nullptr once the grid is empty, which
    // ends the loop.
    while (QLayoutItem *item = tagGrid->takeAt(0))
        delete item;   // the spacer of the last layout
    // The comma is the separator, so a tag holding one becomes two chips. Empty parts are dropped:
    // "A,,B" gives A and B, and an empty text gives no tags.
    tagTexts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    static const char *const colours[] = {"#00B1FF", "#49C8A6", "#A060BC"};
    for (int i = 0; i < tagTexts.size(); ++i) {
        auto *chip = new QLabel(this);
        chip->setTextFormat(Qt::PlainText);
        chip->setText(QStringLiteral(" %1 ").arg(tagTexts.at(i)));
        chip->setFixedHeight(20);
        chip->setAlignment(Qt::AlignCenter);
        // Colour and column both follow i % 3, so each column keeps one colour.
        chip->setStyleSheet(QStringLiteral("color:white; background-color: %1;").arg(QLatin1String(colours[i % 3])));
        chips << chip;
        // Fills row by row: the fifth tag, i = 4, lands in row 1, column 1. The grid also makes
        // the chip a child of tagArea, whose font it then takes.
        tagGrid->addWidget(chip, i / 3, i % 3);
        // One stretching spacer, right of the last chip in the first row, keeps the chips packed
        // to the left. A single tag puts it in column 1, three or more in column 3.
        if (i == qMin(2, tagTexts.size() - 1))
            tagGrid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, i + 1);
    }
    // Rows of three chips, 20 high with 5 between them, and the bottom margin.
    const int rows = (tagTexts.size() + 2) / 3;
    // Four tags make (4 + 2) / 3 = 2 rows and a limit of 55. Without tags the area shrinks to 5,
    // so no empty row is left above the rule.
    tagArea->setMaximumHeight(rows == 0 ? 5 : rows * 25 + 5);
}

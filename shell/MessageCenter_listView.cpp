/*
 * Builds and fills one row of a message table: a tick box and five text columns. The constructor
 * lays it out with placeholder texts; setData keeps the whole record and writes its fields into
 * the labels, and the id getters read that kept record, so they follow the last setData. The tick
 * lives in the box alone, and its stateChanged signal repaints the background.
 */
#include "shell/MessageCenter_listView.h"

#include "core/JsonFields.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Both switch the border off because backWidget's sheet has no selector, so its bottom line
// cascades to child widgets, the state label among them.
const char *const readStyle = "color: rgb(60, 60, 60);border:0px;";
const char *const unreadStyle = "color: rgb(12, 145, 235);border:0px;";

template <typename Label>
Label *rowLabel(QWidget *parent, const char *name, const QString &text, QHBoxLayout *layout, int stretch)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);"));
    layout->addWidget(label, stretch);
    return label;
}

} // namespace

MessageCenter_listView::MessageCenter_listView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MessageCenter_listView"));
    resize(737, 45);
    setFixedHeight(45);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    backWidget = new QWidget(this);
    backWidget->setObjectName(QStringLiteral("backWidget"));
    backWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nborder-bottom:1px solid rgb(221,221,221);\nfont: 13px \"微软雅黑\";\n"));
    grid->addWidget(backWidget, 0, 0);
    auto *row = new QHBoxLayout(backWidget);
    row->setSpacing(1);
    row->setContentsMargins(15, 0, 0, 1);
    checkBox = new QCheckBox(backWidget);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setMaximumWidth(20);
    checkBox->setStyleSheet(QStringLiteral("border:0px;"));
    row->addWidget(checkBox);
    titleLabel = rowLabel<OmitLabel>(backWidget, "titleLabel", QStringLiteral("标题"), row, 4);
    typeLabel = rowLabel<QLabel>(backWidget, "typeLabel", QStringLiteral("类型"), row, 2);
    readLabel = rowLabel<QLabel>(backWidget, "readLabel", QStringLiteral("状态"), row, 2);
    publisherLabel = rowLabel<QLabel>(backWidget, "publisherLabel", QStringLiteral("发布人"), row, 2);
    timeLabel = rowLabel<OmitLabel>(backWidget, "timeLabel", QStringLiteral("发布时间"), row, 3);
    // Runs for user ticks and for setCheckState alike. The new sheet replaces the old one whole,
    // so both variants must repeat the bottom line.
    connect(checkBox, &QCheckBox::stateChanged, this, [this](int state) {
        backWidget->setStyleSheet(state == Qt::Checked
                                      ? QStringLiteral("background-color: rgb(245, 245, 245);border-bottom:1px solid rgb(221,221,221);")
                                      : QStringLiteral("background-color: rgb(255, 255, 255);border-bottom:1px solid rgb(221,221,221);"));
    });
}

// An empty title shows "暂无", the other fields stay as they come. The tick is not touched, so a
// refilled row keeps it.
void MessageCenter_listView::setData(const QVariantMap &map)
{
    itemData = map;
    const QString title = jsonfields::text(map.value(QStringLiteral("title")));
    titleLabel->setOmitText(title.isEmpty() ? QStringLiteral("暂无") : title, QString());
    typeLabel->setText(jsonfields::text(map.value(QStringLiteral("type"))));
    if (jsonfields::flag(map.value(QStringLiteral("status")))) {
        readLabel->setText(QStringLiteral("已读"));
        readLabel->setStyleSheet(QLatin1String(readStyle));
    } else {
        readLabel->setText(QStringLiteral("未读"));
        readLabel->setStyleSheet(QLatin1String(unreadStyle));
    }
    publisherLabel->setText(jsonfields::text(map.value(QStringLiteral("author"))));
    timeLabel->setOmitText(jsonfields::text(map.value(QStringLiteral("time"))), QString());
}

void MessageCenter_listView::setHasRead()
{
    readLabel->setText(QStringLiteral("已读"));
    readLabel->setStyleSheet(QLatin1String(readStyle));
}

RecordId MessageCenter_listView::selectedId() const
{
    return checkBox->isChecked() ? messageId() : RecordId();
}

RecordId MessageCenter_listView::messageId() const
{
    return RecordId::of(itemData.value(QStringLiteral("id")));
}

// state is a Qt::CheckState number: 0 clears, 2 ticks. 1 means partly checked, which selectedId
// counts as ticked but the background does not.
void MessageCenter_listView::setCheckState(int state)
{
    checkBox->setCheckState(Qt::CheckState(state));
}

// Fires on the press, for any mouse button. A left press that hits the tick box is consumed there,
// so ticking does not count as a click. A directly connected slot runs before the base call and
// must not delete the row outright.
void MessageCenter_listView::mousePressEvent(QMouseEvent *event)
{
    emit click();
    QWidget::mousePressEvent(event);
}

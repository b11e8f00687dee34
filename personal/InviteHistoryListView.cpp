/*
 * Turns one JSON record into an item and shows it as a row that can be marked. The check box alone
 * holds the mark: a press on the row and a call of setCheckState both change the box, and its
 * stateChanged signal leads to follow, which colours the row. Changing the mark any other way
 * would let colour and mark part.
 */
#include "personal/InviteHistoryListView.h"
#include "core/JsonFields.h"
#include "ui_InviteHistoryListView.h"

#include "core/ReplyShape.h"

#include <QJsonValue>

namespace {

QString rowStyle(const char *background)
{
    // The row's font is for its columns: a font in the #backWidget rule
    // would style the strip alone.
    return QStringLiteral("QWidget#backWidget{background-color: %1;border-bottom:1px solid rgb(221,221,221);}"
                          "*{font: 13px \"微软雅黑\";}")
        .arg(QLatin1String(background));
}

} // namespace

// An absent key gives an undefined value that goes through the same readers, so a partial record
// still makes an item.
InviteHistoryItem InviteHistoryItem::fromJson(const QJsonObject &object)
{
    InviteHistoryItem item;
    item.id = RecordId::of(object.value(QStringLiteral("id")));
    item.name = jsonfields::text(object.value(QStringLiteral("name")));
    item.phone = jsonfields::text(object.value(QStringLiteral("phone")));
    item.city = jsonfields::text(object.value(QStringLiteral("city")));
    item.days = jsonfields::text(object.value(QStringLiteral("days")));
    item.status = jsonfields::text(object.value(QStringLiteral("status")));
    item.time = jsonfields::text(object.value(QStringLiteral("time")));
    return item;
}

InviteHistoryListView::InviteHistoryListView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::InviteHistoryListView>())
{
    ui->setupUi(this);
    ui->backWidget->setAttribute(Qt::WA_StyledBackground);
    // By default a QLabel guesses the format, and a name such as "<b>x</b>" would be drawn bold.
    // As plain text it appears as it was sent.
    for (QLabel *label : {ui->nameLabel, ui->phoneLabel, ui->adressLabel, ui->activeDateLabel, ui->inviteStatuLabel,
                          ui->timeLabel})
        label->setTextFormat(Qt::PlainText);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &InviteHistoryListView::follow);
    // stateChanged comes on a change only, so a box that starts unmarked would leave the row
    // without its style until the first press.
    follow(Qt::Unchecked);
}

InviteHistoryListView::~InviteHistoryListView() = default;

// The item is kept as received, while the labels get each text through replyshape::shown; code
// that needs the real values should read item(), not the labels.
void InviteHistoryListView::setData(const InviteHistoryItem &item)
{
    m_item = item;
    setTexts(item.name, item.phone, item.city, item.days, item.status, item.time);
}

void InviteHistoryListView::setTexts(const QString &name, const QString &phone, const QString &city,
                                     const QString &days, const QString &status, const QString &time)
{
    ui->nameLabel->setText(replyshape::shown(name));
    ui->phoneLabel->setText(replyshape::shown(phone));
    ui->adressLabel->setText(replyshape::shown(city));
    ui->activeDateLabel->setText(replyshape::shown(days));
    ui->inviteStatuLabel->setText(replyshape::shown(status));
    ui->timeLabel->setText(replyshape::shown(time));
}

void InviteHistoryListView::setCheckState(Qt::CheckState state)
{
    ui->checkBox->setCheckState(state);
}

Qt::CheckState InviteHistoryListView::checkState() const
{
    return ui->checkBox->checkState();
}

void InviteHistoryListView::mousePressEvent(QMouseEvent *event)
{
    // A left press on the box itself is handled by the box and does not arrive here, so the mark
    // is not toggled twice.
    ui->checkBox->setCheckState(ui->checkBox->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    QWidget::mousePressEvent(event);
}

void InviteHistoryListView::follow(int state)
{
    ui->backWidget->setStyleSheet(rowStyle(state == Qt::Checked ? "rgb(245, 245, 245)" : "rgb(255, 255, 255)"));
}

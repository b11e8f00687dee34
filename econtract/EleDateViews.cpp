/*
 * Two form fields keep their chosen date in the text of a button, with no separate date variable
 * behind it. setData stores the field's map and fills the widgets, the shared pop-up writes a
 * picked date to the button, and getData reads the widgets back into the map's "content". Call
 * setData before getData: the map returned is the stored one, so any keys besides content come
 * from there.
 */
#include "econtract/EleDateViews.h"

#include "econtract/EleFieldFrame.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "core/JsonFields.h"
#include "widgets/controls/LiteralText.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Both the text shown for "no date" and the mark getData compares with to return an empty content,
// so setting and testing must use this same constant.
const QString kNoDate = QStringLiteral("请选择");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A width of 0 leaves the width to the layout, and an empty icon path leaves the button without an
// icon.
QPushButton *flatButton(QWidget *parent, const QString &name, int width, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border:0px;"));
    if (width > 0)
        button->setFixedWidth(width);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    return button;
}

// Returns the bordered box and hands its row out through layout, which must not be null. The style
// names the box by its object name, so the border does not spread to the buttons inside.
QWidget *dateBox(QWidget *parent, QHBoxLayout **layout, int left)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("widget_date"));
    box->setStyleSheet(QStringLiteral("QWidget#widget_date{border:1px solid rgb(221,221,221);}"));
    auto *row = new QHBoxLayout(box);
    row->setObjectName(QStringLiteral("horizontalLayout_34"));
    row->setSpacing(0);
    row->setContentsMargins(left, 1, 1, 1);
    *layout = row;
    return box;
}

} // namespace

namespace elefield {

void openDatePopup(QWidget *view, QPushButton *dateButton)
{
    // While the button shows no date, fromString yields an invalid date, and the chooser is then
    // given an invalid QDateTime.
    const QDateTime shown = QDateTime(QDate::fromString(dateButton->text(), kDateFormat), QTime(0, 0));
    auto *popup = new CommonAddWidget(view, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(view);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(shown);
    chooser->setFormat(kDateFormat);
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    // The button is the context object, so the connection ends when the button is destroyed and
    // the lambda never writes through a stale pointer.
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, dateButton,
                     [dateButton](const QString &date) { dateButton->setText(date); });
}

} // namespace elefield

EleDateChooseView::EleDateChooseView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleDateChooseView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(366, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    titleLabel = elefield::addCaptionLabel(row);
    QHBoxLayout *dateRow = nullptr;
    QWidget *box = dateBox(row->parentWidget(), &dateRow, 5);
    pushButton_date = flatButton(box, QStringLiteral("pushButton_date"), 0, QString());
    pushButton_clear = flatButton(box, QStringLiteral("pushButton_clear"), 25, QStringLiteral(":/res/icon_delete.png"));
    pushButton_date_right = flatButton(box, QStringLiteral("pushButton_date_right"), 25,
                                       QStringLiteral(":/res/icon_calendar.png"));
    dateRow->addWidget(pushButton_date);
    dateRow->addWidget(pushButton_clear);
    dateRow->addWidget(pushButton_date_right);
    row->addWidget(box);
    pushButton_date->setText(QDate::currentDate().toString(kDateFormat));
    connect(pushButton_date, &QPushButton::clicked, this, &EleDateChooseView::dateChoose);
    servedByItsField(pushButton_date_right, pushButton_date);
    // Clearing only puts the mark on the button; the map changes when getData runs.
    connect(pushButton_clear, &QPushButton::clicked, this, [this] { pushButton_date->setText(kNoDate); });
}

void EleDateChooseView::setData(const QVariantMap &map, bool edit)
{
    item = map;
    elefield::showCaption(titleLabel, item);
    bool ok = false;
    // default_data is a number of days from today: "7" gives the date a week ahead, "-1"
    // yesterday. Text that is no whole number counts as 0, which is today. The value 10000 is no
    // offset but means that no date is preset.
    int days = jsonfields::text(item.value(QStringLiteral("default_data"))).toInt(&ok, 10);
    if (!ok)
        days = 0;
    // The content is the date given last time, in a new contract too (a
    // field stepped back to, a choice's date looked at again): shown as it
    // is, it is what is collected when the field is left. Only with none is
    // there a default; a saved contract's empty date stays empty.
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (!content.isEmpty())
        pushButton_date->setText(content);
    else if (edit)
        pushButton_date->setText(kNoDate);
    else
        pushButton_date->setText(days == 10000 ? kNoDate : QDate::currentDate().addDays(days).toString(kDateFormat));
}

QVariantMap EleDateChooseView::getData()
{
    const QString text = pushButton_date->text();
    // Any text other than the mark is passed on as it stands, so a content that setData showed
    // comes back unchanged even if it is not in the yyyy-MM-dd form.
    item.insert(QStringLiteral("content"), text == kNoDate ? QString() : text);
    return item;
}

void EleDateChooseView::hideTitle()
{
    titleLabel->hide();
}

void EleDateChooseView::dateChoose()
{
    elefield::openDatePopup(this, pushButton_date);
}

EleCheckAndDateChooseView::EleCheckAndDateChooseView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleCheckAndDateChooseView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 40);
    QHBoxLayout *row = elefield::buildFrame(this, 40);
    // Removes the gap of 5 that buildFrame sets, so the checkbox text, the date and the tail read
    // as one sentence.
    row->setSpacing(0);
    check = new QCheckBox(row->parentWidget());
    check->setObjectName(QStringLiteral("checkBox"));
    check->setStyleSheet(elefield::checkBoxStyle());
    QHBoxLayout *dateRow = nullptr;
    QWidget *box = dateBox(row->parentWidget(), &dateRow, 1);
    pushButton_date = flatButton(box, QStringLiteral("pushButton_date"), 0, QString());
    auto *right = flatButton(box, QStringLiteral("pushButton_date_right"), 25, QStringLiteral(":/res/icon_calendar.png"));
    dateRow->addWidget(pushButton_date);
    dateRow->addWidget(right);
    label = new QLabel(row->parentWidget());
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Plain text keeps markup in the field's name from being interpreted, and getData reads this
    // same text back as the end of the sentence.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(check);
    row->addWidget(box);
    row->addWidget(label);
    pushButton_date->setText(QDate::currentDate().toString(kDateFormat));
    connect(pushButton_date, &QPushButton::clicked, this, &EleCheckAndDateChooseView::dateChoose);
    // Both the date and the calendar icon open the pop-up. There is no clear button here, because
    // an unticked box already stands for an empty content.
    connect(right, &QPushButton::clicked, this, &EleCheckAndDateChooseView::dateChoose);
}

void EleCheckAndDateChooseView::setData(const QVariantMap &map)
{
    item = map;
    // "自<QDateTime>起生效" gives "自" and "起生效". A name without the marker leaves the tail empty, and
    // anything after a second marker is dropped.
    const QStringList parts = jsonfields::text(item.value(QStringLiteral("name"))).split(QStringLiteral("<QDateTime>"));
    const QString lead = parts.value(0);
    setLiteralText(check, lead);
    setLiteralText(label, parts.value(1));
    const QString content = jsonfields::text(item.value(QStringLiteral("content")));
    if (!content.isEmpty()) {
        // The date is found by position: skip the lead, then take the ten characters of
        // yyyy-MM-dd. With the lead "自" these are characters 1 to 10. This holds only while the
        // saved content starts with the same lead as the present name.
        pushButton_date->setText(content.mid(lead.size(), 10));
        check->setChecked(true);
    } else {
        // The button keeps the date it had, which on a new view is today's, so ticking the box
        // later offers that date.
        check->setChecked(false);
    }
}

QVariantMap EleCheckAndDateChooseView::getData()
{
    // Lead, date and tail are joined without separators, because setData cuts the date out by
    // counting characters. An unticked box gives an empty content whatever date the button shows.
    item.insert(QStringLiteral("content"),
                check->isChecked() ? shownText(check->text()) + pushButton_date->text() + label->text() : QString());
    return item;
}

void EleCheckAndDateChooseView::dateChoose()
{
    elefield::openDatePopup(this, pushButton_date);
}

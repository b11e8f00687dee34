#include "ChoosePeopleWidget.h"
#include "core/JsonFields.h"
#include "ui_ChoosePeopleWidget.h"

#include "ChoosePeople_Item.h"
#include "widgets/controls/DropDownPlacement.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/TypeAheadSearch.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/requests/LatestRequest.h"

#include <QApplication>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

const char *const staffMatchesNotice = "staffMatchesNotice";

} // namespace

bool ChoosePeopleWidget::namesEachPerson(const QList<QVariantMap> &people)
{
    return std::all_of(people.begin(), people.end(), [](const QVariantMap &person) {
        return RecordId::read(person.value(QStringLiteral("id")), nullptr);
    });
}

ChoosePeopleWidget::ChoosePeopleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ChoosePeopleWidget)
{
    ui->setupUi(this);
    ui->scrollAreaWidgetContents->setMinimumWidth(ui->lineEdit->minimumWidth());
    // The keyboard handed to the picker (a refused empty picker) goes to its
    // input.
    setFocusProxy(ui->lineEdit);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &ChoosePeopleWidget::lineTextChange);
    // Editing ends on Return or when the focus leaves the input; the input's
    // own editingFinished skips the latter when the text was not edited.
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &ChoosePeopleWidget::endEditing);
    ui->lineEdit->installEventFilter(this);
    // What is typed only looks for a name to choose; the names chosen are the work.
    markAsFilter(ui->lineEdit);
    connect(ui->lineEdit, &ChoosePeople_LineEdit::deleteLast, this, &ChoosePeopleWidget::deleteLastChip);
    connect(ui->lineEdit, &ChoosePeople_LineEdit::startScroll, this, &ChoosePeopleWidget::scrollIntoRow);
}

ChoosePeopleWidget::~ChoosePeopleWidget()
{
    delete matchesList.data();
}

void ChoosePeopleWidget::setPopupParent(QWidget *parent)
{
    popupParent = parent;
    ui->scrollAreaWidgetContents->setMinimumWidth(ui->lineEdit->minimumWidth());
    delete matchesList.data();
    // Without a host the list would become a window of its own.
    if (!parent)
        return;
    matchesList = new QListWidget(parent);
    matchesList->resize(0, 0);
    matchesList->hide();
    matchesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The input keeps the focus while a match is clicked, so ending the
    // edit never hides the list under the click.
    matchesList->setFocusPolicy(Qt::NoFocus);
    matchesList->setStyleSheet(QStringLiteral(
        "QListWidget{border:1px solid rgb(221,221,221);font: 13px \"微软雅黑\";color: rgb(60, 60, 60);"
        "background-color: rgb(255, 255, 255);}"
        "QScrollBar:vertical {border: 0px solid grey;background:white;width: 4px;margin: 0px 0px 0 0px;"
        "border-radius:2px;}"
        "QScrollBar::handle:vertical {background: rgb(181, 181, 181);min-height: 20px;width: 4px;"
        "border-radius:2px;}"));
    connect(matchesList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(matchesList->row(item)); });
    // The list takes no focus: Down, Up and Return in the input work it.
    chooseRowsByKeys(ui->lineEdit, matchesList, [this](int row) { choose(row); });
}

void ChoosePeopleWidget::setSearchResult(QList<QVariantMap> list, bool show)
{
    searchResults = list;
    if (!show || !matchesList || searchResults.isEmpty())
        return;
    matchesList->clear();
    for (const QVariantMap &person : qAsConst(searchResults)) {
        auto *item = new QListWidgetItem(jsonfields::text(person.value(QStringLiteral("name"))), matchesList);
        item->setSizeHint(QSize(100, dropDownRowHeight));
    }
    matchesList->scrollToTop();
    placeDropDown(matchesList, ui->lineEdit, popupParent, searchResults.size());
    matchesList->show();
    matchesList->raise();
}

RecordIds ChoosePeopleWidget::getChosenIds() const
{
    RecordIds ids;
    for (const ChoosePeople_Item *chip : chips)
        ids.append(chip->itemId());
    return ids;
}

void ChoosePeopleWidget::clearChosen()
{
    for (ChoosePeople_Item *chip : qAsConst(chips)) {
        ui->horizontalLayout_2->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    chips.clear();
    ui->scrollAreaWidgetContents->setMinimumWidth(ui->lineEdit->minimumWidth());
    scrollTo(0);
}

void ChoosePeopleWidget::comboBoxChooseDeal(int index, QList<QVariantMap> dataArray)
{
    if (index < 0 || index >= dataArray.size())
        return;
    const QVariantMap &person = dataArray.at(index);
    RecordId id;
    if (!RecordId::read(person.value(QStringLiteral("id")), &id))
        return;
    auto *chip = new ChoosePeople_Item(ui->scrollAreaWidgetContents);
    chip->setItem(jsonfields::text(person.value(QStringLiteral("name"))), id);
    ui->horizontalLayout_2->insertWidget(ui->horizontalLayout_2->indexOf(ui->lineEdit), chip);
    // Made after the form, its × would be reached after the form's last
    // button: it comes where it stands, after the stop before the field
    // (the chips before it, else what precedes the recipients).
    if (auto *cross = chip->findChild<QPushButton *>(QStringLiteral("deletePushButton"))) {
        QWidget *before = ui->lineEdit->previousInFocusChain();
        while (before && before != ui->lineEdit && (before == cross || !(before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        if (before && before != ui->lineEdit)
            QWidget::setTabOrder(before, cross);
    }
    chips.append(chip);
    QWidget *row = ui->scrollAreaWidgetContents;
    row->setMinimumWidth(row->minimumWidth() + chip->minimumWidth() + 10);
    scrollTo(row->minimumWidth());
    connect(chip, &ChoosePeople_Item::deleteBtnClick, this, [this, chip] { removeChip(chip); });
}

void ChoosePeopleWidget::choose(int row)
{
    comboBoxChooseDeal(row, searchResults);
    ui->lineEdit->clear();
    if (matchesList)
        matchesList->hide();
    ui->lineEdit->setFocus(Qt::OtherFocusReason);
}

void ChoosePeopleWidget::removeChip(ChoosePeople_Item *chip)
{
    // A second click on a chip already on its way out finds nothing.
    if (!chips.removeOne(chip))
        return;
    // Its × pressed by Space: typing goes on in the field beside it.
    if (chip->isAncestorOf(QApplication::focusWidget()))
        ui->lineEdit->setFocus(Qt::OtherFocusReason);
    ui->horizontalLayout_2->removeWidget(chip);
    chip->hide();
    chip->deleteLater();
    QWidget *row = ui->scrollAreaWidgetContents;
    row->setMinimumWidth(row->minimumWidth() - chip->minimumWidth() - 10);
    scrollTo(row->minimumWidth());
}

void ChoosePeopleWidget::deleteLastChip()
{
    if (chips.isEmpty())
        return;
    if (matchesList)
        matchesList->hide();
    removeChip(chips.last());
}

void ChoosePeopleWidget::scrollIntoRow()
{
    if (ui->scrollArea->width() < ui->scrollAreaWidgetContents->minimumWidth())
        ui->scrollArea->setFocus(Qt::OtherFocusReason);
}

bool ChoosePeopleWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        endEditing();
    return QWidget::eventFilter(watched, event);
}

void ChoosePeopleWidget::endEditing()
{
    if (matchesList)
        matchesList->hide();
    scrollTo(0);
}

void ChoosePeopleWidget::scrollTo(int value)
{
    // The scroll range follows a new minimum width only with the next layout
    // pass; this recomputes it at once so the value is not cut to the old range.
    ui->scrollArea->setWidgetResizable(true);
    ui->scrollArea->horizontalScrollBar()->setValue(value);
}

void ChoosePeopleWidget::setServerSearch(const QString &url, const QString &field)
{
    if (!serverSearch) {
        serverSearch = new TypeAheadSearch(this);
        connect(serverSearch, &TypeAheadSearch::found, this, &ChoosePeopleWidget::takeServerAnswer);
        connect(ui->lineEdit, &QLineEdit::textChanged, this, &ChoosePeopleWidget::searchByItself);
    }
    serverSearch->setServerQuery(url, field);
}

void ChoosePeopleWidget::searchByItself(const QString &text)
{
    serverSearch->cancel();
    if (!ui->lineEdit->hasFocus())
        return;
    if (text.isEmpty()) {
        if (matchesList)
            matchesList->hide();
        return;
    }
    serverSearch->search(text);
}

void ChoosePeopleWidget::takeServerAnswer(const QString &text, const QJsonValue &data)
{
    if (!data.isArray() || !ui->lineEdit->hasFocus() || text != ui->lineEdit->text())
        return;
    QList<QVariantMap> people;
    const QJsonArray array = data.toArray();
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            people.append(entry.toObject().toVariantMap());
    }
    // A match that names no staff record could not be sent: the answer is
    // told as of the wrong shape and the matches shown stay.
    QWidget *page = popupParent ? popupParent.data() : this;
    if (!namesEachPerson(people)) {
        tellWrongShapeOn(page, staffMatchesNotice);
        return;
    }
    clearRequestFailureOn(page, staffMatchesNotice);
    setSearchResult(people, true);
    // Names of an older text must not stay up as if they matched this one.
    if (people.isEmpty() && matchesList)
        matchesList->hide();
}

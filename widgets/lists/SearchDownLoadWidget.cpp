#include "SearchDownLoadWidget.h"
#include "core/JsonFields.h"
#include "ui_SearchDownLoadWidget.h"

#include "widgets/pickers/ChoosePeople_ListModel.h"
#include "widgets/controls/DropDownPlacement.h"
#include "widgets/keyboard/RowKeys.h"
#include "TypeAheadSearch.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QScopedValueRollback>

SearchDownLoadWidget::SearchDownLoadWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SearchDownLoadWidget)
{
    ui->setupUi(this);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &SearchDownLoadWidget::lineTextChange);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &SearchDownLoadWidget::returnClick);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &SearchDownLoadWidget::hideUnlessListFocused);
    // Editing ends when the focus leaves the line; the line's own
    // editingFinished skips that when the text was not edited.
    ui->lineEdit->installEventFilter(this);
}

SearchDownLoadWidget::~SearchDownLoadWidget()
{
    delete resultList.data();
}

void SearchDownLoadWidget::setPopupParent(QWidget *parent)
{
    popupParent = parent;
    delete resultList.data();
    // Without a host the list would become a window of its own.
    if (!parent)
        return;
    resultList = new QListView(parent);
    resultList->resize(0, 0);
    resultList->hide();
    resultList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultList->setStyleSheet(QStringLiteral(
        "QListView{border:1px solid rgb(221,221,221);font: 13px \"微软雅黑\";color: rgb(60, 60, 60);}"
        "QScrollBar:vertical {border: 0px solid grey;background:white;width: 4px;margin: 0px 0px 0 0px;"
        "border-radius:2px;}"
        "QScrollBar::handle:vertical {background: rgb(181, 181, 181);min-height: 20px;width: 4px;"
        "border-radius:2px;}"));
    resultList->installEventFilter(this);
    connect(resultList, &QListView::clicked, this, [this](const QModelIndex &index) { pick(index.row()); });
    // The keyboard stays in the line: Down and Up mark a suggestion, Return
    // takes it as a click does.
    chooseRowsByKeys(ui->lineEdit, resultList.data(), [this](int row) { pick(row); });
}

void SearchDownLoadWidget::setItems(const QStringList &texts)
{
    resultTexts = texts;
    showList();
}

void SearchDownLoadWidget::showList()
{
    if (!resultList)
        return;
    if (resultTexts.isEmpty()) {
        resultList->hide();
        return;
    }
    placeDropDown(resultList, ui->lineEdit, popupParent, resultTexts.size());
    auto *model = new ChoosePeople_ListModel(resultList);
    model->setPeople(resultTexts);
    QAbstractItemModel *oldModel = resultList->model();
    QItemSelectionModel *oldSelection = resultList->selectionModel();
    resultList->setModel(model);
    delete oldSelection;
    if (oldModel && oldModel->parent() == resultList)
        oldModel->deleteLater();
    resultList->show();
    resultList->raise();
}

bool SearchDownLoadWidget::lineEditHasFocus() const
{
    // A text a pick writes is no typing: a pick by Return leaves the keyboard
    // in the line, and must not search (and open the list) again.
    return ui->lineEdit->hasFocus() && !picking;
}

void SearchDownLoadWidget::setPlaceholderText(const QString &text)
{
    ui->lineEdit->setPlaceholderText(text);
}

void SearchDownLoadWidget::setText(const QString &text)
{
    ui->lineEdit->setText(text);
}

QString SearchDownLoadWidget::text() const
{
    return ui->lineEdit->text();
}

void SearchDownLoadWidget::hideUnlessListFocused()
{
    if (resultList && !resultList->hasFocus())
        resultList->hide();
}

bool SearchDownLoadWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        hideUnlessListFocused();
    // A list that got the focus by a click and then lost it to anything but
    // the line would otherwise stay open.
    if (watched == resultList && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !ui->lineEdit->hasFocus())
        resultList->hide();
    return QWidget::eventFilter(watched, event);
}

void SearchDownLoadWidget::pick(int row)
{
    // Without this the hidden list would hand its focus to whatever comes next.
    if (resultList->hasFocus())
        resultList->clearFocus();
    resultList->hide();
    if (row < 0 || row >= resultTexts.size())
        return;
    {
        const QScopedValueRollback<bool> written(picking, true);
        ui->lineEdit->setText(resultTexts.at(row));
    }
    ui->lineEdit->setFocus(Qt::OtherFocusReason);
    emit ItemClick(row);
}

void SearchDownLoadWidget::searchWhileTyping()
{
    if (!searchesByItself) {
        searchesByItself = true;
        connect(ui->lineEdit, &QLineEdit::textChanged, this, &SearchDownLoadWidget::searchByItself);
    }
}

void SearchDownLoadWidget::setServerSearch(const QString &url, const QString &nameKey, const QString &field)
{
    searchWhileTyping();
    localLookup = nullptr;
    serverNameKey = nameKey;
    if (!serverSearch) {
        serverSearch = new TypeAheadSearch(this);
        connect(serverSearch, &TypeAheadSearch::found, this, &SearchDownLoadWidget::takeServerAnswer);
    }
    serverSearch->setServerQuery(url, field);
}

void SearchDownLoadWidget::setLocalSearch(std::function<QStringList(const QString &)> lookup)
{
    searchWhileTyping();
    if (serverSearch)
        serverSearch->setServerQuery(QString());
    localLookup = std::move(lookup);
}

void SearchDownLoadWidget::searchByItself(const QString &text)
{
    if (serverSearch)
        serverSearch->cancel();
    // A text set by the program, or by a pick from the list, starts no search.
    if (!lineEditHasFocus())
        return;
    if (text.isEmpty())
        setItems(QStringList());
    else if (localLookup)
        setItems(localLookup(text));
    else if (serverSearch)
        serverSearch->search(text);
}

void SearchDownLoadWidget::takeServerAnswer(const QString &text, const QJsonValue &data)
{
    if (!data.isArray() || !lineEditHasFocus() || text != ui->lineEdit->text())
        return;
    QStringList names;
    const QJsonArray array = data.toArray();
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            names.append(jsonfields::text(entry.toObject().value(serverNameKey)));
    }
    setItems(names);
}

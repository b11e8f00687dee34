#pragma once

#include <QPointer>
#include <QListView>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class TypeAheadSearch;

namespace Ui {
class SearchDownLoadWidget;
}

// A search line with a drop-down of results. The drop-down is no window: it
// is a child of a host widget the page names (setPopupParent), laid over the
// page under the line. A click on a result writes it into the line and
// reports its index.
//
// The page either supplies the results (setItems on lineTextChange) or lets
// the widget search by itself: setServerSearch (newest answer wins) or
// setLocalSearch.
class SearchDownLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SearchDownLoadWidget(QWidget *parent = nullptr);
    // The drop-down goes with the widget.
    ~SearchDownLoadWidget() override;

    // Call once, right after construction.
    void setPopupParent(QWidget *parent);
    // Stores texts and shows them under the line; an empty list hides the drop-down.
    void setItems(const QStringList &texts);
    QStringList items() const { return resultTexts; }
    bool lineEditHasFocus() const;

    void setPlaceholderText(const QString &text);
    void setText(const QString &text);
    QString text() const;

    // While the line has focus, each text change posts field=text to url and
    // shows the nameKey member of each object of the reply's array. An empty
    // text hides the drop-down. Answers to older texts are dropped.
    void setServerSearch(const QString &url, const QString &nameKey = QStringLiteral("name"),
                         const QString &field = QStringLiteral("key"));
    // While the line has focus, each non-empty text shows lookup(text).
    void setLocalSearch(std::function<QStringList(const QString &)> lookup);

    QListView *resultView() const { return resultList; }

public slots:
    // Places and shows the drop-down with the stored results.
    void showList();

signals:
    void lineTextChange(QString text);
    void ItemClick(int index);
    void returnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideUnlessListFocused();
    void pick(int row);
    void searchWhileTyping();
    void searchByItself(const QString &text);
    void takeServerAnswer(const QString &text, const QJsonValue &data);

    std::unique_ptr<Ui::SearchDownLoadWidget> ui;
    QPointer<QListView> resultList;
    QStringList resultTexts;
    QPointer<QWidget> popupParent;

    bool searchesByItself = false;
    bool picking = false;
    TypeAheadSearch *serverSearch = nullptr;
    QString serverNameKey;
    std::function<QStringList(const QString &)> localLookup;
};

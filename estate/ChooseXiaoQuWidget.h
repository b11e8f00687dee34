#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class OmitLabel;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class ScrollListWidget;

// One estate row of a chooser list: name with other names and completeness,
// "district-area-address" and a listing count.
class ChooseXiaoQuItemView : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseXiaoQuItemView(QWidget *parent = nullptr);

    void setName(const QString &text);
    void setAddressLine(const QString &text);
    // The count from the local listing store (valid listings the user sees).
    void setItemData(const QVariantMap &map);
    // The count from the hit's "housecount"; a "手动添加" name draws the
    // manual-add row.
    void setSearchItemData(const QVariantMap &map);
    QVariantMap itemData() const { return m_item; }
    QString nameText() const;
    QString countText() const;

signals:
    void clickItem(QVariantMap map);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fillLines(const QVariantMap &map);

    QVariantMap m_item;
    QLabel *m_name;
    OmitLabel *m_address;
    QLabel *m_count;
};

// The estate search pop-up of the listing forms: searches the server 500 ms
// after typing stops (or at once on "搜索"), shows the history for an empty
// text, and emits the estate the user picks. Only the newest request's
// answer is shown.
class ChooseXiaoQuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseXiaoQuWidget(QWidget *parent = nullptr);

    void setSearchText(const QString &text, bool showManualAdd);
    void downloadHistory();
    void showResultList();
    QList<QVariantMap> results() const { return m_results; }
    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void chooseItem(QVariantMap map);

public slots:
    void textValueChange();
    void downloadXiaoQu();
    void deal_XiaoquSearch(QJsonValue resultValue);
    void deal_LocalXiaoquSearch(QJsonValue resultValue);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(QVariantMap map);
    void post(const QString &url, const QByteArray &body, bool history);

    bool m_showManualAdd = true;
    QList<QVariantMap> m_results;
    QTimer *m_timer;
    QWidget *m_bar;
    QLineEdit *m_edit;
    QToolButton *m_button;
    ScrollListWidget *m_list;
    LatestRequest *m_request;
    bool m_historyPending = false;
};

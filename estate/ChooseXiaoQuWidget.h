#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QPointer>
#include <QWidget>

#include "widgets/pickers/ChooseXiaoQuItemView.h"

class LatestRequest;
class OmitLabel;
class QLabel;
class ChooseXiaoQuItemView;
class QLineEdit;
class QTimer;
class QToolButton;
class ScrollListWidget;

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
    QList<QPointer<ChooseXiaoQuItemView>> m_rows;
    QTimer *m_timer;
    QWidget *m_bar;
    QLineEdit *m_edit;
    QToolButton *m_button;
    ScrollListWidget *m_list;
    LatestRequest *m_request;
    bool m_historyPending = false;
};

#pragma once

#include <QVariantMap>
#include <QWidget>

class HistoryPagedList;
class QTreeWidget;

// The tax calculator's history, newest first, 17 a page.
class Tax_HistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Tax_HistoryWidget(QWidget *parent = nullptr);

    HistoryPagedList *list() const { return m_list; }

public slots:
    void loadHistory();

signals:
    void calculateValue(QVariantMap map);

private:
    QTreeWidget *m_tree = nullptr;
    HistoryPagedList *m_list = nullptr;
};

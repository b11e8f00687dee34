/*
 * Joins the saved tax calculations to a paged list and reports the record a user picks.
 */
#pragma once

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class Tax_HistoryWidget;
}

class HistoryPagedList;

// The tax calculator's history, newest first, 17 a page.
class Tax_HistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Tax_HistoryWidget(QWidget *parent = nullptr);
    ~Tax_HistoryWidget() override;

    HistoryPagedList *list() const { return m_list; }

public slots:
    void loadHistory();

signals:
    void calculateValue(QVariantMap map);

private:
    std::unique_ptr<Ui::Tax_HistoryWidget> ui;
    // A child of this widget, so Qt deletes it; list() lends the pointer without giving up
    // ownership.
    HistoryPagedList *m_list = nullptr;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include "TableRowCellWidget.h"

#include <memory>

class QPushButton;

namespace Ui {
class TableButtonItemView;
}

// The button row of one table cell ("编辑", "删除", ...): small framed text
// buttons at the left. Every signal carries the row given at construction.
//
//   auto *cell = new TableButtonItemView(row, {"编辑", "删除"}, table);
//   cell->appendButtonStyle("删除", "color: rgb(255,0,0);border:1px solid rgb(255,0,0);");
//   table->setCellWidget(row, 5, cell);
class TableButtonItemView : public TableRowCellWidget
{
    Q_OBJECT

public:
    TableButtonItemView(int row, const QStringList &titleList, QWidget *parent = nullptr);
    ~TableButtonItemView() override;

    // Adds to the first button with that text; no such button, no change.
    void appendButtonStyle(const QString &text, const QString &style);
    // Adds to the button at that position; outside the buttons, no change.
    void appendButtonStyle(int index, const QString &style);

    QList<QPushButton *> buttons() const { return m_buttons; }

public slots:
    void createBtns(const QStringList &titleList);

signals:
    void btnClick(int row, int btnIndex);
    void btnClick(int row, QString txt);

private:
    std::unique_ptr<Ui::TableButtonItemView> ui;
    QList<QPushButton *> m_buttons;
};

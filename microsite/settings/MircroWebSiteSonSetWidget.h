#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class SortWidget;

namespace Ui {
class MircroWebSiteSonSetWidget;
}

// The sub-categories of one house-type home icon, ticked and dragged into
// order in six columns; "确定" hands the whole list back.
class MircroWebSiteSonSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebSiteSonSetWidget(QWidget *parent = nullptr);
    ~MircroWebSiteSonSetWidget() override;

    void setItems(const QList<QVariantMap> &items);
    SortWidget *grid() const;

signals:
    // Ticked items first, then the others, each group in grid order.
    void backModifyValue(QList<QVariantMap> list);

private:
    std::unique_ptr<Ui::MircroWebSiteSonSetWidget> ui;
};

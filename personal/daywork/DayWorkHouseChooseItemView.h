#pragma once

#include "core/RecordId.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class ScrollListWidget;

namespace Ui {
class DayWorkHouseChooseItemView;
}

// The tick-box row of every daily report chooser: a title (rich text the
// caller builds, its outside texts escaped) over an elided info line. A
// press anywhere on the row toggles the box, unless the row is click-only.
class DayWorkHouseChooseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkHouseChooseItemView(QWidget *parent = nullptr);
    ~DayWorkHouseChooseItemView() override;

    // title: rich text; info: plain, hidden when empty.
    void setItemData(RecordId id, const QString &title, const QString &info, bool ticked);
    // The row then only reports presses; its box shows a mark and no more.
    void disableChoose();

    RecordId itemId() const { return houseId; }
    bool isTicked() const;
    QString titleText() const;
    QString infoText() const;
    bool infoShown() const;
    QCheckBox *tickBox() const;
    // What a click on the row does: the box toggles, or a click-only row
    // reports it.
    void press();
    // The list kit's row keys over a chooser's rows: Down and Up in search
    // mark a row, Return presses it.
    static void pressByKeys(QLineEdit *search, ScrollListWidget *list);

signals:
    void chooseID(RecordId id);
    void removeID(RecordId id);
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Return on the row's box (which takes no Return itself) presses the row.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tickChanged(int state);

    std::unique_ptr<Ui::DayWorkHouseChooseItemView> ui;
    RecordId houseId;
    bool clickOnly = false;
};

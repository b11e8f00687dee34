#pragma once

#include "AppList_Model.h"

#include <QPoint>
#include <QWidget>

#include <memory>

namespace Ui {
class AppListItemView;
}

// One tile of the app grid: a click (or Space or Return) opens the app, a
// drag carries it to the left app bar as "AddAppNav" with the app as
// compact JSON.
class AppListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit AppListItemView(QWidget *parent = nullptr);
    ~AppListItemView() override;

    void setData(const AppList_Model::ListData &record);
    const AppList_Model::ListData &data() const { return app; }
    // The drag's payload text: {"id":..,"name":..,"picture":..,"sort":0}.
    static QString dragText(const AppList_Model::ListData &record);

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::AppListItemView> ui;
    AppList_Model::ListData app;
    QPoint pressPosition;
    bool pressed = false;
    bool dragging = false;
};

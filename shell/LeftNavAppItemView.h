#pragma once

#include <QPoint>
#include <functional>
#include <QVariantMap>
#include <QWidget>

class ImageShowLabel;
class OmitLabel;
class QMenu;
class QMimeData;

// One app of the left bar: picture, name and the selection marker. Items are
// moved by dragging one onto another (or by the bar's keys); app-centre tiles
// are dropped onto them.
class LeftNavAppItemView : public QWidget
{
    Q_OBJECT

public:
    // Whether a dropped app names an app of this program by its server id.
    static bool isKnownApp(const QVariantMap &app);
    explicit LeftNavAppItemView(QWidget *parent = nullptr);

    void setData(const QVariantMap &map, bool selected);
    void setSelected(bool selected);
    bool isSelected() const;
    QVariantMap data() const { return appData; }
    QMenu *menu() const { return contextMenu; }
    // Whether the app has the menu a right press opens (移除): every app but
    // 更多功能 and 个人主页.
    bool offersMenu() const;
    // Runs that menu at global: the pointer for a right press, the item's
    // middle for the menu key.
    void showContextMenu(const QPoint &global);

    // Replaces running the drag (a nested event loop) for tests; an empty
    // function restores it. The payload belongs to the callee.
    using DragRunner = std::function<void(LeftNavAppItemView *source, QMimeData *payload)>;
    static void setDragRunner(DragRunner runner);

signals:
    void changeTo(QVariantMap fromMap, QVariantMap toMap);
    void addTo(QVariantMap nMap, QVariantMap toMap);
    void deleteThisItem(QVariantMap nMap);
    void clickItem(int app);   // its code in the server's app list

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ImageShowLabel *headImageLabel = nullptr;
    OmitLabel *titlleLabel = nullptr;
    QWidget *widget_select = nullptr;
    QVariantMap appData;
    QPoint pressPos;
    bool dragging = false;
    // A left press that may still become a drag.
    bool dragArmed = false;
    QMenu *contextMenu = nullptr;
};

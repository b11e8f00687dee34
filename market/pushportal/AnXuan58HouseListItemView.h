#pragma once

#include <QWidget>

class QPoint;

#include <memory>

class QMenu;

namespace Ui {
class AnXuan58HouseListItemView;
}

// The tile of one published portal listing: photo, title, estate and
// number, layout, area and floor, and the price. A left press opens the
// listing; a manager's right press offers "删除".
class AnXuan58HouseListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit AnXuan58HouseListItemView(QWidget *parent = nullptr);
    ~AnXuan58HouseListItemView() override;

    QMenu *menu() const { return m_menu; }

signals:
    void clickItem();
    void deleteItem();

public slots:
    void setPhoto(const QString &photo);
    void setTitle(const QString &title);
    void setMiddleText(const QString &txt);
    void setBottomText(const QString &txt);
    void setPrice(const QString &price);
    void showMenu(const QPoint &at);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Fills the menu for the next opening.
    void fillMenu();

    std::unique_ptr<Ui::AnXuan58HouseListItemView> ui;
    QMenu *m_menu = nullptr;
};

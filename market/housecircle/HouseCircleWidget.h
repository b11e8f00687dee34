#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class HouseCircleWidget;
}

#include "HouseCircleColloectWidget.h"
#include "HouseCircleListWidget.h"

// The house circle's page: four tabs (the circle's sale and rent listings,
// the user's own sale and rent listings), each a server-paged list made and
// loaded on its first show; the add button publishes a sale or rent listing
// by the tab; the collect button slides the collected listings in.
class HouseCircleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseCircleWidget(QWidget *parent = nullptr);
    ~HouseCircleWidget() override;

    int currentTab() const { return current; }
    // The list of tab 1 to 4; null before the tab was first shown.
    HouseCircleListWidget *list(int tab) const;
    HouseCircleColloectWidget *collectPage() const { return collect; }

    // Opens the publishing form of a new sale (false) or rent (true)
    // listing; installed by the family's registration. saved runs after a
    // successful publish.
    using AddOpener = std::function<QWidget *(QWidget *host, bool rent, std::function<void()> saved)>;
    static void setAddOpener(AddOpener opener);

public slots:
    void setCurrentPage(int tab);
    void addButtonClick();
    void refreshHouse();
    void gotoCollectPage();
    void backMainPage();

private:
    std::unique_ptr<Ui::HouseCircleWidget> ui;
    int current = 1;
    QPointer<HouseCircleListWidget> lists[4];
    QPointer<HouseCircleColloectWidget> collect;
};

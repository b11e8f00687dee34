/*
 * Puts one listing table into the stack of a side page's form and wires the buttons: back only
 * emits back_mainPage for the owner to act on, refresh resets the table's search.
 */
#include "CityHouseSidePage.h"

#include "CityHouseListWidget.h"

#include <QPushButton>
#include <QStackedWidget>

CityHouseSidePage::CityHouseSidePage(QWidget *parent)
    : QWidget(parent)
{
}

CityHouseSidePage::~CityHouseSidePage() = default;

void CityHouseSidePage::useForm(int mode, QPushButton *back, QPushButton *refresh, QStackedWidget *stack)
{
    list = new CityHouseListWidget(this);
    list->setListMode(mode);
    if (stack->indexOf(list) < 0)
        stack->addWidget(list);
    connect(back, &QPushButton::clicked, this, &CityHouseSidePage::back_mainPage);
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (list)
            list->resetSearch();
    });
}

#pragma once

#include <functional>

class QWidget;

// The page of an app, registered by the app's family from its registration
// function, so the workbench never includes the family. create builds the
// page as a child of host; applyIndex receives the index and second index a
// caller asked for, as the app's index rule hands them on (applyAppIndex).
struct AppPageFactory
{
    std::function<QWidget *(QWidget *host)> create;
    std::function<void(QWidget *page, int index, int secondIndex)> applyIndex;
};

// Registers (or, with an empty factory, removes) the page of app.
void registerAppPage(int app, const AppPageFactory &factory);
// Whether app has a page: a registered one, or the message centre, which the
// workbench builds itself.
bool hasAppPage(int app);
// The registered factory of app; empty when none is registered.
AppPageFactory appPageFactory(int app);

// Passes a caller's index and second index on to the registered page of app
// as the app's rule says; the other apps ignore both:
// - house book, customer book, contract book, cloud collection, city
//   listings: index 1 or more passes both on, a lower index leaves the page
//   as it is;
// - electronic contracts: always both;
// - app centre: the index, 0 read as 1, and 2 as the second index.
// The message centre is the workbench's own page and follows its own rule.
void applyAppIndex(int app, QWidget *page, int index, int secondIndex);

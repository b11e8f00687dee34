#pragma once

#include <QString>

#include <functional>

class QWidget;

// The owner-data records ("资料盘") are their own family's pages: that family
// registers them here, so the house book never links it. Until it has, the
// house book shows its coming-soon page under the tab, in the entry pop-up
// and on the quick entry's import page.
struct MaterialPages
{
    // The owner-data list as a child of parent, already loading its first
    // page of record type 0.
    std::function<QWidget *(QWidget *parent)> createList;
    // Reloads a list made by createList from its first page.
    std::function<void(QWidget *list)> refreshList;
    // The entry form as a child of parent; submitted runs once a record was
    // saved.
    std::function<QWidget *(QWidget *parent, std::function<void()> submitted)> createEntryForm;
    // The spreadsheet import page as a child of parent; imported runs each
    // time the server took an import batch, with what the user must still be
    // told of it (rows taken with a changed value), empty when nothing.
    std::function<QWidget *(QWidget *parent, std::function<void(const QString &note)> imported)> createImportPage;
};

// Registers (or, with an empty set, removes) the owner-data pages.
void registerMaterialPages(const MaterialPages &pages);
MaterialPages materialPages();

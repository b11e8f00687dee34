#pragma once

#include <functional>

class QObject;
class QPushButton;
class QString;

// The paging bar's four step buttons, as every house book list pages them:
// back ten (never before the first page), back one, forward one and forward
// ten, each refusing with the list's warning where no such page exists.
struct PagingSteps
{
    std::function<int()> currentPage;
    std::function<int()> pageCount;
    std::function<void(int page)> moveTo;
    std::function<void(const QString &text)> warn;
};

void connectPagingButtons(QObject *owner, QPushButton *lastTen, QPushButton *lastPage, QPushButton *nextPage,
                          QPushButton *nextTen, const PagingSteps &steps);

// The bar's "跳转": a green button beside the page number box, as the forms
// draw it, not flat text.
void styleJumpButton(QPushButton *jump);

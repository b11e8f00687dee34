/*
 * Wires four paging buttons to a list that is known only through the callbacks in PagingSteps.
 * Each click asks for the current page anew, so no page number is stored here that could go stale.
 */
#include "PagingButtons.h"

#include <QPushButton>
#include <QString>

void connectPagingButtons(QObject *owner, QPushButton *lastTen, QPushButton *lastPage, QPushButton *nextPage,
                          QPushButton *nextTen, const PagingSteps &steps)
{
    // The lambda holds its own copy of steps, so the caller's struct may go out of scope; whatever
    // the callbacks capture must live as long as owner, whose destruction ends the connection.
    QObject::connect(lastTen, &QPushButton::clicked, owner, [steps] {
        const int current = steps.currentPage();
        // Page 12 goes to 2, while 11 and anything lower go to 1; on page 1 this moves to 1 again
        // without a warning.
        steps.moveTo(current <= 10 ? 1 : current - 10);
    });
    QObject::connect(lastPage, &QPushButton::clicked, owner, [steps] {
        const int current = steps.currentPage();
        if (current <= 1)
            steps.warn(QStringLiteral("亲，当前已是第一页无法再翻到上一页了！"));
        else
            steps.moveTo(current - 1);
    });
    QObject::connect(nextPage, &QPushButton::clicked, owner, [steps] {
        const int current = steps.currentPage();
        if (current < steps.pageCount())
            steps.moveTo(current + 1);
        else
            steps.warn(QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！"));
    });
    QObject::connect(nextTen, &QPushButton::clicked, owner, [steps] {
        const int current = steps.currentPage();
        // With 25 pages, page 15 may jump to 25, but page 16 gets the warning rather than a
        // shorter jump to the last page.
        if (steps.pageCount() < current + 10)
            steps.warn(QStringLiteral("后面没有十页内容了！"));
        else
            steps.moveTo(current + 10);
    });
}

void styleJumpButton(QPushButton *jump)
{
    jump->setMinimumSize(65, 30);
    jump->setMaximumWidth(70);
    jump->setCursor(Qt::PointingHandCursor);
    jump->setStyleSheet(QStringLiteral("QPushButton{color:white;background-color:rgb(92,185,92);border:0px;border-radius:5px;}"
                                       "QPushButton:pressed{background-color:rgb(76,160,76);}"));
}

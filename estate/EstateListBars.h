#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CustomComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ScrollListWidget;

// The filter bar, row list and paging bar that the own-estate page and the
// base catalogue share: district and area pickers, a name key, a price
// range, "搜索"; the page size, page count and total, the page box with
// "跳转" and the four step buttons.
struct EstateListBars
{
    QWidget *filterBar = nullptr;
    CustomComboBox *district = nullptr;   // comboBox_quYu
    CustomComboBox *area = nullptr;       // comboBox_pianQu
    QLineEdit *name = nullptr;            // xiaoQuNameLineEdit
    QLineEdit *priceUp = nullptr;         // priceUpLineEdit (lowest)
    QLineEdit *priceDown = nullptr;       // priceDownLineEdit (highest)
    QPushButton *search = nullptr;
    ScrollListWidget *list = nullptr;
    QWidget *pageBar = nullptr;
    QCheckBox *allChoose = nullptr;       // catalogue only; null elsewhere
    QLineEdit *pageNum = nullptr;
    QLabel *pageDes = nullptr;
    QLineEdit *currentPage = nullptr;
    QPushButton *jump = nullptr;
    QPushButton *lastTen = nullptr;
    QPushButton *lastPage = nullptr;
    QPushButton *nextPage = nullptr;
    QPushButton *nextTen = nullptr;
};

// Builds the three parts into page's vertical layout (made here).
EstateListBars buildEstateListBars(QWidget *page, bool withAllChoose);
// Whether the 均价 range stands the wrong way round, shown in the warning
// box: the list then keeps its rows instead of loading an empty page.
bool warnReversedPrice(const EstateListBars &bars);

// Paging state of one list: page counted from 1, pages of the last load,
// rows per page (1 to 20).
struct EstatePaging
{
    // The page on show; a step's page (0 for none) waits in next until a
    // load asks for it, and is on show only when that load's reply is
    // accepted.
    int index = 1;
    int next = 0;
    int asked = 1;
    qint64 count = 0;
    int size = 5;

    int askPage()
    {
        asked = next > 0 ? next : index;
        next = 0;
        return asked;
    }
    void accept() { index = asked; }

    // total ÷ size, rounded up, in 64 bits: a total near what an int holds
    // still has its pages.
    void setTotal(qint64 total) { count = size > 0 ? total / size + (total % size > 0 ? 1 : 0) : 0; }
};

// The page-size rule (1 to 20 taken, anything else ignored), the step
// buttons and "跳转" with their warnings; a step sets paging->next and
// load() asks for it.
void wireEstatePaging(QObject *owner, const EstateListBars &bars, EstatePaging *paging, std::function<void()> load);
// Shows size, " 条，共%1页，共计%2条，当前第 " and the page index.
void showEstatePaging(const EstateListBars &bars, const EstatePaging &paging, qint64 total);

// Texts shared by the estate rows and details.
namespace estatetext {
// A plain decimal, never in exponent form; no number gives 0.
QString priceNumber(const QVariant &value);
// "%1月二手房参考价" of the month before the current one.
QString referenceMonth();
// Plain text for rich-text labels.
QString escaped(const QString &text);
}

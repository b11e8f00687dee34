#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;
class QTimer;

namespace Ui {
class ShowAdsWidget;
}

// A horizontal picture carousel: the caller's item widgets laid out in pages
// side by side, paged by two arrows, an optional 3.5-second timer, a page
// counter or a row of dots. A press on an item reports it and its index.
//
//   carousel->setItemSpacing(10);          // before setAds
//   carousel->setAds(labels, 1, 1);        // one per page, dots
//   carousel->startTimer();
//   carousel->hideTurnButtons();
class ShowAdsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShowAdsWidget(QWidget *parent = nullptr);
    ~ShowAdsWidget() override;

    // The carousel takes the items. indicatorMode: 0 page counter, 1 dots,
    // 2 neither. Items of a former filling that are not passed again are
    // deleted with their pages.
    void setAds(const QList<QWidget *> &items, int itemsPerPage, int indicatorMode);
    void setItemSpacing(int pixels);
    // Advances every 3.5 s; needs two pages or more. setAds() stops it.
    void startTimer();
    void hideTurnButtons();
    void scrollToPage(int page);

signals:
    void click(QWidget *item);
    void click(int index);
    void rightClick(QWidget *item);
    void rightClick(int index);

public slots:
    void last();
    void next();
    void scrollValueChangeDeal(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPages();
    void buildIndicators();
    void updateItemWidth();

    std::unique_ptr<Ui::ShowAdsWidget> ui;
    QList<QWidget *> pages;
    QList<QPointer<QWidget>> ads;
    int perPage = 1;
    int itemSpacing = 0;
    int pageCount = 1;
    int itemWidth = 1;
    QList<QPushButton *> indicators;
    int scrollStep = 0;
    QTimer *autoTimer = nullptr;
};

#pragma once

#include <QWidget>

#include <memory>

class AboutWidget;
class LinkKeFuWidget;
class PersonalMessageWidget;
class QPushButton;
class QuickKeyWidget;
class SuggestionWidget;

namespace Ui {
class SystemSetWidget;
}

// The personal centre and system settings: five tabs (personal information,
// hot keys, feedback, customer service, about) beside the page they select.
// A new window with new pages is made at every opening, so each page loads
// afresh. closeWidget() asks the host to close the pop-up; modifyCompany()
// to open the company settings instead.
class SystemSetWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageCount = 5;

    explicit SystemSetWidget(QWidget *parent = nullptr);
    ~SystemSetWidget() override;

    // Shows page 1 to 5 with its tab highlighted; any other number changes
    // no page and leaves every tab plain.
    void setCurrentPage(int page);
    // The page shown (1 to 5), 0 when none of them.
    int currentPage() const;
    QWidget *page(int number) const;
    QPushButton *tab(int number) const;

signals:
    void closeWidget();
    void modifyCompany();

private:
    std::unique_ptr<Ui::SystemSetWidget> ui;
    PersonalMessageWidget *personalPage = nullptr;
    QuickKeyWidget *quickKeyPage = nullptr;
    SuggestionWidget *suggestionPage = nullptr;
    LinkKeFuWidget *linkKeFuPage = nullptr;
    AboutWidget *aboutPage = nullptr;
};

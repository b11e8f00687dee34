#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class SuggestionWidget;
}

// Page 3 of the system settings: the agent's feedback to the vendor, sent as
// typed; "历史反馈" leaves the settings for the message centre's list of the
// agent's own feedback.
class SuggestionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SuggestionWidget(QWidget *parent = nullptr);
    ~SuggestionWidget() override;

signals:
    void closeWidget();

public slots:
    void deal_submitSuggest();

private:
    std::unique_ptr<Ui::SuggestionWidget> ui;
    bool sending = false;
};

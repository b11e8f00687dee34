#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class StayTunedWidget;
}

// A plain white page with one centred picture: a coming feature, or, after
// setClosedStyle(), the empty-result picture that list pages lay over a
// table whose query returned nothing.
class StayTunedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StayTunedWidget(QWidget *parent = nullptr);
    ~StayTunedWidget() override;

    void setClosedStyle();

private:
    std::unique_ptr<Ui::StayTunedWidget> ui;
};

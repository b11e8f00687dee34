#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class MyWebWidget;
}
class MyWeb;

// A window (or, with a parent, an embedded panel) showing one server page,
// with a waiting page while it loads.
class MyWebWidget : public QDialog
{
    Q_OBJECT

public:
    explicit MyWebWidget(QWidget *parent = nullptr);
    ~MyWebWidget() override;

    void loadUrl(const QString &url);
    void runJsFunction(const QString &js);
    MyWeb *webView() const;
    void setTitle(const QString &title);

signals:
    void webLoadFinshed();
    void closeWidget();

public slots:
    void goToReallyPage();
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void announceClose();

    Ui::MyWebWidget *ui;
    bool m_closeAnnounced = false;
    // The page had the keyboard when a load put the wait in its place.
    bool m_keyboardWaits = false;
};

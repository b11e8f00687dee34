#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace Ui {
class LoginLanding;
}

// The head picture of the loading page: the picture as a circle inside a thin
// ring on which a dot keeps circling, a 270° arc trailing it. Animates from
// construction on; paints nothing but a plain label until it has a picture
// (QLabel::setPixmap).
class LoginLandingHeader : public QLabel
{
    Q_OBJECT

public:
    explicit LoginLandingHeader(QWidget *parent = nullptr);

    double angle() const { return currentAngle; }
    bool animationRunning() const { return isAnimating; }

    // Milliseconds of one run of the angle (100 turns).
    static constexpr int runDuration = 120000;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startRun();

    bool isAnimating = false;
    int ringWidth = 1;
    int dotSize = 8;
    double currentAngle = 270;
    double piValue = 3.1415926;
    QColor dotColor;
    QColor ringColor;
    QColor arcColor;
};

// The loading page of the login window (page 1 of its stack), shown while a
// sign-in and the download of the user's data run.
class LoginLanding : public QWidget
{
    Q_OBJECT

public:
    explicit LoginLanding(QWidget *parent = nullptr);
    ~LoginLanding() override;

    // Opens the user database of the current userKey, drops the tables of
    // older program versions and shows the user's cached head picture, or
    // the built-in one.
    void showUserHead();
    // Drops the tables older program versions left in the user database;
    // missing tables are skipped.
    static void dropDeprecatedTables();

    LoginLandingHeader *header() const;

    // The built-in head picture.
    static const char *const defaultHeadPicture;   // "://res/icon_img_header.png"

private:
    Ui::LoginLanding *ui;
};

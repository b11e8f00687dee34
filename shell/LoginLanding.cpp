#include "shell/LoginLanding.h"
#include "ui_LoginLanding.h"

#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "core/PictureBounds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTimer>

#include <cmath>

namespace {

const char *const angleProperty = "angle";
constexpr double startAngle = 270;
// Between two runs of the angle.
constexpr int restartDelay = 1;

} // namespace

const char *const LoginLanding::defaultHeadPicture = "://res/icon_img_header.png";

LoginLandingHeader::LoginLandingHeader(QWidget *parent)
    : QLabel(parent)
    , dotColor(71, 152, 255)
    , ringColor(71, 152, 255, 120)
    , arcColor(71, 152, 255, 180)
{
    // A large picture must not widen the page that holds the header.
    setMinimumSize(1, 1);
    setProperty(angleProperty, startAngle);
    QTimer::singleShot(restartDelay, this, &LoginLandingHeader::startRun);
}

void LoginLandingHeader::startRun()
{
    if (isAnimating)
        return;
    isAnimating = true;
    auto *animation = new QPropertyAnimation(this, angleProperty, this);
    animation->setDuration(runDuration);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(currentAngle);
    animation->setEndValue(currentAngle + 36000);
    connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::repaint));
    connect(animation, &QAbstractAnimation::finished, this, [this, animation] {
        animation->deleteLater();
        currentAngle = startAngle;
        isAnimating = false;
        QTimer::singleShot(restartDelay, this, &LoginLandingHeader::startRun);
    });
    animation->start();
}

void LoginLandingHeader::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = qMin(width(), height());
    setFixedSize(side, side);

    painter.setPen(QPen(ringColor, ringWidth, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const QRect ring(dotSize / 2, dotSize / 2, side - dotSize, side - dotSize);
    painter.drawEllipse(ring);

    currentAngle = property(angleProperty).toDouble();
    const double radians = currentAngle / 360 * 2 * piValue;
    const double travel = width() - dotSize;
    const int x = int(travel * (std::cos(radians) + 1) * 0.5);
    const int y = int(travel * (std::sin(radians) + 1) * 0.5);
    painter.setPen(QPen(dotColor));
    painter.setBrush(dotColor);
    painter.drawEllipse(x, y, dotSize, dotSize);

    const int arcWidth = dotSize / 2 >= ringWidth ? dotSize / 2 : ringWidth + 2;
    painter.setPen(QPen(arcColor, arcWidth, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, int(-16 * currentAngle), 270 * 16);

    QPainterPath circle;
    circle.addEllipse(dotSize + 1, dotSize + 1, side - 2 * dotSize - 2, side - 2 * dotSize - 2);
    painter.setClipPath(circle);
    painter.drawPixmap(rect(), picture);
}

LoginLanding::LoginLanding(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LoginLanding)
{
    ui->setupUi(this);
}

LoginLanding::~LoginLanding()
{
    delete ui;
}

LoginLandingHeader *LoginLanding::header() const
{
    return ui->label_header;
}

void LoginLanding::showUserHead()
{
    const QString builtIn = QString::fromLatin1(defaultHeadPicture);
    QString address = builtIn;
    BaseSqlObject sql;
    if (sql.createDB(UserDB)) {
        dropDeprecatedTables();
        const QString photo = UserMessage_DataSqlTable().getUserMessage().userinfo.headerphoto;
        if (!photo.isEmpty())
            address = photo;
    }
    // Only the cache is looked at: nothing is downloaded while signing in.
    ImageShowLabel cache;
    QString path = cache.getPath(address);
    // The cached head picture is the server's: decoded within the bounds.
    const QSize box(PictureBounds::displaySide, PictureBounds::displaySide);
    QPixmap picture = path.isEmpty() ? QPixmap(builtIn) : QPixmap::fromImage(PictureBounds::read(path, box));
    if (picture.isNull())
        picture.load(builtIn);
    ui->label_header->setPixmap(picture);
}

void LoginLanding::dropDeprecatedTables()
{
    static const char *const tables[] = {
        "basemessage_11", "basemessage_12", "basemessage_13", "basemessage_14", "basemessage_15",
        "housebookset_4", "housebookset_5", "housebookset_6", "user_5", "user_6", "user_7",
        "cityHouseSet_1", "house_20", "house_21", "house_22", "community_5", "community_6", "community_7"};
    BaseSqlObject sql;
    for (const char *table : tables) {
        const QString name = QString::fromLatin1(table);
        if (sql.isHaveTable(name, UserDB))
            sql.deleteTable(name, UserDB, true);
    }
}

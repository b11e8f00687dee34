#pragma once

#include "core/RecordId.h"
#include "core/PhotosUploadObject.h"
#include "widgets/kit/AdminPages.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <functional>
#include <QSize>
#include <QString>

class NetRequestObjecet;
class CommonAddWidget;
class ListPager;
class QWidget;

// What the micro website's pages share: the rights look-ups, the shaded
// pop-up they open their sub-pages in and the thin scroll-bar style.
namespace microsite {

// Chosen pictures are compressed to at most this many bytes before use.
constexpr qint64 kPictureLimit = 153600;
// Most entries of one unpaged list a page takes from a reply (a site's
// apps, a profile's pictures): far beyond any company's lawful list, it only
// keeps out a reply that would swamp the client. Below it a list is shown
// whole.
constexpr int kMostRows = 10000;
// An app's name has at most this many characters (UTF-16 code units).
constexpr int kMaxAppName = 4;

// The rights look-ups and the pop-up of every administration page (items
// 67 job postings, 68 company profile, 69 carousel adverts).
using adminpages::isManager;
using adminpages::mayManage;
using adminpages::openPopup;

// The card lists' pager (loan products, the site's projects): its own
// warnings, "<<" on page 1 warns, a jump below page 1 goes to page 1, page
// sizes of 1 to 20 typed take effect with the next load, 5 a page at first.
void useCardListPager(ListPager *pager);

// A card list's order change of the record id through path ("id", "type":
// 0 to the top, 1 one place up, 2 one place down), covering page while it
// runs; nothing for an id of 0 or less or while one is out. done runs once
// the server accepted it (the list reloads its page). Gives the request sent,
// or null when none was.
NetRequestObjecet *sendListOrder(QWidget *page, const QString &path, RecordId id, int type, std::function<void()> done);

// Uploads pictures to app/upphoto with the form field type (the picture's
// use: "11" carousel and profile, "8" app icons and pictures). done gets
// the list with the server addresses when every picture arrived; failed
// gets the positions that did not (the list still carries the addresses
// of those that did) and the server's reason for a refused one (see
// refusalNote). The uploads tell nothing themselves: failed tells it once.
void uploadPictures(
    QObject *owner, const QList<PhotosUploadObject::PhotosModel> &pictures, const QString &type,
    std::function<void(const QList<PhotosUploadObject::PhotosModel> &)> done,
    std::function<void(const QList<PhotosUploadObject::PhotosModel> &, const QList<int> &, const QString &)> failed);
// "第2、3张" for positions 1 and 2.
QString picturePositions(const QList<int> &positions);
// "（reason）" to follow "上传失败" in a warning; empty without a reason.
QString refusalNote(const QString &reason);

// The first desktop folder, or the home folder where there is none.
QString pictureFolder();

// The records of a list in a reply (an array or its JSON text, as
// jsonfields::list reads one), in order; other entries and other values
// give none. A reply's single values are read with core/JsonFields.h.
QList<QJsonObject> objectsOf(const QJsonValue &value);
// The texts of such a list (tags, picture addresses), a number as its
// digits; entries that are no text (a record, null) give none.
QStringList textsOf(const QJsonValue &value);

// What is wrong with an app's name (empty, longer than kMaxAppName as
// typed), as the warning says it; empty when it is fine.
QString appNameProblem(const QString &name);

// The 8 px grey vertical scroll bar of the site's forms.
extern const char kThinScrollStyle[];

} // namespace microsite

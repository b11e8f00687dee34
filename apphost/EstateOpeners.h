#pragma once

#include "core/RecordId.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Estate widgets that pages of other families host (the listing forms, the
// listing detail window) and pages of the estate family that are built
// apart. Whoever builds one installs its opener here; a caller finds an
// empty opener while it does not exist yet. Every opener returns the widget
// made as a child of parent (null when it made none); the callbacks run on
// the GUI thread.
struct EstateOpeners
{
    // The community chooser (the content of a "选择小区" pop-up): text is the
    // preset search text, showManualAdd offers "手动添加(…)" to users without
    // the right to enter estates; chosen gets the picked estate.
    std::function<QWidget *(QWidget *parent, const QString &text, bool showManualAdd,
                            std::function<void(const QVariantMap &)> chosen)>
        chooser;
    // One chooser row filled from an estate (counts from the local store);
    // clicked gets the row's estate.
    std::function<QWidget *(QWidget *parent, const QVariantMap &estate,
                            std::function<void(const QVariantMap &)> clicked)>
        chooserRow;
    // The estate archive form in its pop-up over parent: an empty record
    // adds an estate; a record with asNewEstate true adds one pre-filled from
    // it; with asNewEstate false it edits that estate. onSuccess runs after
    // the pop-up closed on success. Returns the pop-up.
    std::function<QWidget *(QWidget *parent, const QVariantMap &record, bool asNewEstate, std::function<void()> onSuccess)>
        archiveForm;
    // The merge before deletion: moves the listings of beforeId to a chosen
    // estate; merged runs after the server merged and the old estate left
    // the local table.
    std::function<QWidget *(QWidget *parent, RecordId beforeId, std::function<void()> merged)> merge;
    // The building map panel. Give it the estate with
    // setEstateOnMapPanel(panel, record); refresh runs after an accepted
    // building edit and store synchronisation (reload the estate then).
    std::function<QWidget *(QWidget *parent, std::function<void()> refresh)> mapPanel;
    std::function<void(QWidget *panel, const QVariantMap &record)> setEstateOnMapPanel;
    // The estate detail window (details and album) of estate id in its
    // pop-up over parent; onDeleted runs when the estate was deleted there.
    // Returns the pop-up.
    std::function<QWidget *(QWidget *parent, RecordId id, std::function<void()> onDeleted)> detail;
    // The estate page of the listing detail window, a child of parent showing
    // estate id, with the signal deleteSuccess(). The house book installs it;
    // until then the estate detail window shows a page of its own there.
    std::function<QWidget *(QWidget *parent, RecordId estateId)> archivePage;
    // The estate settings ("小区设置") in their pop-up over parent.
    std::function<QWidget *(QWidget *parent)> settings;
};

// The process-wide openers; families fill theirs in from their
// registration function.
EstateOpeners &estateOpeners();

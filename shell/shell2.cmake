# Version check and new-version pop-up, company invitations, the personal-centre
# drop-down, the tray's prompt poll and its message centre pop-up.
list(APPEND SHELL_SOURCES
  VersionCheck.h VersionCheck.cpp
  VendorSite.h VendorSite.cpp
  NewVersionTipWidget.h NewVersionTipWidget.cpp NewVersionTipWidget.ui
  UpdaterLaunch.h UpdaterLaunch.cpp
  MainWindowVersion.cpp
  CompanyInvitations.h CompanyInvitations.cpp
  MainWindowInvite.cpp
  PersonalCenterTip.h PersonalCenterTip.cpp PersonalCenterTip.ui
  MainWindowPersonal.cpp
  NoticeFlags.h NoticeFlags.cpp
  NoticeSound.h NoticeSound.cpp
  NoticeBannerWidget.h NoticeBannerWidget.cpp NoticeBannerWidget.ui
  NoticeTipListItemView.h NoticeTipListItemView.cpp NoticeTipListItemView.ui
  NoticeMessageTipWidget.h NoticeMessageTipWidget.cpp NoticeMessageTipWidget.ui
  MyNoticeIconObject.h MyNoticeIconObject.cpp
)

# The notice sound plays through Qt Multimedia.
find_package(Qt5 5.15 REQUIRED COMPONENTS Multimedia)
cmake_language(DEFER CALL target_link_libraries domora_shell PUBLIC Qt5::Multimedia)

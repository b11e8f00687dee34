# Rich text with remote pictures, the video player, the picture viewer and
# the photo tile grid. libVLC stays inside platform/MediaPlayer.
list(APPEND WIDGETS_SOURCES
  CustomTextEdit.h CustomTextEdit.cpp
  VideoSeekBar.h VideoSeekBar.cpp
  VideoPlayerWidget.h VideoPlayerWidget.cpp
  PhotoShowWidget.h PhotoShowWidget.cpp
  NewHouseAlbumBasePhotoView.h NewHouseAlbumBasePhotoView.cpp
  HouseBookPhotoItemView.h HouseBookPhotoItemView.cpp
)
list(APPEND WIDGETS_LIBS domora_platform)

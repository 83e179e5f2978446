#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace NCommon {

// Resource paths of the pictures that pages of all devices share. Set before main runs.
extern const QString m_oICON_FILE_ZOOM_IN;
extern const QString m_oICON_FILE_ZOOM_OUT;
extern const QString m_oICON_FILE_ZOOM_FIT;
extern const QString m_oICON_FILE_FAST_UP;
extern const QString m_oICON_FILE_UP;
extern const QString m_oICON_FILE_DOWN;
extern const QString m_oICON_FILE_FAST_DOWN;
extern const QString m_oICON_FILE_FORWARD;
extern const QString m_oICON_FILE_FAST_FORWARD;
extern const QString m_oICON_FILE_BACKWARD;
extern const QString m_oICON_FILE_FAST_BACKWARD;
extern const QString m_oICON_FILE_RUN;
extern const QString m_oICON_FILE_STOP;
extern const QString m_oLOGO_FILE_POPUP;
extern const QString m_oICON_SELECT;
extern const QString m_oICON_SELECT_DEL;
extern const QString m_oICON_FILTER_ON;
extern const QString m_oICON_FILTER_OFF;
extern const QString m_oICON_AUTO_ON;
extern const QString m_oICON_AUTO_OFF;
extern const QString m_oICON_LOGBOOK_USER_ENTRY;
extern const QString m_oICON_ADJUSTMENTS;
extern const QString m_oICON_CHARTS;

// Makes sure the compiled-in pictures of the widget kit are registered. The kit lives in a static library,
// whose resource object the linker would otherwise drop; calling it more than once is harmless.
void initIconResources();

// Loads a picture rendered straight at its final size (vector pictures stay crisp): the picture's own size scaled
// into a_oBox with a_eMode. A picture that cannot be read gives a null pixmap.
QPixmap loadPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode = Qt::KeepAspectRatio);

// The same as an image, which can also be read beside the GUI thread.
QImage readPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode = Qt::KeepAspectRatio);

// A picture of the program's own scaled into a_oBox with a_eMode, rendered once and kept for the process: for the
// pictures every page or the first screen shows, which the start renders beside the GUI thread before they are
// shown. A caller that comes before the other thread has rendered it renders it itself instead of waiting.
QImage keptPicture(const QString& a_oFile, const QSize& a_oBox, Qt::AspectRatioMode a_eMode = Qt::KeepAspectRatio);

} // namespace NCommon

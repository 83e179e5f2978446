#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>

namespace NScreenSaver {

// Decodes a picture from a stick or card outside the panel: in the picture decoder program beside it
// (quillorin-picture), which bounds its own address space and processor time whatever the decoder does, within a
// wall-clock time, one decode at a time. The decode is ended at once at the program's end (SIGTERM) and when its
// caller cancels it; the panel gets only the picture scaled to the size asked for. Blocks: called beside the GUI
// thread.
class CPictureDecoder
{
public:
    static constexpr int m_iTIMEOUT_MS = 15000;
    // What one run may hand back of an animation's frames.
    static constexpr qint64 m_iFRAMES_CAP = 16 * 1024 * 1024;

    struct TFrame
    {
        QImage m_oImage;
        int m_iDelayMs = 0;
    };
    struct TResult
    {
        QVector<TFrame> m_oFrames;
        bool m_bEnd = false;       // an animation ended after these frames
        int m_iLoopCount = 0;      // an animation's: -1 forever, 0 once, n times more
        bool m_bCancelled = false; // ended by the program's end or by the caller: nothing to show or say
        QString m_oFailure;        // why the decode was ended, for the line that skips the picture
    };

    // A still picture (its one frame) of a_roFormat (pictureFormat) scaled to a_roSize; or, with a_iFrames > 0,
    // the frames a_iFirst onwards of an animation, as many as fit into m_iFRAMES_CAP and no more than a_iFrames.
    // No frame and no failure: a broken picture.
    static TResult decode(const QByteArray& a_roFormat, const QByteArray& a_roData, const QSize& a_roSize,
                          const std::atomic<bool>* a_pbCancel, int a_iFirst = 0, int a_iFrames = 0);
};

} // namespace NScreenSaver

#pragma once

#include <QElapsedTimer>
#include <QListWidget>

class QTimer;

namespace NCommon {

class CStepRepeat;

// A list for the touch screen: wiping scrolls, a resting touch selects, a double tap near an edge jumps to that
// end and a finger held still near an edge steps the list slowly. The list's own mouse handling never runs.
class CFingerListWidget : public QListWidget
{
    Q_OBJECT

public:
    enum EState
    {
        eIDLE = 0,
        ePRESSED = 1,
        eWIPING = 2,
        eREPEATING = 3,
        eTAPPED = 4
    };

    static constexpr int m_iHOLD_MS = 700;
    static constexpr int m_iREPEAT_MS = 250;
    static constexpr int m_iSELECT_MS = 125;
    static constexpr int m_iDOUBLE_TAP_MS = 449;
    static constexpr int m_iSCROLL_TO_MINIMUM = -10000;
    static constexpr int m_iSCROLL_TO_MAXIMUM = 10000;
    // Rows are tapped to choose: each is at least a finger high.
    static constexpr int m_iROW_HEIGHT = 48;

    explicit CFingerListWidget(QWidget* a_poParent = nullptr);

    void scrollVertical(int a_iItems);
    void scrollHorizontal(int a_iCharacters);

    int state() const { return m_iState; }
    int lineHeight() const { return m_iLineHeight; }
    int characterWidth() const { return m_iCharWidth; }

    // 0 the first third of the extent, 2 the last; anything else (the middle, the very edge, an extent too small
    // to be divided) triggers nothing.
    static int third(int a_iPosition, int a_iExtent);

public slots:
    void Repeat();

protected:
    void mousePressEvent(QMouseEvent* a_poEvent) override;
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* a_poEvent) override;
    void mouseMoveEvent(QMouseEvent* a_poEvent) override;

private:
    // Scrolls by the whole steps of travel from the reference point to (x, y); returns whether it moved.
    void applyTravel(int a_iX, int a_iY, bool a_bFollow);

    int m_iLineHeight;
    int m_iCharWidth;
    // The hold near an edge, then its steps.
    CStepRepeat* m_poRepeat;
    QElapsedTimer m_oPressClock;
    int m_iRefX = 0;
    int m_iRefY = 0;
    int m_iState = eIDLE;
};

} // namespace NCommon

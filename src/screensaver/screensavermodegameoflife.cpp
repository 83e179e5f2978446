/*
 * Plays Conway's Game of Life in a frameless window over the screen, going through a fixed list of
 * start patterns. activate creates the window, loads a pattern and starts the timer; each tick
 * computes a generation, hands it to the widget and counts down to the next pattern. In a cell
 * byte, bit 0 means alive and bit 1 means changed, so 0 and 1 are unchanged cells while 2 has just
 * died and 3 was just born. The widget draws by this marking, so each grid must reach it once and
 * in order.
 */
#include "screensavermodegameoflife.h"

#include "screensaver/golwidget.h"
#include "screensaver/screensavermodepowersave.h"

#include <QGuiApplication>
#include <QScreen>

namespace NScreenSaver {

namespace {
// The start patterns: a header "name;generations", then one line per grid row ('O' alive).
const char g_acGliderGun[] = "GliderGun;225\n\n\n........................O\n......................O.O\n............OO......OO............OO\n...........O...O....OO............OO\nOO........O.....O...OO\nOO........O...O.OO....O.O\n..........O.....O.......O\n...........O...O\n............OO";
const char g_acSpaceShip[] = "SpaceShip;140\n\n\n\n\n\n\n..O\n.O.O\n.O.O\n...O\n...OO\n..O.O\n\n...OOO\n...O.O\n..O.O\n....OO\n\n....O\n..O.O\n..O.O\n...O";
const char g_acSpaceShipBig[] = "SpaceShipBig;175\n\n\n\n\n\n.O\nO.O...............O\n...O........OO.....O......O.O\n.....OO....OOOOOO.O....O....O\n.OOO.O..O..........OOOOOOOO.O\n.OOO....OOOO.......O.....O\n.......O.OOO.................OO\n..........OO........OO.......OO..O\n..............................O..O\n..................................O\n..............................O..O\n..........OO........OO.......OO..O\n.......O.OOO.................OO\n.OOO....OOOO.......O.....O\n.OOO.O..O..........OOOOOOOO.O\n.....OO....OOOOOO.O....O....O\n...O........OO.....O......O.O\nO.O...............O\n.O";
const char g_acSpaceShipDuo[] = "SpaceShipDuo;115\n\n\n\n\n\n\n\n..O.O\n..O....O\n.O....OOO\n.......O.O\nO....OO..OO\n.OOOOO..OO\n\n\n\n.OOOOO..OO\nO....OO..OO\n.......O.O\n.O....OOO\n..O....O\n..O.O";
// The empty row in the middle belongs to the figure; without it the two halves would touch and
// evolve differently.
const char g_acFlower[] = "Flower;60\n\n\n\n\n\n\n\n\n\n\n\n........................OOO\n........................O.O\n........................O.O\n\n........................O.O\n........................O.O\n........................OOO";
// Empty lines count as grid rows: the four after the header put the first ship on row 4.
const char g_acSegler[] = "Segler;120\n\n\n\n\n.OOOO\nO...O\n....O\nO..O\n\n\n\n\n.OOOOOO\nO....O\n.....O\nO...O\n..O\n\n\n\n\n.OOOOOO\nO.....O\n......O\nO....O\n..OO";
const char g_acFPantomino[] = "F-Pantomino;400\n\n\n\n\n\n\n\n\n\n\n\n\n\n.............................OO\n............................OO\n.............................O";
} // namespace

// The first null entry ends the list, so new patterns go before it and at least one null has to
// remain.
const char* const GameList[9] = {g_acGliderGun, g_acSpaceShip,  g_acSpaceShipBig, g_acSpaceShipDuo, g_acFlower,
                                 g_acSegler,    g_acFPantomino, nullptr,          nullptr};
// Shared by all objects of the class, so a later activation, even of a new mode object, goes on
// with the next pattern instead of the first.
const char* const* CScreenSaverModeGameOfLife::m_GamePointer = GameList;

CScreenSaverModeGameOfLife::CScreenSaverModeGameOfLife(QObject* a_poParent)
    : CScreenSaverMode(a_poParent), m_oGrid(GolWidget::m_iCELLS, '\0')
{
    // The size is read once, here; a later change of the screen is not followed.
    if (const QScreen* poScreen = QGuiApplication::primaryScreen()) {
        m_iScreenWidth = poScreen->geometry().width();
        m_iScreenHeight = poScreen->geometry().height();
    }
    m_oTimer.setSingleShot(false);
    m_oTimer.setInterval(m_iGENERATION_MS);
    connect(&m_oTimer, &QTimer::timeout, this, &CScreenSaverModeGameOfLife::onTimerTimeout);
}

CScreenSaverModeGameOfLife::~CScreenSaverModeGameOfLife()
{
    // Gives back brightness and window if the mode is destroyed while active.
    deactivate();
}

void CScreenSaverModeGameOfLife::activate()
{
    // A second call would otherwise replace the window pointer and leave the first window on the
    // screen.
    if (m_bActive)
        return;
    m_bActive = true;
    m_poWidget = new GolWidget(nullptr);
    m_poWidget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::X11BypassWindowManagerHint);
    m_poWidget->setGeometry(0, 0, m_iScreenWidth, m_iScreenHeight);
    m_poWidget->show();
    // Comes after the window is created and shown: loadNextPattern passes the grid on only when
    // there is a widget, and a repaint of a hidden widget draws nothing.
    loadNextPattern();
    m_oTimer.start(scaled(m_iGENERATION_MS));
    CScreenSaverModePowerSave::setBrightness(m_iDIM_BRIGHTNESS);
}

void CScreenSaverModeGameOfLife::deactivate()
{
    // Without this, the destructor's call would set full brightness even when the mode had never
    // dimmed the display.
    if (!m_bActive)
        return;
    m_bActive = false;
    m_oTimer.stop();
    CScreenSaverModePowerSave::setBrightness(CScreenSaverModePowerSave::m_iFULL_BRIGHTNESS);
    if (m_poWidget) {
        m_poWidget->hide();
        m_poWidget->deleteLater();
        m_poWidget = nullptr;
    }
}

QByteArray CScreenSaverModeGameOfLife::parsePattern(const char* a_pcText, TUint16& a_ru16Generations)
{
    // Every cell starts as just died, not as unchanged, so the first paint covers the whole grid
    // and wipes out the previous pattern.
    QByteArray oGrid(GolWidget::m_iCELLS, '\2');
    // Stays in force when there is no header or its number cannot be read.
    a_ru16Generations = m_iDEFAULT_GENERATIONS;
    QList<QByteArray> oLines = QByteArray(a_pcText).split('\n');
    // A first line without a semicolon is not taken out and becomes grid row 0.
    if (!oLines.isEmpty() && oLines.first().contains(';')) {
        const QByteArray oHeader = oLines.takeFirst();
        bool bOk = false;
        const uint uGenerations = oHeader.mid(oHeader.indexOf(';') + 1).trimmed().toUInt(&bOk);
        if (bOk)
            a_ru16Generations = static_cast<TUint16>(uGenerations);
    }
    // Lines and columns past the grid are cut off, and cells a short line does not reach stay
    // dead.
    for (int iRow = 0; iRow < oLines.size() && iRow < GolWidget::m_iROWS; ++iRow) {
        const QByteArray& roLine = oLines.at(iRow);
        for (int iColumn = 0; iColumn < roLine.size() && iColumn < GolWidget::m_iCOLUMNS; ++iColumn) {
            if (roLine.at(iColumn) == 'O')
                oGrid[iRow * GolWidget::m_iCOLUMNS + iColumn] = '\3';
        }
    }
    return oGrid;
}

QByteArray CScreenSaverModeGameOfLife::nextGeneration(const QByteArray& a_roGrid)
{
    const int iColumns = GolWidget::m_iCOLUMNS;
    const int iRows = GolWidget::m_iROWS;
    // Results go into a second grid, because every cell must be judged by its neighbours' old
    // state.
    QByteArray oNext(GolWidget::m_iCELLS, '\0');
    for (int i = 0; i < GolWidget::m_iCELLS; ++i) {
        const int iColumn = i % iColumns;
        const int iRow = i / iColumns;
        int iLive = 0;
        // Counting stops at four: from there on the cell is dead in any case, so the exact number
        // no longer matters.
        for (int iDy = -1; iDy <= 1 && iLive < 4; ++iDy) {
            for (int iDx = -1; iDx <= 1 && iLive < 4; ++iDx) {
                if (iDx == 0 && iDy == 0)
                    continue;
                const int iX = iColumn + iDx;
                const int iY = iRow + iDy;
                // Cells outside the grid count as dead; the edges do not wrap round, so a corner
                // has just three neighbours.
                if (iX < 0 || iX >= iColumns || iY < 0 || iY >= iRows)
                    continue;
                // The lowest bit drops the change mark, so 1 and 3 both count as alive.
                iLive += a_roGrid.at(iY * iColumns + iX) & 1;
            }
        }
        const int iOld = a_roGrid.at(i) & 1;
        const int iNew = (iLive == 3 || (iOld && iLive == 2)) ? 1 : 0;
        // A dead cell with three live neighbours gives 1 + 2 = 3, a live one with four gives 0 + 2
        // = 2, and a live one with two stays at plain 1.
        oNext[i] = static_cast<char>(iNew == iOld ? iNew : iNew + 2);
    }
    return oNext;
}

void CScreenSaverModeGameOfLife::loadNextPattern()
{
    // Past the last pattern the list starts again.
    if (!*m_GamePointer)
        m_GamePointer = GameList;
    const char* pcText = *m_GamePointer;
    ++m_GamePointer;
    m_oGrid = parsePattern(pcText, m_u16GenerationsLeft);
    // The part before the semicolon, so "Flower;60" gives "Flower".
    m_oPatternName = QByteArray(pcText).split('\n').first().split(';').first();
    if (m_bActive && m_poWidget)
        m_poWidget->setCells(m_oGrid);
}

void CScreenSaverModeGameOfLife::onTimerTimeout()
{
    if (!m_bActive)
        return;
    m_oGrid = nextGeneration(m_oGrid);
    if (m_poWidget)
        m_poWidget->setCells(m_oGrid);
    // Counted after the generation is shown: a pattern with 60 is replaced on its 60th tick, right
    // after that generation was painted. A header count should be at least 1, since the decrement
    // comes before the test for zero.
    --m_u16GenerationsLeft;
    if (m_u16GenerationsLeft == 0)
        loadNextPattern();
}

} // namespace NScreenSaver

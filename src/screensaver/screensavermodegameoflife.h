#pragma once

#include "common/base/types.h"
#include "screensaver/screensavermode.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>

namespace NScreenSaver {

class GolWidget;

// The seven start patterns in playing order, then the end mark.
extern const char* const GameList[9];

// Conway's Game of Life on a 50 x 30 grid that does not wrap, on a dimmed backlight. Each activation goes on with
// the pattern after the one loaded last. A cell byte: bit 0 alive, bit 1 changed in the last generation.
class CScreenSaverModeGameOfLife : public CScreenSaverMode
{
    Q_OBJECT

public:
    static constexpr int m_iGENERATION_MS = 330;
    static constexpr int m_iDIM_BRIGHTNESS = 80;
    static constexpr int m_iDEFAULT_GENERATIONS = 222;

    // The entry the next pattern load takes; kept across mode objects.
    static const char* const* m_GamePointer;

    explicit CScreenSaverModeGameOfLife(QObject* a_poParent = nullptr);
    ~CScreenSaverModeGameOfLife() override;

    void activate() override;
    void deactivate() override;

    bool isActive() const { return m_bActive; }
    const QByteArray& grid() const { return m_oGrid; }
    TUint16 generationsLeft() const { return m_u16GenerationsLeft; }
    const QByteArray& patternName() const { return m_oPatternName; }
    GolWidget* widget() const { return m_poWidget; }

    // Every cell of the parsed text counts as changed (3 alive, 2 dead).
    static QByteArray parsePattern(const char* a_pcText, TUint16& a_ru16Generations);
    static QByteArray nextGeneration(const QByteArray& a_roGrid);

public slots:
    void onTimerTimeout();

private:
    void loadNextPattern();

    QByteArray m_oGrid;
    int m_iScreenWidth = 800;
    int m_iScreenHeight = 480;
    bool m_bActive = false;
    QTimer m_oTimer;
    TUint16 m_u16GenerationsLeft = 0;
    QByteArray m_oPatternName;
    GolWidget* m_poWidget = nullptr;
};

} // namespace NScreenSaver

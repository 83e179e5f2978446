#pragma once

#include "basepage.h"

#include <QString>

#include <functional>

class QGridLayout;
class QGroupBox;

namespace NCommon {

class CToolButton;

// Menu page: a grid of 120 x 78 text-under-icon buttons filled row by row (four a row unless changed), with an
// optional "Help" button that opens the device's manual. Every button press restarts the login timer.
class CBaseMenu : public CBasePage
{
    Q_OBJECT

public:
    static constexpr int m_iDEFAULT_COLUMNS = 4;
    static constexpr int m_iBUTTON_WIDTH = 120;
    static constexpr int m_iBUTTON_HEIGHT = 78;

    // Opens a page of a manual (book = manual folder, page = file name). The help browser installs itself here;
    // without it the help button does nothing.
    using THelpPageOpener = std::function<void(const QString& a_oBook, const QString& a_oPage)>;
    static void setHelpPageOpener(const THelpPageOpener& a_roOpener);

    explicit CBaseMenu(QWidget* a_poParent);
    ~CBaseMenu() override;

    CToolButton* addButton(const QString& a_oText, const QString& a_oIconFile);
    void newRow();
    void setColumnCount(int a_iColumns);
    CToolButton* createHelpButton();
    void addHelpButton(const QString& a_oManualFolder);

    QGridLayout* buttonGrid() const { return m_poGrid; }
    QGroupBox* buttonArea() const { return m_poButtonArea; }
    QString manualFolder() const { return m_oManualFolder; }

    // The font rule a menu gives a button text: none up to 10 characters, 11 pt up to 13, else 9 pt.
    static QString fontRuleFor(const QString& a_oText);

public slots:
    void evHelpClicked();
    void resetTimer();

private:
    int m_iRow = 0;
    int m_iColumn = 0;
    int m_iColumns = m_iDEFAULT_COLUMNS;
    int m_iButtonHeight = m_iBUTTON_HEIGHT;
    int m_iButtonWidth = m_iBUTTON_WIDTH;
    QGroupBox* m_poButtonArea;
    QGridLayout* m_poGrid;
    QString m_oManualFolder;
};

} // namespace NCommon

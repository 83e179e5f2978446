#pragma once

#include <QList>
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class QRect;
class QWidget;

namespace NCore {

// Development aid for machines without a panel (started by CSnapshotWriter::fromEnvironment when a platform
// root is set and QUILLORIN_WALK names a folder): once the devices are up, presses through every page family
// as a user would (logging in with the default PIN where a page asks for it) and writes a picture of each
// ("01-start-menu.png", ...); each drop-down list it meets is opened once with a picture of its own
// ("06-access-control-drop-down-levelBox.png"); then it ends the program. With a picture check installed, every
// picture is checked as it is taken and the findings are listed at the end and in "findings.txt" beside the
// pictures.
class CDemoWalk : public QObject
{
    Q_OBJECT

public:
    // Longest wait for the devices' bring-up before the first picture.
    static constexpr int m_iBRING_UP_MS = 45000;
    // Time a page gets to settle after a press.
    static constexpr int m_iSETTLE_MS = 1500;
    // Longest wait beyond that for a web page to be painted (the engine draws it in a process of its own).
    static constexpr int m_iPAINT_WAIT_MS = 20000;

    // The check run on the shown panel (or the dialog over it) for each picture: its findings, one line each.
    using TPictureCheck = std::function<QStringList(QWidget*, const QString&)>;
    static void setPictureCheck(const TPictureCheck& a_oCheck);

    CDemoWalk(QWidget* a_poWindow, const QString& a_oFolder);
    ~CDemoWalk() override;

    // Whether a_roArea of a_roPicture shows a web page's content, its text on its ground, and not only what lies
    // behind the view before the engine has drawn (the window's gradient, one colour).
    static bool showsPage(const QImage& a_roPicture, const QRect& a_roArea);

private:
    // One picture: what is pressed before it, in order. A press names a button by its object name or its
    // text; "PIN" types the default PIN into the keypad that asks for it, "first row" (or "last row") selects
    // that row of the list on the page, "choose:<text>" an entry of the dialog's choice box, "wait:<button>"
    // waits while that button is shown (a job's Cancel), "box" waits until a message box shows (a job's outcome),
    // "idle" lets the screensaver's idle time run out, "touch" taps the screen as a finger does.
    struct TStep
    {
        QString m_oName;
        QStringList m_oPresses;
    };

    void waitForDevices();
    void runStep();
    void pressNext();
    void takePicture();
    // The drop-down lists of the step's picture not opened before, one by one: each opened, its picture taken and
    // checked, closed again; then the step ends.
    void openNextDropDown();
    void takeDropDownPicture();
    void endStep();
    // A drop-down list by where it sits: the names (else classes) of it and its parents.
    static QString dropDownKey(const QWidget* a_poBox);
    // Whether every web page the panel shows has been painted, in its window and on a_roPanel (its picture).
    bool pagesPainted(const QImage& a_roPanel) const;
    void finish();

    QWidget* m_poWindow;
    QString m_oFolder;
    QList<TStep> m_oSteps;
    QStringList m_oFindings;
    int m_iStep = 0;
    int m_iWaitedMs = 0;
    // The presses of the current step still to go, and how often the first has looked for its button.
    QStringList m_oPresses;
    int m_iTries = 0;
    int m_iPaintWaitedMs = 0;
    QSet<QString> m_oOpened;
    QList<QPointer<QComboBox>> m_oDropDowns;
    int m_iUnnamedDropDowns = 0;
};

} // namespace NCore

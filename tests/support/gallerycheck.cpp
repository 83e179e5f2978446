#include "gallerycheck.h"

#include "gallerychart.h"

#include <qwt_plot.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

namespace NGallery {

namespace {

constexpr double g_dTEXT_RATIO = 4.5;
constexpr double g_dDIGITS_RATIO = 3.0;
// A disabled control may be greyed, but must not vanish.
constexpr double g_dDISABLED_RATIO = 2.0;
// Graphics a control is operated by (check and radio marks) need 3:1, as non-text contrast.
constexpr double g_dMARK_RATIO = 3.0;
constexpr int g_iTARGET = 48;
// Rounding of font metrics against style geometry.
constexpr int g_iSLACK = 1;

struct TAllowed
{
    QString m_oKind;
    QRegularExpression m_oPicture;
    QRegularExpression m_oSubject;
};

struct TFinding
{
    QString m_oKind;
    QString m_oSubject;
    QString m_oDetail;
};

// '*' any run of characters (slashes too), '?' one character.
QRegularExpression wildcard(const QString& a_oPattern)
{
    QString oPattern;
    for (const QChar& roChar : a_oPattern) {
        if (roChar == QLatin1Char('*'))
            oPattern += QStringLiteral(".*");
        else if (roChar == QLatin1Char('?'))
            oPattern += QLatin1Char('.');
        else
            oPattern += QRegularExpression::escape(QString(roChar));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(oPattern));
}

// Lines "kind | picture | subject | reason"; '#' starts a comment line.
const QList<TAllowed>& allowList()
{
    static const QList<TAllowed> s_oList = [] {
        QList<TAllowed> oList;
        QFile oFile(QStringLiteral(QUILLORIN_GALLERY_ALLOW_FILE));
        if (!oFile.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("gallery allow-list missing: %s", QUILLORIN_GALLERY_ALLOW_FILE);
        while (!oFile.atEnd()) {
            const QString oLine = QString::fromUtf8(oFile.readLine()).trimmed();
            if (oLine.isEmpty() || oLine.startsWith(QLatin1Char('#')))
                continue;
            const QStringList oFields = oLine.split(QLatin1Char('|'));
            if (oFields.size() != 4 || oFields.at(3).trimmed().isEmpty())
                qFatal("gallery allow-list: every entry needs kind | picture | subject | reason: %s",
                       qPrintable(oLine));
            oList.append({oFields.at(0).trimmed(), wildcard(oFields.at(1).trimmed()),
                          wildcard(oFields.at(2).trimmed())});
        }
        return oList;
    }();
    return s_oList;
}

bool allowed(const TFinding& a_roFinding, const QString& a_oPicture)
{
    for (const TAllowed& roEntry : allowList())
        if (roEntry.m_oKind == a_roFinding.m_oKind && roEntry.m_oPicture.match(a_oPicture).hasMatch()
            && roEntry.m_oSubject.match(a_roFinding.m_oSubject).hasMatch())
            return true;
    return false;
}

double luminance(QRgb a_rgb)
{
    auto channel = [](int a_iValue) {
        const double d = a_iValue / 255.0;
        return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(a_rgb)) + 0.7152 * channel(qGreen(a_rgb)) + 0.0722 * channel(qBlue(a_rgb));
}

} // namespace

// Contrast of the marks in a box against the box's own background: the median pixel is background (text covers
// less than half of its tight box), the darkest or lightest few per cent are the cores of the strokes.
double markContrast(const QImage& a_roImage, const QRect& a_roBox)
{
    const QRect oBox = a_roBox.intersected(a_roImage.rect());
    std::vector<double> oLums;
    oLums.reserve(size_t(std::max(0, oBox.width() * oBox.height())));
    for (int iY = oBox.top(); iY <= oBox.bottom(); ++iY)
        for (int iX = oBox.left(); iX <= oBox.right(); ++iX)
            oLums.push_back(luminance(a_roImage.pixel(iX, iY)));
    if (oLums.size() < 6)
        return 21.0;
    std::sort(oLums.begin(), oLums.end());
    const size_t uCount = oLums.size();
    const size_t uCore = std::max<size_t>(1, uCount / 200);
    const double dBackground = oLums[uCount / 2];
    const double dDark = oLums[uCore];
    const double dLight = oLums[uCount - 1 - uCore];
    return std::max((dBackground + 0.05) / (dDark + 0.05), (dLight + 0.05) / (dBackground + 0.05));
}

namespace {

QString shortText(QString a_oText)
{
    a_oText.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (a_oText.size() > 40)
        a_oText = a_oText.left(37) + QStringLiteral("...");
    return a_oText;
}

// "named/ancestors/Class#name" of a widget.
QString subjectOf(const QWidget* a_poWidget, const QWidget* a_poRoot)
{
    QString oSubject = QString::fromLatin1(a_poWidget->metaObject()->className());
    if (!a_poWidget->objectName().isEmpty())
        oSubject += QLatin1Char('#') + a_poWidget->objectName();
    for (const QWidget* poUp = a_poWidget->parentWidget(); poUp && poUp != a_poRoot->parentWidget();
         poUp = poUp->parentWidget()) {
        if (poUp->objectName().isEmpty() || poUp->objectName().startsWith(QLatin1String("qt_")))
            continue;
        oSubject.prepend(poUp->objectName() + QLatin1Char('/'));
    }
    return oSubject;
}

bool wraps(const QAbstractItemView* a_poView)
{
    if (auto* poList = qobject_cast<const QListView*>(a_poView))
        return poList->wordWrap();
    if (auto* poTree = qobject_cast<const QTreeView*>(a_poView))
        return poTree->wordWrap();
    if (auto* poTable = qobject_cast<const QTableView*>(a_poView))
        return poTable->wordWrap();
    return false;
}

// The last line of a text that wrapping left with a short token alone ("Counter" / "4", "from SN00051 to" /
// "SN00052."): a number, a word holding digits (a serial, a version, a value with its unit) or a word of one or
// two letters, the end of a name, a value or a unit torn from the words it belongs to, which was meant to stand on
// one line with them. Lines the text breaks itself are its own; a longer plain word is a paragraph's usual end.
QString strandedEnd(const QString& a_oText, const QFont& a_roFont, double a_f64Width)
{
    QString oLaidOut = a_oText;
    oLaidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout oLayout(oLaidOut, a_roFont);
    QTextOption oOption;
    oOption.setWrapMode(QTextOption::WordWrap);
    oLayout.setTextOption(oOption);
    oLayout.beginLayout();
    int iStart = -1;
    int iLength = 0;
    for (QTextLine oLine = oLayout.createLine(); oLine.isValid(); oLine = oLayout.createLine()) {
        oLine.setLineWidth(a_f64Width);
        iStart = oLine.textStart();
        iLength = oLine.textLength();
    }
    oLayout.endLayout();
    if (iStart <= 0 || oLaidOut.at(iStart - 1) == QChar::LineSeparator)
        return QString();
    const QString oLast = oLaidOut.mid(iStart, iLength).trimmed();
    // Quotes and brackets around it, and the sentence's end after it, are no part of the token.
    static const QRegularExpression s_oTOKEN(QStringLiteral("^[(\\[\"']?([\\w.,:/+-]+?)[.,:;!?)\\]\"']*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression s_oWORD(QStringLiteral("^\\w{1,2}$"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression s_oDIGIT(QStringLiteral("\\d"), QRegularExpression::UseUnicodePropertiesOption);
    constexpr int iLONGEST_TOKEN = 16;
    const QRegularExpressionMatch oToken = s_oTOKEN.match(oLast);
    if (!oToken.hasMatch())
        return QString();
    const QString oCore = oToken.captured(1);
    const bool bShort = s_oWORD.match(oCore).hasMatch()
                        || (oCore.size() <= iLONGEST_TOKEN && s_oDIGIT.match(oCore).hasMatch());
    return bShort ? oLast : QString();
}

class CDelegateProbe : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};

class CChecker
{
public:
    CChecker(QWidget* a_poRoot)
        : m_poRoot(a_poRoot)
        , m_oImage(a_poRoot->grab().toImage().convertToFormat(QImage::Format_RGB32))
    {
    }

    QList<TFinding> run()
    {
        QList<QWidget*> oWidgets{m_poRoot};
        oWidgets += m_poRoot->findChildren<QWidget*>();
        for (QWidget* poWidget : oWidgets) {
            touchParts(poWidget);
            beyondEdge(poWidget);
            blank(poWidget);
            if (!shown(poWidget))
                continue;
            if (auto* poLabel = qobject_cast<QLabel*>(poWidget))
                label(poLabel);
            else if (auto* poButton = qobject_cast<QAbstractButton*>(poWidget))
                button(poButton);
            else if (auto* poCombo = qobject_cast<QComboBox*>(poWidget))
                combo(poCombo);
            else if (auto* poNumber = qobject_cast<QLCDNumber*>(poWidget))
                digits(poNumber);
            else if (auto* poEdit = qobject_cast<QLineEdit*>(poWidget))
                lineEdit(poEdit);
            if (auto* poView = qobject_cast<QAbstractItemView*>(poWidget))
                view(poView);
            if (auto* poPlot = qobject_cast<QwtPlot*>(poWidget))
                checkChart(poPlot, m_poRoot, m_oImage, subjectOf(poPlot, m_poRoot),
                           [this](const QString& a_oKind, const QString& a_oSubject, const QString& a_oDetail) {
                               add(a_oKind, a_oSubject, a_oDetail);
                           });
            target(poWidget);
            if (qobject_cast<QLCDNumber*>(poWidget) || qobject_cast<QAbstractSpinBox*>(poWidget)
                || qobject_cast<QComboBox*>(poWidget) || qobject_cast<QLineEdit*>(poWidget)
                || qobject_cast<QPushButton*>(poWidget) || qobject_cast<QToolButton*>(poWidget))
                m_oBlocks.append({poWidget, inRoot(poWidget, poWidget->rect()), subjectOf(poWidget, m_poRoot)});
            else if (!qobject_cast<QLabel*>(poWidget) && !hasShownChild(poWidget))
                m_oDrawn.append({poWidget, inRoot(poWidget, poWidget->rect()), subjectOf(poWidget, m_poRoot)});
        }
        spacing();
        return m_oFindings;
    }

private:
    // Visible on the picture: shown, inside the root and not scrolled out of its parents.
    bool shown(const QWidget* a_poWidget) const
    {
        if (!a_poWidget->isVisible() || a_poWidget->width() <= 0 || a_poWidget->height() <= 0)
            return false;
        if (a_poWidget != m_poRoot && !m_poRoot->isAncestorOf(a_poWidget))
            return false;
        // Item-view internals (editors, the corner of a calendar) are judged through the view.
        if (qobject_cast<const QScrollBar*>(a_poWidget))
            return false;
        return !a_poWidget->visibleRegion().isEmpty() && inRoot(a_poWidget, a_poWidget->rect()).isValid();
    }

    // A view given a document (a web page, a text) that shows no ink at all: every pixel of it one colour, as a
    // web view shows before the engine has painted its page. A web view is drawn by a surface over it, so its own
    // visible region says nothing; its page's requested address says it was given one before it commits.
    void blank(QWidget* a_poWidget)
    {
        QWidget* poArea = nullptr;
        if (a_poWidget->inherits("QWebEngineView") && a_poWidget->isVisible()) {
            for (const QObject* poChild : a_poWidget->children())
                if (poChild->inherits("QWebEnginePage") && !poChild->property("requestedUrl").toUrl().isEmpty())
                    poArea = a_poWidget;
        } else if (auto* poText = qobject_cast<QTextEdit*>(a_poWidget)) {
            if (shown(poText) && !poText->toPlainText().trimmed().isEmpty())
                poArea = poText->viewport();
        }
        if (!poArea || (a_poWidget != m_poRoot && !m_poRoot->isAncestorOf(a_poWidget)))
            return;
        const QRect oBox = inRoot(poArea, poArea->rect());
        if (oBox.width() < 3 || oBox.height() < 3)
            return;
        const QRgb uGround = m_oImage.pixel(oBox.topLeft());
        for (int iY = oBox.top(); iY <= oBox.bottom(); ++iY)
            for (int iX = oBox.left(); iX <= oBox.right(); ++iX)
                if (m_oImage.pixel(iX, iY) != uGround)
                    return;
        add(QStringLiteral("blank"), subjectOf(a_poWidget, m_poRoot),
            QStringLiteral("nothing drawn on %1 x %2 px").arg(oBox.width()).arg(oBox.height()));
    }

    // A control the layout put (partly) beyond the edge of its parents or of the picture: a page wider than the
    // panel leaves its last columns under the side panel, where no check of the text itself sees them.
    // Contents of scroll areas and item views scroll into sight and are judged there.
    void beyondEdge(QWidget* a_poWidget)
    {
        if (a_poWidget == m_poRoot || !a_poWidget->isVisible() || a_poWidget->width() <= 0
            || a_poWidget->height() <= 0 || !m_poRoot->isAncestorOf(a_poWidget))
            return;
        const auto* poLabel = qobject_cast<const QLabel*>(a_poWidget);
        const bool bLabel =
            poLabel && (!poLabel->text().trimmed().isEmpty() || !poLabel->pixmap(Qt::ReturnByValue).isNull());
        const bool bContent = bLabel || qobject_cast<const QAbstractButton*>(a_poWidget)
                              || qobject_cast<const QComboBox*>(a_poWidget)
                              || qobject_cast<const QLCDNumber*>(a_poWidget)
                              || qobject_cast<const QAbstractSpinBox*>(a_poWidget)
                              || qobject_cast<const QLineEdit*>(a_poWidget)
                              || qobject_cast<const QAbstractItemView*>(a_poWidget)
                              || qobject_cast<const QwtPlot*>(a_poWidget);
        if (!bContent)
            return;
        QRect oShown(a_poWidget->mapTo(m_poRoot, QPoint(0, 0)), a_poWidget->size());
        const QRect oWhole = oShown;
        // Beyond a scroll area's viewport only the directions it can scroll in are reachable.
        bool bScrollsH = false;
        bool bScrollsV = false;
        for (const QWidget* poUp = a_poWidget->parentWidget(); poUp; poUp = poUp->parentWidget()) {
            if (qobject_cast<const QAbstractItemView*>(poUp) || qobject_cast<const QwtPlot*>(poUp))
                return;
            QRect oClip(poUp->mapTo(m_poRoot, QPoint(0, 0)), poUp->size());
            const auto* poArea = qobject_cast<const QAbstractScrollArea*>(poUp->parentWidget());
            if (poArea && poArea->viewport() == poUp) {
                bScrollsH |= poArea->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                             && poArea->horizontalScrollBar()->maximum() > 0;
                bScrollsV |= poArea->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                             && poArea->verticalScrollBar()->maximum() > 0;
            }
            if (bScrollsH) {
                oClip.setLeft(oWhole.left());
                oClip.setRight(oWhole.right());
            }
            if (bScrollsV) {
                oClip.setTop(oWhole.top());
                oClip.setBottom(oWhole.bottom());
            }
            oShown &= oClip;
            if (poUp == m_poRoot)
                break;
        }
        // A pixel into a frame's border is rounding, not a cut.
        if (oWhole.width() - qMax(0, oShown.width()) > g_iSLACK
            || oWhole.height() - qMax(0, oShown.height()) > g_iSLACK) {
            QString oSubject = subjectOf(a_poWidget, m_poRoot);
            if (poLabel)
                oSubject += QStringLiteral(" \"%1\"").arg(shortText(poLabel->text()));
            else if (const auto* poButton = qobject_cast<const QAbstractButton*>(a_poWidget))
                oSubject += QStringLiteral(" \"%1\"").arg(shortText(QString(poButton->text()).remove('&')));
            add(QStringLiteral("clipped"), oSubject,
                QStringLiteral("beyond the edge: %1 x %2 of %3 x %4 shown")
                    .arg(qMax(0, oShown.width()))
                    .arg(qMax(0, oShown.height()))
                    .arg(oWhole.width())
                    .arg(oWhole.height()));
        }
    }

    QRect inRoot(const QWidget* a_poWidget, const QRect& a_roRect) const
    {
        const QPoint oOffset = a_poWidget->mapTo(m_poRoot, QPoint(0, 0));
        return a_roRect.translated(oOffset).intersected(m_poRoot->rect());
    }

    void add(const QString& a_oKind, const QString& a_oSubject, const QString& a_oDetail)
    {
        m_oFindings.append({a_oKind, a_oSubject, a_oDetail});
    }

    void stranded(const QString& a_oText, const QFont& a_roFont, double a_f64Width, const QString& a_oSubject)
    {
        const QString oLast = strandedEnd(a_oText, a_roFont, a_f64Width);
        if (!oLast.isEmpty())
            add(QStringLiteral("wrapped"), a_oSubject,
                QStringLiteral("\"%1\" alone on the last line of %2 px").arg(oLast).arg(int(a_f64Width)));
    }

    void textContrast(QWidget* a_poWidget, const QRect& a_roTextBox, const QString& a_oSubject)
    {
        // A row half scrolled out of its view is judged on what shows of it.
        const QRect oBox = inRoot(a_poWidget, a_roTextBox.intersected(a_poWidget->visibleRegion().boundingRect()));
        if (oBox.width() < 3 || oBox.height() < 3)
            return;
        const double dRatio = markContrast(m_oImage, oBox);
        const bool bDisabled = !a_poWidget->isEnabled();
        const double dNeeded = bDisabled ? g_dDISABLED_RATIO : g_dTEXT_RATIO;
        if (dRatio + 0.005 < dNeeded)
            add(bDisabled ? QStringLiteral("contrast-disabled") : QStringLiteral("contrast"), a_oSubject,
                QStringLiteral("%1:1 below %2:1").arg(dRatio, 0, 'f', 2).arg(dNeeded));
    }

    // Plain text in a rect: whether it fits; returns its box as drawn.
    QRect plainText(QWidget* a_poWidget, const QRect& a_roAvailable, const QString& a_oText, int a_iFlags,
                    const QString& a_oSubject)
    {
        const QFontMetrics oMetrics(a_poWidget->font());
        const QRect oNeed = oMetrics.boundingRect(a_roAvailable, a_iFlags, a_oText);
        if (oNeed.width() > a_roAvailable.width() + g_iSLACK || oNeed.height() > a_roAvailable.height() + g_iSLACK)
            add(QStringLiteral("clipped"), a_oSubject,
                QStringLiteral("text needs %1 x %2, has %3 x %4")
                    .arg(oNeed.width())
                    .arg(oNeed.height())
                    .arg(a_roAvailable.width())
                    .arg(a_roAvailable.height()));
        textContrast(a_poWidget, oNeed.intersected(a_roAvailable), a_oSubject);
        return oNeed.intersected(a_roAvailable);
    }

    void label(QLabel* a_poLabel)
    {
        const QString oText = a_poLabel->text();
        if (oText.trimmed().isEmpty() || !a_poLabel->pixmap(Qt::ReturnByValue).isNull() || a_poLabel->movie())
            return;
        const QString oSubject = subjectOf(a_poLabel, m_poRoot) + QStringLiteral(" \"%1\"").arg(shortText(oText));
        const int iMargin = a_poLabel->margin();
        const QRect oAvailable = a_poLabel->contentsRect().adjusted(iMargin, iMargin, -iMargin, -iMargin);
        const bool bRich = a_poLabel->textFormat() == Qt::RichText
                           || (a_poLabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(oText));
        if (!bRich) {
            int iFlags = int(a_poLabel->alignment()) | Qt::TextExpandTabs;
            if (a_poLabel->wordWrap()) {
                iFlags |= Qt::TextWordWrap;
                stranded(oText, a_poLabel->font(), oAvailable.width(), oSubject);
            }
            m_oTexts.append({a_poLabel, inRoot(a_poLabel, plainText(a_poLabel, oAvailable, oText, iFlags, oSubject)),
                             oSubject});
            return;
        }
        QTextDocument oDocument;
        oDocument.setDefaultFont(a_poLabel->font());
        oDocument.setDocumentMargin(0);
        oDocument.setHtml(oText);
        if (a_poLabel->wordWrap())
            oDocument.setTextWidth(oAvailable.width());
        const QSize oNeed(int(std::ceil(a_poLabel->wordWrap() ? oDocument.size().width() : oDocument.idealWidth())),
                          int(std::ceil(oDocument.size().height())));
        if (oNeed.width() > oAvailable.width() + g_iSLACK || oNeed.height() > oAvailable.height() + g_iSLACK)
            add(QStringLiteral("clipped"), oSubject,
                QStringLiteral("text needs %1 x %2, has %3 x %4")
                    .arg(oNeed.width())
                    .arg(oNeed.height())
                    .arg(oAvailable.width())
                    .arg(oAvailable.height()));
        const QRect oBox = QStyle::alignedRect(a_poLabel->layoutDirection(), a_poLabel->alignment(),
                                               oNeed.boundedTo(oAvailable.size()), oAvailable);
        textContrast(a_poLabel, oBox, oSubject);
        m_oTexts.append({a_poLabel, inRoot(a_poLabel, oBox), oSubject});
    }

    void button(QAbstractButton* a_poButton)
    {
        const QString oText = a_poButton->text();
        if (oText.trimmed().isEmpty())
            return;
        const QString oSubject =
            subjectOf(a_poButton, m_poRoot) + QStringLiteral(" \"%1\"").arg(shortText(QString(oText).remove('&')));
        const int iFlags = Qt::TextShowMnemonic;
        QStyle* poStyle = a_poButton->style();
        if (auto* poTool = qobject_cast<QToolButton*>(a_poButton)) {
            if (poTool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            QStyleOptionToolButton oOption;
            oOption.initFrom(poTool);
            oOption.rect = poTool->rect();
            oOption.subControls = QStyle::SC_ToolButton;
            oOption.toolButtonStyle = poTool->toolButtonStyle();
            QRect oLabel = poStyle->subControlRect(QStyle::CC_ToolButton, &oOption, QStyle::SC_ToolButton, poTool);
            const int iFrame = poStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, &oOption, poTool);
            oLabel.adjust(iFrame, iFrame, -iFrame, -iFrame);
            const QSize oIcon = poTool->icon().isNull() ? QSize()
                                                        : poTool->icon().actualSize(poTool->iconSize());
            if (oIcon.isValid() && poTool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                oLabel.adjust(0, oIcon.height() + 4 - 1, 0, -1);
                plainText(poTool, oLabel, oText, iFlags | Qt::AlignCenter, oSubject);
            } else if (oIcon.isValid() && poTool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
                oLabel.adjust(oIcon.width() + 4, 0, 0, 0);
                plainText(poTool, oLabel, oText, iFlags | Qt::AlignLeft | Qt::AlignVCenter, oSubject);
            } else {
                plainText(poTool, oLabel, oText, iFlags | Qt::AlignCenter, oSubject);
            }
            return;
        }
        if (auto* poPush = qobject_cast<QPushButton*>(a_poButton)) {
            QStyleOptionButton oOption;
            oOption.initFrom(poPush);
            oOption.text = oText;
            oOption.icon = poPush->icon();
            oOption.iconSize = poPush->iconSize();
            QRect oContents = poStyle->subElementRect(QStyle::SE_PushButtonContents, &oOption, poPush);
            if (!poPush->icon().isNull()) {
                // Icon and text are centred together; the text takes what the icon leaves.
                const int iIcon = poPush->icon().actualSize(poPush->iconSize()).width() + 4;
                const int iText = QFontMetrics(poPush->font()).size(iFlags, oText).width();
                const int iLeft = oContents.left() + std::max(0, (oContents.width() - iIcon - iText) / 2) + iIcon;
                oContents.setLeft(std::min(iLeft, oContents.right()));
            }
            plainText(poPush, oContents, oText, iFlags | Qt::AlignCenter, oSubject);
            return;
        }
        QStyle::SubElement eElement = QStyle::SE_CheckBoxContents;
        QStyleOptionButton oOption;
        oOption.initFrom(a_poButton);
        oOption.text = oText;
        oOption.icon = a_poButton->icon();
        oOption.iconSize = a_poButton->iconSize();
        if (qobject_cast<QRadioButton*>(a_poButton))
            eElement = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QCheckBox*>(a_poButton))
            return;
        QRect oContents = poStyle->subElementRect(eElement, &oOption, a_poButton);
        if (!a_poButton->icon().isNull())
            oContents.setLeft(oContents.left() + a_poButton->iconSize().width() + 4);
        plainText(a_poButton, oContents, oText, iFlags | Qt::AlignLeft | Qt::AlignVCenter, oSubject);
    }

    void combo(QComboBox* a_poCombo)
    {
        const QString oText = a_poCombo->currentText();
        if (oText.trimmed().isEmpty() || a_poCombo->isEditable())
            return;
        QStyleOptionComboBox oOption;
        oOption.initFrom(a_poCombo);
        oOption.currentText = oText;
        oOption.editable = false;
        oOption.subControls = QStyle::SC_All;
        const QRect oField = a_poCombo->style()->subControlRect(QStyle::CC_ComboBox, &oOption,
                                                                QStyle::SC_ComboBoxEditField, a_poCombo);
        plainText(a_poCombo, oField, oText, Qt::AlignLeft | Qt::AlignVCenter,
                  subjectOf(a_poCombo, m_poRoot) + QStringLiteral(" \"%1\"").arg(shortText(oText)));
    }

    // A line edit scrolls a text longer than its field: a read-only one (an identity, a path) is never seen whole,
    // an entry field hides what was typed. The room is the one QLineEdit paints its line in.
    void lineEdit(QLineEdit* a_poEdit)
    {
        const QString oText = a_poEdit->displayText().isEmpty() ? a_poEdit->placeholderText() : a_poEdit->displayText();
        if (oText.trimmed().isEmpty())
            return;
        struct TFrameProbe : QLineEdit
        {
            static void init(const QLineEdit* a_poEdit, QStyleOptionFrame* a_poOption)
            {
                (a_poEdit->*(&TFrameProbe::initStyleOption))(a_poOption);
            }
        };
        QStyleOptionFrame oOption;
        TFrameProbe::init(a_poEdit, &oOption);
        constexpr int iHORIZONTAL_MARGIN = 2;  // QLineEdit's own, beside its text margins
        const QMargins oMargins = a_poEdit->textMargins();
        const QRect oRoom = a_poEdit->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &oOption, a_poEdit)
                                .adjusted(oMargins.left() + iHORIZONTAL_MARGIN, oMargins.top(),
                                          -oMargins.right() - iHORIZONTAL_MARGIN, -oMargins.bottom());
        plainText(a_poEdit, oRoom, oText, int(QStyle::visualAlignment(a_poEdit->layoutDirection(), a_poEdit->alignment())) | Qt::TextSingleLine,
                  subjectOf(a_poEdit, m_poRoot) + QStringLiteral(" \"%1\"").arg(shortText(oText)));
    }

    void digits(QLCDNumber* a_poNumber)
    {
        const QRect oBox = inRoot(a_poNumber, a_poNumber->contentsRect());
        const double dRatio = markContrast(m_oImage, oBox);
        if (dRatio + 0.005 < g_dDIGITS_RATIO)
            add(QStringLiteral("digits"),
                subjectOf(a_poNumber, m_poRoot) + QStringLiteral(" \"%1\"").arg(a_poNumber->value()),
                QStringLiteral("%1:1 below %2:1").arg(dRatio, 0, 'f', 2).arg(g_dDIGITS_RATIO));
    }

    void view(QAbstractItemView* a_poView)
    {
        QAbstractItemModel* poModel = a_poView->model();
        if (!poModel)
            return;
        const QRect oViewport = a_poView->viewport()->rect();
        const bool bSelectable = a_poView->selectionMode() != QAbstractItemView::NoSelection;
        auto* poTree = qobject_cast<QTreeView*>(a_poView);
        auto* poTable = qobject_cast<QTableView*>(a_poView);
        CDelegateProbe oProbe;
        int iTooSmall = 0;
        QString oSmallest;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& a_roParent) {
            const int iRows = std::min(poModel->rowCount(a_roParent), 400);
            const int iColumns = std::min(poModel->columnCount(a_roParent), 40);
            for (int iRow = 0; iRow < iRows; ++iRow) {
                for (int iColumn = 0; iColumn < iColumns; ++iColumn) {
                    const QModelIndex oIndex = poModel->index(iRow, iColumn, a_roParent);
                    if (poTree && iColumn == 0 && poTree->isExpanded(oIndex))
                        walk(oIndex);
                    const QRect oCell = a_poView->visualRect(oIndex);
                    if (!oCell.isValid() || !oCell.intersects(oViewport))
                        continue;
                    if (poTable && (poTable->isRowHidden(iRow) || poTable->isColumnHidden(iColumn)))
                        continue;
                    item(a_poView, oProbe, oIndex, oCell, oViewport);
                    if (bSelectable && (oIndex.flags() & Qt::ItemIsEnabled)
                        && (oCell.height() < g_iTARGET || (poTable && oCell.width() < g_iTARGET))) {
                        if (++iTooSmall == 1)
                            oSmallest = QStringLiteral("%1 x %2").arg(oCell.width()).arg(oCell.height());
                    }
                }
            }
        };
        walk(a_poView->rootIndex());
        if (iTooSmall > 0)
            add(QStringLiteral("target"), subjectOf(a_poView, m_poRoot) + QStringLiteral(" rows"),
                QStringLiteral("%1 cells below %2 px, e.g. %3").arg(iTooSmall).arg(g_iTARGET).arg(oSmallest));
    }

    void item(QAbstractItemView* a_poView, CDelegateProbe& a_roProbe, const QModelIndex& a_roIndex,
              const QRect& a_roCell, const QRect& a_roViewport)
    {
        QStyleOptionViewItem oOption;
        oOption.initFrom(a_poView);
        oOption.font = a_poView->font();
        oOption.widget = a_poView;
        oOption.rect = a_roCell;
        oOption.decorationSize = a_poView->iconSize().isValid()
                                     ? a_poView->iconSize()
                                     : QSize(a_poView->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                             a_poView->style()->pixelMetric(QStyle::PM_SmallIconSize));
        oOption.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        a_roProbe.initStyleOption(&oOption, a_roIndex);
        if (wraps(a_poView))
            oOption.features |= QStyleOptionViewItem::WrapText;
        const QString oText = oOption.text;
        if (oText.trimmed().isEmpty())
            return;
        const QString oSubject = subjectOf(a_poView, m_poRoot)
                                 + QStringLiteral(" [%1,%2] \"%3\"")
                                       .arg(a_roIndex.row())
                                       .arg(a_roIndex.column())
                                       .arg(shortText(oText));
        QStyle* poStyle = a_poView->style();
        const QRect oTextRect = poStyle->subElementRect(QStyle::SE_ItemViewItemText, &oOption, a_poView);
        const int iMargin = poStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, a_poView) + 1;
        // The room: what the cell gives, cut at the viewport's sides (a row scrolled half out at the top or bottom
        // is whole once scrolled; a cell cut at the side never is).
        QRect oRoom = oTextRect.adjusted(iMargin, 0, -iMargin, 0);
        oRoom.setLeft(std::max(oRoom.left(), a_roViewport.left()));
        oRoom.setRight(std::min(oRoom.right(), a_roViewport.right()));
        QTextOption oTextOption;
        oTextOption.setWrapMode(wraps(a_poView) ? QTextOption::WordWrap : QTextOption::NoWrap);
        QString oLaidOut = oText;
        oLaidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout oLayout(oLaidOut, oOption.font);
        oLayout.setTextOption(oTextOption);
        const QFontMetrics oMetrics(oOption.font);
        double dWidth = 0;
        double dHeight = 0;
        oLayout.beginLayout();
        for (QTextLine oLine = oLayout.createLine(); oLine.isValid(); oLine = oLayout.createLine()) {
            oLine.setLineWidth(wraps(a_poView) ? oTextRect.width() - 2 * iMargin : 1e6);
            dWidth = std::max(dWidth, oLine.naturalTextWidth());
            dHeight += oMetrics.height();
        }
        oLayout.endLayout();
        // A delegate that wraps a part of the row by itself (a message beneath its column) tells which text it
        // wraps and at which width; else the view wraps the whole text in the cell.
        QVariantMap oOwnWrap;
        QAbstractItemDelegate* poDelegate = a_poView->itemDelegate(a_roIndex);
        if (poDelegate != nullptr && poDelegate->metaObject()->indexOfMethod("wrappedText(QModelIndex)") >= 0
            && QMetaObject::invokeMethod(poDelegate, "wrappedText", Qt::DirectConnection,
                                         Q_RETURN_ARG(QVariantMap, oOwnWrap), Q_ARG(QModelIndex, a_roIndex)))
            stranded(oOwnWrap.value(QStringLiteral("text")).toString(), oOption.font,
                     oOwnWrap.value(QStringLiteral("width")).toDouble(), oSubject);
        else if (wraps(a_poView))
            stranded(oText, oOption.font, oTextRect.width() - 2 * iMargin, oSubject);
        if (dWidth > oRoom.width() + g_iSLACK || dHeight > oRoom.height() + g_iSLACK)
            add(QStringLiteral("clipped"), oSubject,
                QStringLiteral("text needs %1 x %2, has %3 x %4")
                    .arg(int(std::ceil(dWidth)))
                    .arg(int(std::ceil(dHeight)))
                    .arg(oRoom.width())
                    .arg(oRoom.height()));
        const int iFlags = int(oOption.displayAlignment);
        const QSize oNeed(int(std::ceil(std::min<double>(dWidth, oRoom.width()))),
                          int(std::ceil(std::min<double>(dHeight, oRoom.height()))));
        const QRect oBox = QStyle::alignedRect(a_poView->layoutDirection(), Qt::Alignment(iFlags), oNeed, oRoom);
        textContrast(a_poView->viewport(), oBox.intersected(a_roViewport), oSubject);
    }

    // ---- Touch parts: what a finger grips inside a control (scroll bars, slider handles, check and radio marks).

    // Shown on the picture, scroll bars included.
    bool partShown(const QWidget* a_poWidget) const
    {
        if (!a_poWidget->isVisible() || a_poWidget->width() <= 0 || a_poWidget->height() <= 0)
            return false;
        if (a_poWidget != m_poRoot && !m_poRoot->isAncestorOf(a_poWidget))
            return false;
        return !a_poWidget->visibleRegion().isEmpty() && inRoot(a_poWidget, a_poWidget->rect()).isValid();
    }

    void touchParts(QWidget* a_poWidget)
    {
        if (!partShown(a_poWidget))
            return;
        if (auto* poBar = qobject_cast<QScrollBar*>(a_poWidget))
            scrollBar(poBar);
        else if (auto* poSlider = qobject_cast<QSlider*>(a_poWidget))
            sliderHandle(poSlider);
        else if (qobject_cast<QCheckBox*>(a_poWidget) || qobject_cast<QRadioButton*>(a_poWidget))
            mark(static_cast<QAbstractButton*>(a_poWidget));
    }

    void smallPart(QWidget* a_poWidget, const QString& a_oPart, const QRect& a_roRect, bool a_bAlong,
                   Qt::Orientation a_eAlong)
    {
        // a_bAlong: only the extent along a_eAlong counts (a scroll bar's handle across the bar is the bar).
        const bool bSmall = a_bAlong ? (a_eAlong == Qt::Horizontal ? a_roRect.width() : a_roRect.height()) < g_iTARGET
                                     : (a_roRect.width() < g_iTARGET || a_roRect.height() < g_iTARGET);
        if (bSmall)
            add(QStringLiteral("target"), subjectOf(a_poWidget, m_poRoot) + QLatin1Char(' ') + a_oPart,
                QStringLiteral("%1 x %2 below %3 px").arg(a_roRect.width()).arg(a_roRect.height()).arg(g_iTARGET));
    }

    // What the slider's or scroll bar's own paint event hands its style.
    static QStyleOptionSlider sliderOption(const QAbstractSlider* a_poSlider)
    {
        QStyleOptionSlider oOption;
        oOption.initFrom(a_poSlider);
        oOption.subControls = QStyle::SC_All;
        oOption.orientation = a_poSlider->orientation();
        oOption.minimum = a_poSlider->minimum();
        oOption.maximum = a_poSlider->maximum();
        oOption.sliderPosition = a_poSlider->sliderPosition();
        oOption.sliderValue = a_poSlider->value();
        oOption.singleStep = a_poSlider->singleStep();
        oOption.pageStep = a_poSlider->pageStep();
        oOption.upsideDown = a_poSlider->invertedAppearance();
        if (a_poSlider->orientation() == Qt::Horizontal)
            oOption.state |= QStyle::State_Horizontal;
        return oOption;
    }

    void scrollBar(QScrollBar* a_poBar)
    {
        if (a_poBar->minimum() == a_poBar->maximum())
            return;
        const Qt::Orientation eAlong = a_poBar->orientation();
        const int iThickness = eAlong == Qt::Vertical ? a_poBar->width() : a_poBar->height();
        if (iThickness < g_iTARGET)
            add(QStringLiteral("target"), subjectOf(a_poBar, m_poRoot) + QStringLiteral(" bar"),
                QStringLiteral("%1 px thick, below %2 px").arg(iThickness).arg(g_iTARGET));
        const QStyleOptionSlider oOption = sliderOption(a_poBar);
        QStyle* poStyle = a_poBar->style();
        const std::pair<QStyle::SubControl, const char*> aoParts[] = {
            {QStyle::SC_ScrollBarSubLine, "arrow back"},
            {QStyle::SC_ScrollBarAddLine, "arrow forward"},
            {QStyle::SC_ScrollBarSlider, "handle"}};
        for (const auto& roPart : aoParts) {
            const QRect oRect = poStyle->subControlRect(QStyle::CC_ScrollBar, &oOption, roPart.first, a_poBar);
            // A style may draw no arrows at all; the bar is then scrolled by its handle and page areas.
            if (oRect.isEmpty())
                continue;
            smallPart(a_poBar, QLatin1String(roPart.second), oRect, roPart.first == QStyle::SC_ScrollBarSlider, eAlong);
        }
    }

    void sliderHandle(QSlider* a_poSlider)
    {
        const QStyleOptionSlider oOption = sliderOption(a_poSlider);
        const QRect oHandle = a_poSlider->style()->subControlRect(QStyle::CC_Slider, &oOption,
                                                                   QStyle::SC_SliderHandle, a_poSlider);
        smallPart(a_poSlider, QStringLiteral("handle"), oHandle.intersected(a_poSlider->rect()), false,
                  Qt::Horizontal);
    }

    // A check box or radio button reacts where the button says it is hit (its mark and text, or more), and shows
    // its mark in either state.
    void mark(QAbstractButton* a_poButton)
    {
        const QString oText = a_poButton->text();
        const QString oSubject = subjectOf(a_poButton, m_poRoot)
                                 + (oText.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(shortText(oText)));
        QRect oHit;
        const QRect oArea = a_poButton->rect();
        for (int iY = oArea.top(); iY <= oArea.bottom(); iY += 2)
            for (int iX = oArea.left(); iX <= oArea.right(); iX += 2)
                if (hits(a_poButton, QPoint(iX, iY)))
                    oHit |= QRect(iX, iY, 2, 2);
        oHit = oHit.intersected(oArea);
        if (oHit.width() < g_iTARGET || oHit.height() < g_iTARGET)
            add(QStringLiteral("target"), oSubject + QStringLiteral(" reacts"),
                QStringLiteral("on %1 x %2 below %3 x %3").arg(oHit.width()).arg(oHit.height()).arg(g_iTARGET));
        QStyleOptionButton oOption;
        oOption.initFrom(a_poButton);
        oOption.text = oText;
        oOption.icon = a_poButton->icon();
        oOption.iconSize = a_poButton->iconSize();
        const bool bRadio = qobject_cast<QRadioButton*>(a_poButton) != nullptr;
        const QRect oMark = a_poButton->style()->subElementRect(
            bRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &oOption, a_poButton);
        const QRect oBox = inRoot(a_poButton, oMark.intersected(a_poButton->visibleRegion().boundingRect()));
        if (oBox.width() < 3 || oBox.height() < 3)
            return;
        // Marks are graphics: 3:1 against their own ground (2:1 while disabled, as for disabled text).
        const double dNeeded = a_poButton->isEnabled() ? g_dMARK_RATIO : g_dDISABLED_RATIO;
        const double dRatio = markContrast(m_oImage, oBox);
        if (dRatio + 0.005 < dNeeded)
            add(QStringLiteral("mark"),
                oSubject + (a_poButton->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked")),
                QStringLiteral("%1:1 below %2:1").arg(dRatio, 0, 'f', 2).arg(dNeeded));
    }

    static bool hits(const QAbstractButton* a_poButton, const QPoint& a_roPoint)
    {
        struct THitProbe : QAbstractButton
        {
            static bool hits(const QAbstractButton* a_poButton, const QPoint& a_roPoint)
            {
                return (a_poButton->*(&THitProbe::hitButton))(a_roPoint);
            }
        };
        return THitProbe::hits(a_poButton, a_roPoint);
    }

    void target(QWidget* a_poWidget)
    {
        const bool bControl = qobject_cast<QAbstractButton*>(a_poWidget) || qobject_cast<QComboBox*>(a_poWidget)
                              || qobject_cast<QAbstractSpinBox*>(a_poWidget)
                              || QByteArray(a_poWidget->metaObject()->className()).contains("Clickable");
        if (!bControl)
            return;
        // Buttons an item view or a spin box draws for itself belong to that widget.
        if (a_poWidget->parentWidget() && qobject_cast<QAbstractSpinBox*>(a_poWidget->parentWidget()))
            return;
        if (a_poWidget->width() < g_iTARGET || a_poWidget->height() < g_iTARGET) {
            QString oText;
            if (auto* poButton = qobject_cast<QAbstractButton*>(a_poWidget))
                oText = poButton->text();
            add(QStringLiteral("target"),
                subjectOf(a_poWidget, m_poRoot)
                    + (oText.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(shortText(oText.remove('&')))),
                QStringLiteral("%1 x %2 below %3 x %3").arg(a_poWidget->width()).arg(a_poWidget->height()).arg(g_iTARGET));
        }
    }

    // ---- Spacing: a label's text and the thing beside it in its row (another text, a field, a button) read as one
    // when nothing but a word space parts them: columns of headers run together, a name runs into its value.

    struct TBox
    {
        const QWidget* m_poWidget;
        QRect m_oRect;  // in the root
        QString m_oSubject;
    };

    static bool hasShownChild(const QWidget* a_poWidget)
    {
        for (const QObject* poChild : a_poWidget->children())
            if (poChild->isWidgetType() && static_cast<const QWidget*>(poChild)->isVisible())
                return true;
        return false;
    }

    // The ground of each pixel row of a_roBox: its commonest colour other than the text's own a_uText (a group box's
    // gradient changes by row, and in a tight box the letters may cover more of a row than their ground).
    QVector<QRgb> rowGrounds(const QRect& a_roBox, QRgb a_uText) const
    {
        QVector<QRgb> oGrounds;
        for (int iY = a_roBox.top(); iY <= a_roBox.bottom(); ++iY) {
            QHash<QRgb, int> oCounts;
            QRgb uGround = m_oImage.pixel(a_roBox.left(), iY);
            int iMost = 0;
            for (int iX = a_roBox.left(); iX <= a_roBox.right(); ++iX) {
                const QRgb uPixel = m_oImage.pixel(iX, iY);
                if (!ink(uPixel, a_uText))
                    continue;
                if (++oCounts[uPixel] > iMost) {
                    iMost = oCounts.value(uPixel);
                    uGround = uPixel;
                }
            }
            oGrounds.append(uGround);
        }
        return oGrounds;
    }

    static bool ink(QRgb a_uPixel, QRgb a_uGround)
    {
        // Beyond what a gradient or the faint edge of a glyph varies by.
        constexpr int iINK = 40;
        return std::abs(qRed(a_uPixel) - qRed(a_uGround)) > iINK
               || std::abs(qGreen(a_uPixel) - qGreen(a_uGround)) > iINK
               || std::abs(qBlue(a_uPixel) - qBlue(a_uGround)) > iINK;
    }

    // The gap as drawn between the text of a_poText in a_roOwn and what a_roOthers shows right of it: from the
    // text's last letter to the first ink of the other on the text's ground (a lamp's light, a field's frame, the
    // next text), in the rows of the text's letters; a_iGap when nothing is drawn that close.
    int drawnApart(const QWidget* a_poText, const QRect& a_roOwn, const QRect& a_roOthers, int a_iGap) const
    {
        const QVector<QRgb> oGrounds =
            rowGrounds(a_roOwn, a_poText->palette().color(a_poText->foregroundRole()).rgb());
        // Where the widgets overlap, what is drawn there is the other's.
        const int iEnd = std::min(a_roOwn.right(), a_roOthers.left() - 1);
        const int iColumns = iEnd - a_roOwn.left() + 1;
        const int iRows = oGrounds.size();
        if (iColumns <= 0)
            return a_iGap;
        std::vector<bool> oInk(static_cast<size_t>(iColumns) * static_cast<size_t>(iRows));
        std::vector<int> oPerColumn(static_cast<size_t>(iColumns));
        std::vector<int> oPerRow(static_cast<size_t>(iRows));
        for (int iRow = 0; iRow < iRows; ++iRow)
            for (int iColumn = 0; iColumn < iColumns; ++iColumn)
                if (ink(m_oImage.pixel(a_roOwn.left() + iColumn, a_roOwn.top() + iRow), oGrounds.at(iRow))) {
                    oInk[size_t(iRow) * size_t(iColumns) + size_t(iColumn)] = true;
                    ++oPerColumn[size_t(iColumn)];
                    ++oPerRow[size_t(iRow)];
                }
        // A frame's line through the whole box is no letter.
        int iLast = a_roOwn.left() - 1;
        int iTop = a_roOwn.bottom() + 1;
        int iBottom = a_roOwn.top() - 1;
        for (int iRow = 0; iRow < iRows; ++iRow) {
            if (oPerRow[size_t(iRow)] * 10 >= iColumns * 9)
                continue;
            for (int iColumn = 0; iColumn < iColumns; ++iColumn) {
                if (!oInk[size_t(iRow) * size_t(iColumns) + size_t(iColumn)]
                    || oPerColumn[size_t(iColumn)] * 10 >= iRows * 9)
                    continue;
                iLast = std::max(iLast, a_roOwn.left() + iColumn);
                iTop = std::min(iTop, a_roOwn.top() + iRow);
                iBottom = std::max(iBottom, a_roOwn.top() + iRow);
            }
        }
        const int iFrom = std::max(iTop, a_roOthers.top());
        const int iUntil = std::min(iBottom, a_roOthers.bottom());
        const int iTo = std::min(iLast + a_iGap, a_roOthers.right());
        for (int iX = a_roOthers.left(); iLast >= a_roOwn.left() && iX <= iTo; ++iX)
            for (int iY = iFrom; iY <= iUntil; ++iY)
                if (ink(m_oImage.pixel(iX, iY), oGrounds.at(iY - a_roOwn.top())))
                    return iX - iLast - 1;
        return a_iGap;
    }

    void spacing()
    {
        QList<TBox> oNeighbours = m_oTexts;
        oNeighbours += m_oBlocks;
        // Anything else drawn beside a text (a lamp, a sign) counts where its drawing begins.
        oNeighbours += m_oDrawn;
        // Texts in a row need clearly more than a word space between them; a control's frame parts a text from
        // it by itself, but not when the text ends on it.
        const int iTexts = m_oTexts.size();
        for (const TBox& roText : qAsConst(m_oTexts)) {
            const int iSpace = QFontMetrics(roText.m_poWidget->font()).horizontalAdvance(QLatin1Char(' '));
            for (int iOther = 0; iOther < oNeighbours.size(); ++iOther) {
                const TBox& roOther = oNeighbours.at(iOther);
                const int iGap = iOther < iTexts ? 2 * iSpace : iSpace;
                if (roOther.m_poWidget == roText.m_poWidget || roOther.m_poWidget->isAncestorOf(roText.m_poWidget)
                    || roText.m_poWidget->isAncestorOf(roOther.m_poWidget))
                    continue;
                // Beside it in one row: at least half of the lower one's height side by side.
                const int iShared = std::min(roText.m_oRect.bottom(), roOther.m_oRect.bottom())
                                    - std::max(roText.m_oRect.top(), roOther.m_oRect.top()) + 1;
                if (iShared * 2 < std::min(roText.m_oRect.height(), roOther.m_oRect.height()))
                    continue;
                // The one to its right (each pair of texts is judged once, from its left one); a sign drawn over
                // the whole of a box, the text included, is not beside it.
                if (roOther.m_oRect.center().x() <= roText.m_oRect.center().x()
                    || roOther.m_oRect.left() <= roText.m_oRect.left())
                    continue;
                int iApart = roOther.m_oRect.left() - roText.m_oRect.right() - 1;
                // The text's letters lie about its box as measured, a word space either way at most; what the
                // widget shows further right (a frame its box draws round it) is not the text.
                QRect oOwn = inRoot(roText.m_poWidget, roText.m_poWidget->rect());
                oOwn.setRight(std::min(oOwn.right(), roText.m_oRect.right() + iSpace));
                const QRect oOthers = inRoot(roOther.m_poWidget, roOther.m_poWidget->rect());
                // Both are drawn within their widgets, so widgets far enough apart need no look at the picture.
                if (oOthers.left() - oOwn.right() - 1 < iGap)
                    iApart = std::min(iApart, drawnApart(roText.m_poWidget, oOwn, oOthers, iGap));
                if (iApart < iGap)
                    add(QStringLiteral("spacing"), roText.m_oSubject,
                        QStringLiteral("%1 px from %2, below %3 px").arg(iApart).arg(roOther.m_oSubject).arg(iGap));
            }
        }
    }

    QWidget* m_poRoot;
    QImage m_oImage;
    QList<TFinding> m_oFindings;
    QList<TBox> m_oTexts;
    QList<TBox> m_oBlocks;
    QList<TBox> m_oDrawn;
};

QStringList lines(const QList<TFinding>& a_roFindings, const QString& a_oPicture, bool a_bAll)
{
    QStringList oLines;
    for (const TFinding& roFinding : a_roFindings) {
        if (!a_bAll && allowed(roFinding, a_oPicture))
            continue;
        const QString oLine = QStringLiteral("%1 %2 %3: %4")
                                  .arg(roFinding.m_oKind, a_oPicture, roFinding.m_oSubject, roFinding.m_oDetail);
        if (!oLines.contains(oLine))
            oLines.append(oLine);
    }
    return oLines;
}

} // namespace

QStringList findings(QWidget* a_poRoot, const QString& a_oPicture)
{
    return lines(CChecker(a_poRoot).run(), a_oPicture, false);
}

QStringList allFindings(QWidget* a_poRoot, const QString& a_oPicture)
{
    return lines(CChecker(a_poRoot).run(), a_oPicture, true);
}

namespace {
QtMessageHandler g_pfnPrevious = nullptr;
QStringList g_oSheetWarnings;

void collectSheetWarnings(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oMessage)
{
    if (a_eType == QtWarningMsg
        && (a_oMessage.startsWith(QLatin1String("Could not parse")) || a_oMessage.startsWith(QLatin1String("QCssParser"))))
        g_oSheetWarnings.append(a_oMessage);
    if (g_pfnPrevious)
        g_pfnPrevious(a_eType, a_roContext, a_oMessage);
}
} // namespace

CSheetWarnings::CSheetWarnings()
{
    g_oSheetWarnings.clear();
    g_pfnPrevious = qInstallMessageHandler(collectSheetWarnings);
}

CSheetWarnings::~CSheetWarnings()
{
    // Someone else (the test framework closing its log) may have replaced the handler meanwhile: keep theirs.
    const QtMessageHandler pfnCurrent = qInstallMessageHandler(g_pfnPrevious);
    if (pfnCurrent != collectSheetWarnings)
        qInstallMessageHandler(pfnCurrent);
    g_pfnPrevious = nullptr;
}

QStringList CSheetWarnings::messages() const
{
    return g_oSheetWarnings;
}

double contrastRatio(const QColor& a_oFirst, const QColor& a_oSecond)
{
    const double dA = luminance(a_oFirst.rgb());
    const double dB = luminance(a_oSecond.rgb());
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

} // namespace NGallery

#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QLabel;

namespace NCommon {

class CFingerListWidget;

// Log lines under a column header, in a fixed-width font, newest on top: the columns before the message stay on a
// row's first line, the message wraps beneath its own header column instead of being cut at the right edge, and
// every row gets some air so the lines can be told apart at arm's length. The event log and the logbooks show
// their lines this way.
class CColumnList : public QGroupBox
{
    Q_OBJECT

public:
    // How many characters of a line stand before its message (0: the line has no columns and wraps whole).
    using TPrefix = std::function<int(const QString& a_oLine)>;

    // a_oHeader lays the captions out in blanks as the rows' columns run; a_oCaptions, when given, are shown in
    // their stead, one for each of its words in order, each at the column of the word it stands for.
    CColumnList(const QString& a_oHeader, const TPrefix& a_oPrefix, QWidget* a_poParent,
                const QStringList& a_oCaptions = {});

    QLabel* header() const { return m_poHeader; }
    CFingerListWidget* list() const { return m_poList; }
    // Where "Message" starts in the header's layout: the message of every row lines up beneath it.
    int messageColumn() const { return m_iMessageColumn; }

    // The captions of a_oCaptions at the columns of the words of a_oHeader; a caption longer than its column moves
    // the next one on by a blank.
    static QString placedCaptions(const QString& a_oHeader, const QStringList& a_oCaptions);

private:
    int m_iMessageColumn;
    QLabel* m_poHeader;
    CFingerListWidget* m_poList;
};

} // namespace NCommon

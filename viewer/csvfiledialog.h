#pragma once

#include <QFileDialog>

class QLabel;

// Qt's own save dialog with a choice of the two CSV layouts below its fields.
class CCsvFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    CCsvFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                   int layout);

    // The chosen file name, or a null string on cancel; *timestampList is the preselected and chosen layout.
    static QString getSaveFileName(bool* timestampList, const QString& directory, QWidget* parent);

    int csvLayout() const { return m_iLayout; }

public slots:
    void onTimeDataPairs();
    void onTimestampList();

private:
    int m_iLayout;
    QLabel* m_poPairsPicture;
    QLabel* m_poListPicture;
};

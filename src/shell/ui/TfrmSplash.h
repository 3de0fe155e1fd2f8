#pragma once
// The start-up window: the product's mark and a progress bar with the step in course.
#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    // Shows the step and advances the bar (0..100), painting at once.
    void passo(const QString &texto, int percentual);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *m_passo;
    QProgressBar *m_barra;
};

#include "kit/CampoMascara.h"

#include <QEvent>
#include <QLineEdit>

namespace Untfuncoes {

namespace {

class DoInicio : public QObject
{
public:
    explicit DoInicio(QLineEdit *campo) : QObject(campo), m_campo(campo) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The press has placed the cursor; the release puts it back on the first blank when it
        // fell past it (a drag that selects is left alone).
        if (o == m_campo && e->type() == QEvent::MouseButtonRelease && !m_campo->hasSelectedText()) {
            const int branco = primeiroBranco();
            if (branco >= 0 && m_campo->cursorPosition() > branco)
                m_campo->setCursorPosition(branco);
        }
        return false;
    }

private:
    // The first position of the mask still blank; -1 when every position is typed.
    int primeiroBranco() const
    {
        const QString mascara = m_campo->inputMask();
        const int ponto = int(mascara.indexOf(QLatin1Char(';')));
        const QChar branco = ponto >= 0 && ponto + 1 < mascara.size() ? mascara.at(ponto + 1) : QLatin1Char(' ');
        return int(m_campo->displayText().indexOf(branco));
    }

    QLineEdit *m_campo;
};

} // namespace

void DigitarDoInicio(QLineEdit *Campo)
{
    if (Campo)
        Campo->installEventFilter(new DoInicio(Campo));
}

} // namespace Untfuncoes

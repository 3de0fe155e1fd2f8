#pragma once
// Pictures of the self-service kiosk's look, kept in the folder "AutoAtendimento" of the picture
// folder: the auxiliary pictures by number in "AutoAtendimento/Botoes" (21 the logo) and the frame
// that shows a picture fitted to its size.
#include "core/Currency.h"

#include <QPixmap>
#include <QPushButton>

class QLabel;

namespace Untfuncoes {

// The kiosk's auxiliary picture `numero` ("21.png", "21.jpg" or "21.bmp" of
// "AutoAtendimento/Botoes" in the picture folder); null when there is none or it cannot be read.
QPixmap ImagemAuxiliarAA(int numero);

// A picture file of the picture folder named as the store keeps it (Windows separators allowed);
// null when the name is blank, leaves the folder, or the file cannot be read.
QPixmap ImagemPastaImagens(const QString &nome);

// The kiosk's total on its two labels: the currency and the whole part ("R$ 1.234") on the first,
// the cents (",50") on the second. Each label is made at least as wide as its text in its own
// font, so no digit is ever cut.
void LegendaValorTotalAA(QLabel *Total, QLabel *Centavos, Currency Valor);

} // namespace Untfuncoes

// A touchable frame that shows its picture whole, centred and fitted to its size, or its text when
// it has no picture: wrapped and made smaller until it shows whole. It takes the room its layout
// gives it and asks for none of its own, so neither a picture nor a long text widens its window.
class QuadroImagem : public QPushButton
{
    Q_OBJECT
public:
    explicit QuadroImagem(QWidget *parent = nullptr);
    void definirImagem(const QPixmap &px);
    const QPixmap &imagem() const { return m_px; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_px;
};

#pragma once
// The pieces every keyboard sale screen is built from: the title bar with the screen's caption,
// the entry panel, its captions and value boxes, and the receipt column (its heading, the text
// image of the sale and the totals panel under it).
class QDialog;
class QLabel;
class QPlainTextEdit;
class QString;
class QVBoxLayout;
class QWidget;

namespace PecasTecladoVenda {

// A field's caption.
QLabel *legenda(QWidget *pai, const QString &texto);
// A framed value box, in bold at that point size.
QLabel *valor(QWidget *pai, const char *nome, int tamanho);
// The title bar (pnlTitulo) of the screen, with a close button, the screen's caption in the place
// of the sale type.
QWidget *barraTitulo(QDialog *tela);
// The entry panel (pnlBgLancto); `ent` receives its layout.
QWidget *painelLancto(QWidget *pai, QVBoxLayout *&ent);
// The receipt column (440 pixels wide): the heading "CUPOM DE VENDA" named `nomeCabecalho`, the
// read-only receipt text (memCupom) and the dark totals panel (pnlBgTotal), left empty for the
// screen's totals.
QWidget *painelCupom(QWidget *pai, const char *nomeCabecalho, QPlainTextEdit *&memCupom, QWidget *&pnlBgTotal);

} // namespace PecasTecladoVenda

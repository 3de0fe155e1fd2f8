#pragma once
// The frame every full-screen kiosk dialog shares: the title bar with the order's total, a grid of
// tiles paged 8 at a time (1 to 4 tiles on one row, more on two rows of four) with its page keys,
// and a row of kiosk buttons below, in the kiosk's colours and language.
#include "core/Currency.h"

#include <QDialog>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace PecasQuiosque {
QString valorTela(Currency v);                              // "R$ 12,50"
// The order's total in a title bar: its caption (lblLegendaTotal), the currency and whole part
// (lbVlrTotal) and the cents (lblCentavos, smaller, raised to the top of the whole part), added to
// the row; each label as wide as its text, so the total is never cut.
struct TotalQuiosque
{
    QLabel *legenda = nullptr, *inteiro = nullptr, *centavos = nullptr;
    void mostrar(const QString &legendaTotal, Currency valor) const;
    QString texto() const; // as read: "TOTAL R$ 31,00"
};
TotalQuiosque novoTotal(QWidget *pai, QHBoxLayout *linha);
QColor corKiosk(const char *chave, const QColor &padrao);   // a kiosk colour setting
QString estiloBotao(const QColor &fundo, int tamanho);
// The kiosk's caption font (CFG_AUTOATFONTE): empty when the design fonts stay ("Padrão Mendro",
// or no font set).
QString fonteLegendas();
// The style-sheet declaration of that font ("font-family: '...';"), empty for the design fonts;
// it goes last in a style so that it overrides the style's own family.
QString estiloFonte();
// The kiosk's own fonts one call installed: their families, and what takes them out again.
struct FontesInstaladas
{
    QStringList familias;
    QList<int> ids;
    QStringList arquivos;
};
// Makes the kiosk's own fonts, every .otf file of AutoAtendimento/Fontes in the picture folder,
// available to this process (once per file while installed); a file that does not load is
// skipped. What this call installed.
FontesInstaladas instalarFontes();
// Takes out the fonts a call installed (a font that cannot be removed is left as it is).
void removerFontes(const FontesInstaladas &f);
// A picture tile with its text below; the group's colours, the kiosk's grid font colour.
QPushButton *novoTile(QWidget *pai, const QString &nome, const QString &texto, const QString &imagem, const QString &de = {},
                      const QString &ate = {});
void limparGrade(QGridLayout *g);
// The information mark a tile shows in information mode ("imgInformacao"): the picture
// imagem/AutoAtendimento/Informacao.PNG of the program's folder, or a drawn "i" when there is none.
// A tile without a layout gets one with the mark at its top right; otherwise the caller places it.
QLabel *marcaInformacao(QWidget *tile);
} // namespace PecasQuiosque

class TelaQuiosque : public QDialog
{
    Q_OBJECT
public:
    TelaQuiosque(const QString &nome, const QString &legenda, int idioma, QWidget *parent = nullptr);

    int idioma() const { return m_idioma; }
    // Shows the screen full-screen and modal with the kiosk's input lock off while it is up (as it
    // was again afterwards); the dialog's result.
    int exibir();
    void definirTitulo(const QString &titulo);
    void definirTotal(Currency total);
    QString titulo() const;
    QString total() const;

    // Pages of the grid.
    int pagina() const { return m_pagina; }
    int paginas() const;
    void paginar(int sentido);

protected:
    // The grid shows `quantos` tiles; `criar(i, pai)` builds the i-th one when its page shows.
    void definirTiles(int quantos, std::function<QWidget *(int, QWidget *)> criar);
    void redesenhar();
    // A kiosk button of the bottom row with the text of translation `texto`.
    QPushButton *botao(const char *nome, int texto, const std::function<void()> &acao);
    QHBoxLayout *rodape() const { return m_rodape; }
    QLabel *subtitulo() const { return m_subtitulo; }
    // Esc and the window's close: as the screen's own cancel button.
    virtual void cancelarPorTecla() = 0;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    // The dialog ends with `r` (QDialog::done, without passing through cancelarPorTecla).
    void encerrar(int r);

private:
    int m_idioma;
    int m_pagina = 0;
    int m_quantos = 0;
    bool m_encerrando = false;
    std::function<QWidget *(int, QWidget *)> m_criar;
    PecasQuiosque::TotalQuiosque m_total;
    QLabel *m_lblTitle = nullptr, *m_subtitulo = nullptr, *m_lblPagina = nullptr;
    QGridLayout *m_grade = nullptr;
    QPushButton *m_acima = nullptr, *m_abaixo = nullptr;
    QHBoxLayout *m_rodape = nullptr;
};

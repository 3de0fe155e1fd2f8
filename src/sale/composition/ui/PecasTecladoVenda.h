#pragma once
// The pieces every keyboard sale screen is built from: the title bar with the screen's caption,
// the entry panel, its captions and value boxes, and the receipt column (its heading, the text
// image of the sale and the totals panel under it).
#include "core/Currency.h"

#include <QString>
#include <functional>

class QDialog;
class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace PecasTecladoVenda {

// A field's caption.
QLabel *legenda(QWidget *pai, const QString &texto);
// A framed value box, in bold at that point size; a value longer than its column wraps.
QLabel *valor(QWidget *pai, const char *nome, int tamanho);
// The title bar (pnlTitulo) of the screen, with a close button, the screen's caption in the place
// of the sale type.
QWidget *barraTitulo(QDialog *tela);
// The screen's frame: its object name, caption and background, a column layout (into `layout`)
// and the title bar at its top, which is returned.
QWidget *iniciarTela(QDialog *tela, const QString &nome, const QString &titulo, QVBoxLayout *&layout);
// The entry panel (pnlBgLancto); `ent` receives its layout.
QWidget *painelLancto(QWidget *pai, QVBoxLayout *&ent);
// The receipt column (440 pixels wide): the heading "CUPOM DE VENDA" named `nomeCabecalho`, the
// read-only receipt text (memCupom) and the dark totals panel (pnlBgTotal), left empty for the
// screen's totals.
QWidget *painelCupom(QWidget *pai, const char *nomeCabecalho, QPlainTextEdit *&memCupom, QWidget *&pnlBgTotal);

// An entry field in bold at that point size, taking at most `tamanho` characters of the pattern.
QLineEdit *campo(QWidget *pai, const char *nome, int tamanho, const QString &padrao, int fonte);

// The item's lines under the product code: its description, the quantity field, the unit price and
// the unit; added to `ent`, followed by the stretch above the buttons.
struct CamposItem
{
    QLabel *lbDescricao = nullptr;
    QLineEdit *edQtde = nullptr;
    QLabel *lbVlrUnitario = nullptr;
    QLabel *lbUnidade = nullptr;
};
CamposItem camposItem(QWidget *pai, QVBoxLayout *ent);
// The product found, on the item lines: its description (with "/" and the price level's when it has
// one), unit and unit price, and the quantity proposed: 0 for a product weighed on the scale,
// unless a scale label brought its weight (`etiqueta`).
struct ProdutoMostrado
{
    QString descricao, nivel, unidade;
    Currency valor;
    bool balanca = false;
    Currency qtde;
    bool etiqueta = false;
};
void mostrarProduto(const CamposItem &c, const ProdutoMostrado &p);
// Once the product shows, with the quantity field focused: a scale label launches at once with its
// weight; a weight read from the scale (`peso` above 0) goes into the quantity field and launches;
// otherwise the quantity is typed. `lancar`: the screen's item launch.
void seguirProduto(const CamposItem &c, QWidget *tela, bool etiqueta, Currency peso, const std::function<void()> &lancar);

// The function keys' buttons, three a row (or `colunas`), never taking the focus.
class GradeBotoes
{
public:
    explicit GradeBotoes(QWidget *pai, int colunas = 3);
    QWidget *painel() const { return m_painel; }
    QPushButton *botao(const QString &texto, const char *nome);

private:
    QWidget *m_painel;
    QGridLayout *m_grade;
    int m_colunas;
    int m_n = 0;
};
// Keys on a keyboard sale screen, one at a time: a key that arrives while another one is being
// handled (from a dialog the first one opened) is dropped.
class TeclaUnica
{
public:
    bool ocupada() const { return m_ocupada; }
    // Runs `tratar` (true: the key was handled) unless a key is being handled: then true (dropped).
    bool tratar(const std::function<bool()> &tratar);

private:
    bool m_ocupada = false;
};
// A field reached by Tab, Back-tab or the mouse runs its enter step; the screen's own moves run it
// themselves, and a focus given back by a closed dialog runs nothing.
bool entradaPeloOperador(const QEvent *e);

// The green "Finalizar Venda" button.
void destacarFinalizar(QPushButton *b);

// The totals panel's grid (light captions, green amounts) and one of its lines.
QGridLayout *gradeTotais(QWidget *pnlBgTotal);
QLabel *linhaTotal(QGridLayout *totais, const QString &texto, const char *nome, int linha, QLabel **legenda = nullptr);

// The entry panel and the receipt side by side (the receipt on the left when the operator's layout
// says so), then the footer with the fiscal-menu button, under the title bar in `layout`.
void montarCorpo(QDialog *tela, QVBoxLayout *layout, QWidget *pnlBgLancto, QWidget *pnlCupom);

} // namespace PecasTecladoVenda

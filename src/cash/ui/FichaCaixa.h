#pragma once
// The card that the reduction and closing screens (keyboard and touch) show for one opening:
// terminal, date, hour, opening, supervisor, operator, initial fund and gross sales.
#include "core/Currency.h"

#include <QDate>
#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PainelPDVTouch;
class QDialog;
class QEvent;
class QHBoxLayout;
class QStackedWidget;
class ShownOpening;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct FichaCaixa
{
    QFrame *pnlFicha = nullptr;
    QGridLayout *grade = nullptr;   // rows 0..; the terminal row is left to the screen
    QLabel *dedData = nullptr;
    QLabel *lblAbertura = nullptr;
    QLabel *lblHora = nullptr;
    QLabel *pnlGerente = nullptr;
    QLabel *pnlOperador = nullptr;
    QLabel *ccyFundoInicial = nullptr;
    QLabel *lblVendaBruta = nullptr;
    QLabel *ccyVendaBruta = nullptr;
    // A touch screen's card: larger fonts, amounts without the thousands separator.
    bool touch = false;

    // Builds the card inside `pai`; `touch` uses the larger fonts of the touch screens.
    void criar(QWidget *pai, bool touch, const QString &titulo, const QString &subtitulo);
    struct Valores
    {
        QDate data;
        int abertura = 0;
        QString hora, gerente, operador;
        Currency fundo, vendaBruta;
    };
    void mostrar(const Valores &v);
    // The opening the reduction or the closing shows.
    void mostrar(const ShownOpening &r);
    // The keyboard screen's row under the card: the situation panel ("btnConsStatPDV", enabled when
    // the terminal may be chosen) at the left, the main action and "Sair" at the right; then the
    // footer bar.
    struct BotoesTeclado
    {
        QPushButton *&consStatPDV, *&acao, *&fechar;
        QWidget *&rodape;
    };
    static void criarBotoesTeclado(QDialog *tela, QVBoxLayout *layout, const QString &TextoAcao, const QString &NomeAcao,
                                   bool ExibConsPDV, const BotoesTeclado &b);

    // The touch screen's pages below `layout`: the terminal keypad (`pdv`) and the data page with
    // this card under `Pergunta`, the terminal shown in `lblPDV` (its row, `linhaPDV`, takes more
    // labels), "Voltar" (named `TextoVoltar`) and "Confirmar"; then the footer bar.
    struct PaginasTouch
    {
        QStackedWidget *&paginas;
        PainelPDVTouch *&pdv;
        QWidget *&dados;
        QLabel *&lblPDV;
        QHBoxLayout *&linhaPDV;
        QPushButton *&voltar, *&confirmar;
    };
    void montarPaginasTouch(QDialog *tela, QVBoxLayout *layout, const QString &Pergunta, const QString &TextoVoltar, bool ExibConsPDV,
                            const PaginasTouch &p);

    // The keyboard screen's terminal field: entering it clears the screen; leaving it with a
    // terminal typed (CarregarAoSair: the screen shown, not leaving for "Sair", nothing loaded) or
    // Enter and Tab load it. True when the event was taken.
    [[nodiscard]] static bool eventoCampoPDV(QEvent *e, QLineEdit *cedPDV, const std::function<bool()> &CarregarAoSair,
                               const std::function<void()> &limpar, const std::function<void()> &carregar);

    // The keyboard screen around the card: the screen's style and font, the title bar `barra` and
    // the card centred below it. The screen adds its buttons to the layout returned.
    QVBoxLayout *montarTela(QDialog *tela, const QString &barra, const QString &titulo, const QString &subtitulo);
    // The terminal row (row 0 of the card): the two-digit terminal field and "Consultar [F2]".
    void criarLinhaPDV(QLineEdit *&cedPDV, QPushButton *&btnConsultar);
};

namespace FichaCaixaEstilo {
// The style of the cash screens with a card (background, labels, values).
QString folha();
void botao(QPushButton *b, bool touch);
QLabel *rotulo(QWidget *pai, const QString &texto);
// A value label of the card: its name, its least width and its alignment.
QLabel *valor(QWidget *pai, const QString &nome, int largura, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
// The screen's background painted as the other registration screens.
void pintarFundo(QWidget *w);
// A touch keypad whose keys hand their text to `aoTeclar`: rows of keys, each row a list of texts
// (each key named "btn" and its text).
QWidget *teclado(QWidget *pai, const QString &nome, const QList<QStringList> &linhas, const std::function<void(const QString &)> &aoTeclar);
// One key per character.
QStringList letras(const QString &s);
// The space bar of the text keypads.
inline const QString teclaEspaco = QStringLiteral("Espaço");
// The keys of a short text typed on the touch screens: digits, A to Z with "Ç", the back key,
// the space bar and "Enter".
QList<QStringList> linhasTexto();
}

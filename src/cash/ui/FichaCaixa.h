#pragma once
// The card that the reduction and closing screens (keyboard and touch) show for one opening:
// terminal, date, hour, opening, supervisor, operator, initial fund and gross sales.
#include "core/Currency.h"

#include <QDate>
#include <QtCore/qnamespace.h>
#include <QString>

class QDialog;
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
}

// No caption is cut and none widens its window past the display (1366x768 and 1024x768, the two
// runs of this program): the terminal's title bar with the longest texts a store's day gives it,
// the sale screens' button rows and a keypad with long keys, each in a window as wide as the
// display, every text whole (on one line, or on two where its place is narrower).
#include "NaTela.h"

#include "core/TMDIdentity.h"
#include "support/ModuloParcial.h"
#include "kit/Barras.h"
#include "kit/DialogoVenda.h"
#include "kit/DuasLinhas.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Shows the window across the display and checks it as the screen walk does.
void verificarNaLargura(QDialog &janela)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    janela.setGeometry(tela);
    janela.show();
    QApplication::processEvents();
    QApplication::processEvents(); // a caption broken in two asks its row for another height
    const QStringList f = faltasDe(&janela);
    EXPECT_TRUE(f.isEmpty()) << tela.width() << "x" << tela.height() << ": " << f.join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(janela.minimumSizeHint().width(), tela.width());
}

} // namespace

// A keyboard screen's caption in the place of the sale type, the cash of a late opening, an
// operator's thirteen characters and the day's figures of a busy terminal, with the close button.
TEST(LegendasNaTela, TheTitleBarShowsItsLongestTextsWhole)
{
    ModuloParcial modulo;
    TMDIdentity &md = modulo.identidade();
    md.iPDV_CODIGO = 12;
    md.dCAI_DATA = QDate(2026, 12, 31);
    md.iCAI_ABERTURA = 12;
    md.sUSU_NOME = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    {
        QDialog janela(nullptr, Qt::FramelessWindowHint);
        janela.setWindowTitle(QStringLiteral("Movimentação de Delivery"));
        auto *v = new QVBoxLayout(&janela);
        v->setContentsMargins(0, 0, 0, 0);
        auto *barra = new QWidget(&janela);
        Untfuncoes::CriarBarraTitulo(barra, 0, true, false, false);
        barra->findChild<QLabel *>(QStringLiteral("lblTipoVenda"))->setText(janela.windowTitle());
        // the day's figures stand before the operator, as the sale screens put them
        auto *h = static_cast<QHBoxLayout *>(barra->layout());
        int antes = h->indexOf(barra->findChild<QLabel *>(QStringLiteral("lblOperador")));
        for (const char *figura : {"Fat.: 99999,99", "TC: 9999", "TM: 9999,99"})
            h->insertWidget(antes++, new RotuloDuasLinhas(QString::fromUtf8(figura), barra));
        v->addWidget(barra);
        v->addStretch();
        verificarNaLargura(janela);
    }
}

// The touch table screen's rows (six buttons a row) and a keyboard screen's (five a row), with
// the longest captions they carry.
TEST(LegendasNaTela, TheSaleRowsShowTheirCaptionsWhole)
{
    const QStringList legendas{QStringLiteral("Consultar Lançamento"), QStringLiteral("Liberar Produtos Espera"),
                               QStringLiteral("Exibir Produtos Espera"), QStringLiteral("Lançamento por Código"),
                               QStringLiteral("Fechamento Parcial"), QStringLiteral("Finalizar Venda"),
                               QStringLiteral("Fech. por Entregador [F7]"), QStringLiteral("Observação Pedido [F11]"),
                               QStringLiteral("Prod. Combinado [ESPAÇO]"), QStringLiteral("Cons. Geral Pedidos [F9]"),
                               QStringLiteral("Pedidos Cancelados [F3]"), QStringLiteral("Cons. lançamentos [F3]")};
    for (const int colunas : {6, 5}) {
        SCOPED_TRACE(colunas);
        QDialog janela(nullptr, Qt::FramelessWindowHint);
        janela.setWindowTitle(QStringLiteral("Movimentação de Mesa"));
        auto *g = new QGridLayout(&janela);
        for (int i = 0; i < legendas.size(); ++i) {
            auto *b = new BotaoDuasLinhas(legendas[i], &janela);
            b->setMinimumHeight(42);
            g->addWidget(b, i / colunas, i % colunas);
        }
        verificarNaLargura(janela);
    }
}

// A keypad of ten keys a row whose last keys carry words, in the least room its dialog takes:
// each key at least as wide as its word.
TEST(LegendasNaTela, AKeypadShowsItsLongKeysWhole)
{
    DialogoVenda d(QStringLiteral("Validação"));
    QStringList teclas;
    for (QChar c : QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM-./"))
        teclas << QString(c);
    teclas << QStringLiteral("Espaço") << QStringLiteral("\b") << QStringLiteral("Limpar") << QStringLiteral("Enter");
    d.teclado(teclas, 10, [](const QString &) {});
    d.show();
    d.resize(d.minimumSizeHint());
    QApplication::processEvents();
    const QStringList f = faltasDe(&d);
    EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("; ")).toStdString();
}

/*
 * Shows the store's cards as pages of touch tiles in a modal dialog, and either returns the card
 * picked or opens that card's sale on top and comes back to the list. The rows, the texts and what
 * a touch does come from one ConsultaCartao object, re-read when a sale screen returns here. The
 * dialog's lambdas share ExibirForm's locals by reference, page and current row among them, so
 * they may run only while exec() is on the stack. A file-level callback lets other screens refresh
 * the open-card list without knowing the dialog.
 */
#include "sale/card/ui/TfrmTouchConsCartao.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "core/TMDIdentity.h"
#include "sale/card/ui/TfrmTLGCartao.h"
#include "sale/card/ui/TfrmTouchVdCartao.h"
#include "kit/DialogoVenda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <functional>

MENDRO_REGISTRO_GANCHOS(TfrmTouchConsCartao::Telas)

namespace {

constexpr int kColunas = 6;
constexpr int kLinhas = 8;
// One page holds 6 x 8 = 48 tiles, and tile i on page p shows row p * 48 + i: tile 5 on page 2 is
// row 101.
constexpr int kPorPagina = kColunas * kLinhas;

// The lookup being shown, for AtualizarConsulta.
std::function<void()> g_atualizar;

} // namespace

// CAR_CODIGO is read only for type "S" and written only by a pick, so a lookup closed without one
// leaves the caller's value alone. Entering a card's sale is not a pick: the result is then still
// false, and pb_VoltMenu tells whether the card screens were left.
bool TfrmTouchConsCartao::ExibirForm(QChar Tipo, qint64 &CAR_CODIGO, QChar ModoConsulta, bool EntrarVenda, int &VEN_CONTROLE,
                                     bool *pb_VoltMenu)
{
    VEN_CONTROLE = 0;
    if (pb_VoltMenu)
        *pb_VoltMenu = false;
    ConsultaCartao consulta(Tipo, Tipo.toUpper() == QLatin1Char('S') ? CAR_CODIGO : 0);
    if (!consulta.Valido() || !consulta.Ler())
        return false;
    // An empty list ends here with its message, so the dialog starts with at least one row and the
    // initial current row 0 exists.
    if (consulta.Linhas().empty()) {
        Untfuncoes::Mensagem(kAtencao, consulta.MensagemVazia());
        return false;
    }

    DialogoVenda d(QStringLiteral("Consulta de Cartão"));
    d.setObjectName(QStringLiteral("frmTouchConsCartao"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *lblLabel = new QLabel(consulta.Titulo(), d.corpo());
    lblLabel->setObjectName(QStringLiteral("lblLabel"));
    QFont f = lblLabel->font();
    f.setPointSize(16);
    f.setBold(true);
    lblLabel->setFont(f);
    d.layoutCorpo()->addWidget(lblLabel, 0, Qt::AlignHCenter);
    auto *linhaGrade = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linhaGrade, 1);
    auto *grade = new QGridLayout;
    linhaGrade->addLayout(grade, 1);
    auto *paginas = new QVBoxLayout;
    linhaGrade->addLayout(paginas);
    std::vector<QPushButton *> tiles;
    // The tiles are created once; changing page only hides them or gives them new texts.
    for (int i = 0; i < kPorPagina; ++i) {
        auto *b = new QPushButton(d.corpo());
        b->setObjectName(QStringLiteral("tile%1").arg(i));
        b->setMinimumSize(110, 56);
        // The grid keeps its shape on a page with few cards.
        QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Expanding);
        politica.setRetainSizeWhenHidden(true);
        b->setSizePolicy(politica);
        grade->addWidget(b, i / kColunas, i % kColunas);
        tiles.push_back(b);
    }
    int pagina = 0;
    int atual = 0; // the row Enter picks
    bool escolhido = false;
    auto mostrar = [&] {
        const int total = int(consulta.Linhas().size());
        // The page buttons step without checking and rely on this clamp. With 48 cards the last
        // page is 47 / 48 = 0, with 49 it is 48 / 48 = 1.
        pagina = std::clamp(pagina, 0, std::max(0, (total - 1) / kPorPagina));
        for (int i = 0; i < kPorPagina; ++i) {
            const int linha = pagina * kPorPagina + i;
            tiles[size_t(i)]->setVisible(linha < total);
            if (linha < total)
                tiles[size_t(i)]->setText(consulta.TextoTile(consulta.Linhas()[size_t(linha)]));
        }
    };
    auto escolher = [&](int linha) {
        const ConsultaCartao::Linha l = consulta.Linhas()[size_t(linha)];
        CAR_CODIGO = l.CAR_CODIGO;
        if (consulta.Tipo() == QLatin1Char('S'))
            VEN_CONTROLE = l.VEN_CONTROLE;
        escolhido = true;
        d.done(QDialog::Accepted);
    };
    auto atualizar = [&] {
        // A failed read leaves the page, the current row and the tiles as they were.
        if (!consulta.Ler())
            return;
        if (consulta.Linhas().empty()) {
            d.done(QDialog::Rejected);
            return;
        }
        // Rows may have moved or gone since the last read: a current row of 60 would lie past the
        // end of a list now 40 long.
        pagina = 0;
        atual = 0;
        mostrar();
    };
    auto entrar = [&](int linha) {
        // The number is taken before the sale opens, because AtualizarConsulta can re-read the
        // rows while the card's window is up and the index could then mean another card.
        const qint64 numero = consulta.Linhas()[size_t(linha)].CAR_CODIGO;
        TmdCartao &cartao = TmdCartao::criar();
        // The card waiter terminal asks its waiter while it has none; elsewhere a store whose cards
        // carry a waiter asks him for every card.
        const bool terminalGarcom = MDIdentity->bPDV_TLGCARTAO;
        if (terminalGarcom ? cartao.iGAR_CODIGO <= 0 : MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARGARCOM"))) {
            // The choice works on a copy, so a refused one leaves the module's waiter unchanged
            // and the card is not entered. A call that yields no result counts as refused.
            int garcom = cartao.iGAR_CODIGO;
            QString nome;
            if (!chamarOuAvisar(TfrmTouchSelecionarCartao::Telas::instancia().SelecionarGarcom, {true, QStringLiteral("A escolha do garçom")},
                                garcom, nome)
                     .value_or(false))
                return;
            cartao.iGAR_CODIGO = garcom;
        } else if (!terminalGarcom) {
            // Clears a waiter left from an earlier card, which this sale would otherwise carry.
            cartao.iGAR_CODIGO = 0;
        }
        bool voltarMenu = false;
        // The card waiter terminal launches on the card through its own window.
        if (terminalGarcom)
            (void)TfrmTLGCartao::ExibirForm(numero, QLatin1Char('A'), &voltarMenu); // a refusal was told
        else
            (void)TfrmTouchVdCartao::ExibirForm(numero, QLatin1Char('A'), &voltarMenu); // a refusal was told
        // Runs after a refused window as well as a closed one, before the list is read again.
        cartao.InicializarVenda(QString());
        if (voltarMenu) {
            // The sale screen left the card screens: the lookup closes and so do its callers.
            if (pb_VoltMenu)
                *pb_VoltMenu = true;
            d.done(QDialog::Rejected);
        } else {
            atualizar();
        }
    };
    for (int i = 0; i < kPorPagina; ++i)
        QObject::connect(tiles[size_t(i)], &QPushButton::clicked, &d, [&, i] {
            // The row is worked out at the touch, since the page changes after the connection is
            // made; i is captured by value because the loop variable is gone by then.
            const int linha = pagina * kPorPagina + i;
            if (linha >= int(consulta.Linhas().size()))
                return;
            // Set before the action, so Enter and the bottom buttons work on the last tile touched
            // even when the touch itself does nothing.
            atual = linha;
            switch (consulta.AoTocar(ModoConsulta, EntrarVenda)) {
            case ConsultaCartao::Toque::EntrarVenda:
                entrar(linha);
                break;
            case ConsultaCartao::Toque::Escolher:
                escolher(linha);
                break;
            case ConsultaCartao::Toque::Nada:
                break;
            }
        });
    auto *acima = new QPushButton(QStringLiteral("▲"), d.corpo());
    acima->setObjectName(QStringLiteral("btnPaginaAcima"));
    auto *abaixo = new QPushButton(QStringLiteral("▼"), d.corpo());
    abaixo->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    for (QPushButton *b : {acima, abaixo}) {
        b->setMinimumSize(60, 120);
        paginas->addWidget(b, 1);
    }
    QObject::connect(acima, &QPushButton::clicked, &d, [&] {
        --pagina;
        mostrar();
    });
    QObject::connect(abaixo, &QPushButton::clicked, &d, [&] {
        ++pagina;
        mostrar();
    });
    if (consulta.VisualizarItens())
        d.botao(QStringLiteral("Visualizar itens da Venda"), [&] {
             const int venda = consulta.Linhas()[size_t(atual)].VEN_CONTROLE;
             (void)chamarOuAvisar(Telas::instancia().ConsLancto, {true, QStringLiteral("A consulta dos itens da venda")},
                                  consulta.ModoItens(), venda);
         })->setObjectName(QStringLiteral("btnVisualizar"));
    // This only picks: the card, and for type "S" its sale, go back to the caller, and nothing is
    // cancelled here.
    if (consulta.CancelarPelaConsulta())
        d.botao(QStringLiteral("Cancelar Venda"), [&] { escolher(atual); })->setObjectName(QStringLiteral("btnCancelarVenda"));
    d.botao(QStringLiteral("Cancelar"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnCancelar"));
    // Enter picks the current card when the lookup picks; otherwise it does what a touch on the
    // current card's tile does (entering its sale).
    d.aoConfirmar = [&] {
        if (consulta.Linhas().empty())
            return;
        if (ModoConsulta.toUpper() == QLatin1Char('C')) {
            escolher(atual);
            return;
        }
        switch (consulta.AoTocar(ModoConsulta, EntrarVenda)) {
        case ConsultaCartao::Toque::EntrarVenda: entrar(atual); break;
        case ConsultaCartao::Toque::Escolher: escolher(atual); break;
        case ConsultaCartao::Toque::Nada: break;
        }
    };
    mostrar();

    // The callback refers to this call's locals, so the previous one must be put back before
    // returning or a later refresh would use dead variables. Saving it also lets lookups nest, and
    // types other than "A" leave an outer list's callback in place.
    const std::function<void()> anterior = g_atualizar;
    if (consulta.Tipo() == QLatin1Char('A'))
        g_atualizar = atualizar;
    d.exec();
    g_atualizar = anterior;
    return escolhido;
}

void TfrmTouchConsCartao::AtualizarConsulta()
{
    // Calling an empty std::function throws, hence the test when no open-card lookup is up.
    if (g_atualizar)
        g_atualizar();
}

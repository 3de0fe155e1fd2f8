#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/card/ServidorCaixa.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "cash/Untfuncoes_queda.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmLiberarCatraca.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmMenuVendaCartao.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/card/ui/TfrmVdCartao.h"
#include "sale/model/MDAtual.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/DialogoVenda.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/Barras.h"
#include "kit/ImagensQuiosque.h"
#include "core/db/TMDDatabase.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/TiposVenda.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool menuAtiva(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// The card lookup from the menu; the card's sale, when entered, is the lookup's own. True when
// that sale left the card screens ("Fechar" on the card waiter terminal): the menu closes too.
bool consultar(char Tipo, char ModoConsulta)
{
    qint64 numero = 0;
    int venda = 0;
    bool sair = false;
    (void)TfrmTouchConsCartao::ExibirForm(QLatin1Char(Tipo), numero, QLatin1Char(ModoConsulta), true, venda, &sair);
    return sair;
}

// The waiter-results link of a card waiter terminal's footer: the store's CFG_MOBMETAEXIBIRLINK,
// read from its own settings row.
bool linkResultadosGarcom()
{
    if (!MDIdentity->bPDV_TLGCARTAO)
        return false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_MOBMETAEXIBIRLINK' "
                                             "AND LOJ_CODIGO = :LOJ"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    return ds->FieldByName(QStringLiteral("CFG_VALOR")).asString() == QLatin1String("S");
}

} // namespace

void TfrmTouchMenuCartao::ExibirForm(int GAR_CODIGO)
{
    TmdCartao::criar().iGAR_CODIGO = GAR_CODIGO;
    {
        DialogoVenda d(QStringLiteral("Touch Menu Cartão"));
        d.setObjectName(QStringLiteral("frmTouchMenuCartao"));
        d.setWindowState(Qt::WindowFullScreen);
        // The card sales' title bar with the day's figures, the footer with the waiter-results
        // link of a card waiter terminal, and the menu's picture behind the buttons.
        d.telaCheiaVenda({.tipoVenda = tvCartao, .fechar = true});
        auto *figuras = new FigurasDiaTitulo(d.findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), &d);
        const auto atualizarFiguras = [figuras] {
            if (figuras->ativo())
                figuras->Atualizar();
        };
        if (linkResultadosGarcom())
            if (auto *rodape = d.findChild<QWidget *>(QStringLiteral("pnlRodape")))
                Untfuncoes::CriarBarraRodape(rodape, true, true);
        if (const QPixmap fundo = Untfuncoes::ImagemPastaImagens(QStringLiteral("menu.jpg")); !fundo.isNull()) {
            QPalette p = d.corpo()->palette();
            p.setBrush(QPalette::Window, QBrush(fundo));
            d.corpo()->setPalette(p);
            d.corpo()->setAutoFillBackground(true);
        }
        auto *titulo = new QLabel(QStringLiteral("VENDA CARTÃO"), d.corpo());
        QFont f = titulo->font();
        f.setPointSize(18);
        f.setBold(true);
        titulo->setFont(f);
        d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
        auto *grade = new QGridLayout;
        d.layoutCorpo()->addLayout(grade);

        struct Item
        {
            const char *nome;
            const char *legenda;
            std::function<void()> acao;
        };
        const bool imediato = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S");
        const bool servidorCaixa = menuAtiva("CFG_CARTRABSERVIDORCAIXA");
        const bool garcom = MDIdentity->bPDV_TLGCARTAO;
        const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
        const std::vector<Item> itens = {
            {"btIncluir", "Nova Venda",
             [&d, atualizarFiguras] {
                 qint64 cartao = 0;
                 bool cancelada = false, voltar = false;
                 TfrmTouchSelecionarCartao::ExibirForm(false, cartao, cancelada, &voltar);
                 atualizarFiguras();
                 if (voltar)
                     d.done(QDialog::Accepted);
             }},
            {"btAlterar", "Alterar Venda",
             [&d, atualizarFiguras] {
                 const bool sair = consultar('A', 'A');
                 atualizarFiguras();
                 if (sair)
                     d.done(QDialog::Accepted);
             }},
            {"btCancelar", "Cancelar Venda",
             [servidorCaixa] {
                 qint64 numero = 0;
                 int venda = 0;
                 // On a terminal of a cash server the card is typed first; its sale is the one
                 // handed over there and still open.
                 if (servidorCaixa) {
                     bool cancelada = false;
                     TfrmTouchSelecionarCartao::ExibirForm(true, numero, cancelada);
                     if (numero <= 0) {
                         if (!cancelada)
                             Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão Inválido."));
                         return;
                     }
                 }
                 if (!TfrmTouchConsCartao::ExibirForm(QLatin1Char(servidorCaixa ? 'S' : 'A'), numero, QLatin1Char('C'), true, venda)
                     || numero <= 0)
                     return;
                 if (ConsultaCartao::CancelarVenda(TmdCartao::criar(), numero, QStringLiteral("TS"), venda,
                                                   servidorCaixa ? QStringLiteral("F") : QStringLiteral("A")))
                     TfrmTouchConsCartao::AtualizarConsulta();
                 TmdCartao::criar().InicializarVenda(QString());
             }},
            {"btConsAberto", "Consultar Cartão em Aberto",
             [&d, atualizarFiguras] {
                 const bool sair = consultar('A', 'A');
                 atualizarFiguras();
                 if (sair)
                     d.done(QDialog::Accepted);
             }},
            {"btConsExpedido", "Consultar Cartão Cancelado", [] { (void)consultar('C', 'C'); }},
            {"btConsCancelado", "Consultar Cartão Inativo", [] { (void)consultar('I', 'I'); }},
            {"btAtivaInativa", "Ativar/Inativar Cartão",
             [servidorCaixa] {
                 if (servidorCaixa)
                     Untfuncoes::MensagemExecutarServidorCaixa();
                 else
                     TfrmMenuAtivaInativaCartao::ExibirForm(QStringLiteral("TS"));
             }},
            {"btLiberarCatraca", "Liberar Catraca", [] { TfrmLiberarCatraca::LiberarCatraca(TmdCartao::criar(), QStringLiteral("TS")); }},
        };
        // Each button carries its two-digit code ("01 Nova Venda"), shown on it.
        for (size_t i = 0; i < itens.size(); ++i) {
            const QString dica = QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(itens[i].legenda));
            auto *b = new MendroBtnMenu(dica, QString::fromUtf8(itens[i].legenda), d.corpo());
            b->setObjectName(QString::fromLatin1(itens[i].nome));
            b->setTouch(true);
            b->setMinimumSize(220, 76);
            QObject::connect(b, &QPushButton::clicked, &d, itens[i].acao);
            grade->addWidget(b, int(i) / 4, int(i) % 4);
        }
        auto botao = [&](const char *nome) { return d.corpo()->findChild<QPushButton *>(QString::fromLatin1(nome)); };
        if (!garcom) {
            botao("btAlterar")->setEnabled(!imediato);
            botao("btConsAberto")->setEnabled(!imediato);
            botao("btCancelar")->setEnabled(!imediato || servidorCaixa);
        }
        botao("btLiberarCatraca")->setEnabled(menuAtiva("CFG_CARCATRACA"));
        QPushButton *fechar = d.botao(QStringLiteral("Fechar [F7]"), [&d] { d.done(QDialog::Rejected); });
        fechar->setObjectName(QStringLiteral("btnFechar"));
        if (homologacao) {
            // The homologation set: the new sale and the two lookups on the top row, the
            // activation and the closing below them; the rest hidden.
            for (const char *nome : {"btAlterar", "btLiberarCatraca", "btConsAberto", "btCancelar"})
                botao(nome)->hide();
            if (QLayout *barra = fechar->parentWidget() ? fechar->parentWidget()->layout() : nullptr)
                barra->removeWidget(fechar);
            fechar->setMinimumSize(220, 76);
            const std::pair<const char *, std::pair<int, int>> lugares[] = {
                {"btIncluir", {0, 0}}, {"btConsExpedido", {0, 1}}, {"btConsCancelado", {0, 2}}, {"btAtivaInativa", {1, 0}}};
            for (const auto &[nome, lugar] : lugares) {
                QPushButton *b = botao(nome);
                grade->removeWidget(b);
                grade->addWidget(b, lugar.first, lugar.second);
                b->setEnabled(true);
            }
            grade->addWidget(fechar, 1, 1);
        }
        // The menu's green buttons, lighter under the finger or the focus.
        const auto corDelphi = [](int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
        Untfuncoes::ConfigAppearanceBtnMenu(d.corpo(), corDelphi(4038400), corDelphi(4633857));

        d.aoTecla = [&](int key, const QString &) {
            if (key != Qt::Key_F7)
                return false;
            d.done(QDialog::Rejected);
            return true;
        };
        // The numeric shortcut: a button's two digits give it the focus; Enter presses it. None
        // in the homologation configuration.
        d.codigosDeMenu(!homologacao);
        d.aoTeclaModificada = [](int key, Qt::KeyboardModifiers m) {
            if (key != Qt::Key_G || m != Qt::AltModifier)
                return false;
            Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
            return true;
        };
        botao("btIncluir")->setFocus();
        d.execSobreFundo();
    }
    TmdCartao::liberar();
}

void RegistrarMenuCartao()
{
    MenuPrincipal::registrar(BotaoMenuCartao());
}

MenuPrincipal::Botao BotaoMenuCartao()
{
    MenuPrincipal::Botao b;
    b.ordem = 56; // beside the table sale
    b.legenda = QStringLiteral("Venda Cartão");
    b.visivel = [] { return MD.exists() && (MDIdentity->bPDV_VDCARTAO || MDIdentity->bPDV_TOUCHVDCARTAO); };
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::MensCaixFech(); // a sale terminal is offered the opening
            return false;
        }
        // What a fall left of this terminal's sales is settled first.
        if (!Untfuncoes::TratarQuedaAntesDaVenda())
            return false;
        // A drawer holding more than the blocking amount opens no sale until a withdrawal.
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA))
            return false;
        // A terminal of electronic documents opens the sale only with its payment methods and
        // its middleware configured.
        if (!RegrasNFCe::ConfiguracaoVendaNFCe(ModuloAtual()))
            return false;
        // A card terminal of a cash server sends its catalogue there before the cards start.
        if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRABSERVIDORCAIXA")))
            return ServidorCaixa::VerificarSincronizarProdutosServidorCaixa();
        return true;
    };
    // The terminal's card sale: the touch card menu, or the keyboard card screen; a store that
    // opens its cards at the entrance goes through the keyboard card-sale menu first.
    b.abrir = [] { TfrmMenuVendaCartao::EntrarVendaCartao(); };
    return b;
}

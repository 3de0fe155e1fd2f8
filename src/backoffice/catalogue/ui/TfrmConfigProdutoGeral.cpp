/*
 * Shows the configuration steps for new products as a strip of coloured labels and opens the
 * screens of the pending ones in turn. ExibirForm decides whether there is anything to do,
 * CalcularEtapas fills m_etapas and Conduzir walks through it, so CalcularEtapas has to run first.
 * Both paint through mostrar, which keeps the recorded situation and the label in agreement.
 * AbrirEtapa holds the screens, and its filled entries tell the calculation which steps are
 * available.
 */
#include "backoffice/catalogue/ui/TfrmConfigProdutoGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/ui/TfrmConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigNFC.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoVenda.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace ConfigProdutoGeral;

namespace {

// Both tables are indexed by Etapa, so their order has to follow the enum and the table in
// AbrirEtapa: index 3 is the NFC-e caption, imgNFCE and the TfrmConfigNFC screen.
const char *const Legendas[QuantidadeEtapas] = {"Preço", "Alíquota", "Tributos", "NFC-e", "Produção", "TRP"};
const char *const Nomes[QuantidadeEtapas] = {"imgPreco", "imgAliquota", "imgTributos", "imgNFCE", "imgProducao", "imgTRP"};

} // namespace

// Returns a reference into a static table, so an assignment through it changes the screen for the
// rest of the run. Conduzir calls the entry untested: emptying one after its step was found
// pending would throw std::bad_function_call.
std::function<void()> &TfrmConfigProdutoGeral::AbrirEtapa(Etapa e)
{
    static std::function<void()> abrir[QuantidadeEtapas] = {
        [] { TfrmConfigProdutoValor::ExibirForm(true); },
        [] { TfrmConfigAliquotaGeral::ExibirForm(true, QStringLiteral("A")); },
        [] { TfrmConfigAliquotaGeral::ExibirForm(true, QStringLiteral("T")); },
        [] { TfrmConfigNFC::ExibirForm(true); },
        [] { TfrmConfigProdutoVenda::ExibirForm(true); },
        [] { TfrmConfigTRPPDV::ExibirForm(true, 0); },
    };
    return abrir[e];
}

TfrmConfigProdutoGeral::TfrmConfigProdutoGeral(QWidget *parent)
    : DialogoMendro(QStringLiteral("Assistente de Configuração de Produto"), parent, false)
{
    setObjectName(QStringLiteral("frmConfigProdutoGeral"));
    auto *faixa = new QHBoxLayout;
    for (int i = 0; i < QuantidadeEtapas; ++i) {
        m_rotulos[i] = new QLabel(corpo());
        m_rotulos[i]->setObjectName(QString::fromLatin1(Nomes[i]));
        m_rotulos[i]->setAlignment(Qt::AlignCenter);
        m_rotulos[i]->setMinimumSize(120, 80);
        faixa->addWidget(m_rotulos[i]);
    }
    layoutCorpo()->addLayout(faixa);
    auto *legenda = new QHBoxLayout;
    legenda->addWidget(new QLabel(QStringLiteral("Legenda:")));
    for (auto [texto, cor] : {std::pair{"Atual", "#f5c400"}, std::pair{"Próximas", "#3070c0"},
                              std::pair{"Anterior", "#2e9d48"}, std::pair{"Desabilitada", "#a0a0a0"}}) {
        auto *l = new QLabel(QString::fromUtf8(texto));
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QString::fromLatin1(cor)));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    layoutCorpo()->addLayout(legenda);
    resize(900, 260);
}

// Sign and colour are picked by the number behind Situacao, so a new value needs an entry at the
// same position in both tables. Feita is 2, which gives the tick and #2e9d48; the legend in the
// constructor repeats the colours and has to change with them.
void TfrmConfigProdutoGeral::mostrar(Etapa e, Situacao s)
{
    m_situacao[e] = s;
    static const char *const cores[] = {"#3070c0", "#f5c400", "#2e9d48", "#a0a0a0"};
    static const char *const sinais[] = {"", "▶ ", "✔ ", ""};
    m_rotulos[e]->setText(QString::fromUtf8(sinais[int(s)]) + QString::fromUtf8(Legendas[e]));
    m_rotulos[e]->setStyleSheet(QStringLiteral("border: 2px solid %1; color: %1; font-weight: bold; font-size: 14pt;")
                                    .arg(QString::fromLatin1(cores[int(s)])));
}

void TfrmConfigProdutoGeral::CalcularEtapas()
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde processando..."), false, false, true);
    bool disponivel[QuantidadeEtapas];
    for (int i = 0; i < QuantidadeEtapas; ++i)
        disponivel[i] = bool(AbrirEtapa(Etapa(i)));
    m_etapas = ConfigProdutoGeral::CalcularEtapas(MDIdentity->iLOJ_CODIGO, disponivel);
    for (int i = 0; i < QuantidadeEtapas; ++i)
        mostrar(Etapa(i), m_etapas.pendente(Etapa(i)) ? Situacao::Pendente : Situacao::Inativa);
    // Counterpart of the waiting message above, with an empty text and the last flag false; an
    // early return between the two would skip it.
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
}

bool TfrmConfigProdutoGeral::Conduzir()
{
    // Declining leaves before MarcarConfigurados, so the products are marked only after the whole
    // walk.
    if (!Untfuncoes::Confirmar(QStringLiteral("Novos produtos de venda foram importados.\nÉ necessário configurá-los para que possam "
                                              "ser vendidos.\nO sistema irá te conduzir para realizar estas configurações. \n"
                                              "Deseja configurar agora?")))
        return false;
    // Each step's screen saves its own list in one transaction or leaves it untouched; leaving a
    // screen without saving goes on to the next step.
    for (int i = 0; i < QuantidadeEtapas; ++i) {
        const Etapa e = Etapa(i);
        if (!m_etapas.pendente(e))
            continue;
        mostrar(e, Situacao::Atual);
        AbrirEtapa(e)();
        mostrar(e, Situacao::Feita);
    }
    (void)MarcarConfigurados(MDIdentity->iLOJ_CODIGO);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema apresentou todas as etapas necessárias. Caso tenha deixado alguma configuração "
                                                 "por fazer, você poderá realizar o mesmo procedimento em [Menu Configurações > 34 - "
                                                 "Assistente de Configuração de Produto]"));
    return true;
}

// After a cash opening it stays silent when there is nothing to configure; opened in any other way
// it answers with a message.
void TfrmConfigProdutoGeral::ExibirForm(bool AberturaCx)
{
    // After a cash opening it only speaks up while new products wait for it.
    const bool aguardando = NovosProdutosAguardando(MDIdentity->iLOJ_CODIGO);
    if (AberturaCx && !aguardando)
        return;
    TfrmConfigProdutoGeral frm;
    frm.bAberturaCx = AberturaCx;
    frm.CalcularEtapas();
    // Unlike exec(), show() returns at once, so the strip is already up while Conduzir opens the
    // step screens and repaints it.
    frm.show();
    if (frm.etapas().iEtapas > 0 && (!AberturaCx || aguardando))
        (void)frm.Conduzir();
    else if (!AberturaCx)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem novos produtos a serem configurados."));
    frm.close();
}

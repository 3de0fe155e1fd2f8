/*
 * Steps shared by the card screens, working on the TmdCartao passed in and on the global MDVenda.
 * A visit begins with IniciarVisita, which drops a pending sale; Selecionar then looks up the
 * card, may ask its area and loads an open sale, setting bVendaAberta. That flag steers what
 * follows: customer and consumer are asked only while it is false, the waiting products only while
 * it is true. Answers stay in the module's fields, and the label helpers only copy them to the
 * screen.
 */
#include "sale/card/ui/PecasCartao.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"
#include "kit/TfrmTouchTeclado.h"
#include "kit/TileVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace PecasCartao {

void IniciarVisita(TmdCartao &m)
{
    // Both flags are needed to carry on: an open sale outside launch mode is dropped like any
    // other.
    if (m.bVendaAberta && m.bModoLancto)
        return;
    if (MDVenda->VendaAberta()) {
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
    }
    // Done even when MDVenda had no sale open, because Selecionar can end with a card chosen and
    // no sale loaded.
    m.LiberarCartao();
}

bool Selecionar(TmdCartao &m, qint64 CAR_CODIGO, TmdCartao::VendaCartaoConsultada &v, bool painelCodigo)
{
    // Leaves before touching the module, so rCAR_CODIGO keeps its former value.
    if (CAR_CODIGO == 0)
        return false;
    m.rCAR_CODIGO = CAR_CODIGO;
    if (!m.ConsVendaCartao(v, CAR_CODIGO, {}, true, true))
        return false;
    m.rCAR_CODIGO = v.CAR_CODIGO; // a joined card leads to its main card
    // A blank situation means the card has no sale yet. Giving up the question does not refuse the
    // card: PerguntarArea leaves the old area in place on cancel, so it is cleared here and the
    // selection goes on.
    if (v.VEN_SITUACAO.trimmed().isEmpty() && m.bCFG_CARAREA && !PerguntarArea(m, painelCodigo))
        m.sVCA_AREA.clear();
    // Situations other than "A" fall through to true with nothing loaded, so the caller has to
    // look at v to know what it got.
    if (v.VEN_SITUACAO == QLatin1String("A")) {
        if (!m.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
            m.LiberarCartao();
            return false;
        }
        MDVenda->RecalcularTotalVenda(m.vTotBruto);
        m.bVendaAberta = true;
    }
    return true;
}

bool PerguntarArea(TmdCartao &m, bool painelCodigo)
{
    // The dialogs edit a copy, so cancelling leaves the module's area as it was.
    QString area = m.sVCA_AREA;
    // painelCodigo wins over the area type; "N" matters only between the two touch keyboards. A
    // hook call that yields no value counts as not confirmed.
    const bool ok =
        painelCodigo
            ? chamarOuAvisar(TmdCartao::Telas::instancia().InformacaoAdicional, {true, QStringLiteral("A área do cartão")},
                             QStringLiteral("D"), m.sCFG_CARAREALEGENDA, m.sCFG_CARAREATIPO, false, area)
                  .value_or(false)
        : m.sCFG_CARAREATIPO == QLatin1String("N")
            ? TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Venda Cartão"), m.sCFG_CARAREALEGENDA, area, false, true)
            : TfrmTouchTecladoAlfa::ExibirForm(QStringLiteral("Venda Cartão"), m.sCFG_CARAREALEGENDA, area, false);
    if (ok)
        m.sVCA_AREA = area;
    return ok;
}

void GravarArea(TmdCartao &m)
{
    m.AlterarArea(m.sVCA_AREA);
}

void MostrarCabecalho(const TmdCartao &m, const Rotulos &r)
{
    // Zero or negative numbers and an invalid time show as empty labels.
    r.cartao->setText(m.rCAR_CODIGO > 0 ? QString::number(m.rCAR_CODIGO) : QString());
    r.controle->setText(m.iVCA_CONTROLE > 0 ? QString::number(m.iVCA_CONTROLE) : QString());
    r.abertura->setText(m.dtVCA_HRABERTURA.isValid() ? m.dtVCA_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    r.legenda->setVisible(m.bCFG_CARAREA);
    r.area->setVisible(m.bCFG_CARAREA);
    // The colon is added only when missing: "Mesa" and "Mesa:" both show "Mesa:", and a blank
    // legend shows just ":".
    QString legenda = m.sCFG_CARAREALEGENDA.trimmed();
    if (!legenda.endsWith(QLatin1Char(':')))
        legenda += QLatin1Char(':');
    r.legenda->setText(legenda);
    r.area->setText(m.sVCA_AREA);
}

bool ConsultarClienteAbertura(TmdCartao &m, bool TelaTouch)
{
    // Case and outer spaces do not matter: " s " counts as on, an empty setting as off.
    auto ativa = [](const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S"); };
    // True here means "go on", not that a customer was chosen.
    if (m.bVendaAberta || !ativa("CFG_CARFECHIMEDIATO") || !ativa("CFG_CARIDENTCLIVENDA"))
        return true;
    int codigo = 0;
    QString fone, documento;
    const bool escolhido = chamarOuAvisar(TelasCliente::instancia().ConsultarCliente, {true, QStringLiteral("A consulta de clientes")},
                                          TelasCliente::Consulta{.TipoVenda = tvCartao, .Tipo = u'S', .Padrao = u'C', .Touch = TelaTouch},
                                          codigo, fone, documento)
                               .value_or(false);
    // A confirmed lookup with code 0 counts as no customer. The module is left untouched, and only
    // the obligatory setting turns this into false.
    if (!escolhido || codigo <= 0)
        return !ativa("CFG_CARIDENTCLIOBRIG");
    m.iCLI_CODIGO_VDCARTAO = codigo;
    m.sCLI_FONE = fone;
    // A customer without a document does not wipe the one already in the module.
    if (!documento.trimmed().isEmpty())
        m.sDOC_DOCUMENTO = documento.trimmed();
    return true;
}

namespace {

// The consumer on the PIN pad when the terminal captures the CPF there, else on the screen's own
// identification; IdentCliente asks the customer's identification there too.
bool identificarConsumidor(TmdCartao &m, bool TelaTouch, bool IdentCliente)
{
    // Only digits count, so a punctuated "000.000.000-00" gives 11 and kind 2. A blank document
    // also proposes kind 2; 14 digits give kind 1.
    const int digitos = int(std::count_if(m.sDOC_DOCUMENTO.cbegin(), m.sDOC_DOCUMENTO.cend(), [](QChar c) { return c.isDigit(); }));
    int tipo = digitos == 11 || m.sDOC_DOCUMENTO.trimmed().isEmpty() ? 2 : 1;
    // Local copies: whichever dialog runs, the module is written only after a successful
    // identification.
    QString doc = m.sDOC_DOCUMENTO, nome = m.sVEN_NOMECLI, endereco = m.sVEN_ENDERECOCLI, dotz = m.sVEN_DOTZID;
    bool identificado = false;
    if (IdentificacaoPinPad::ClienteInterativo()) { // the consumer may type the CPF on the PIN pad
        // On touch screens the loyalty number is not taken back (nullptr), since the caller asks
        // it separately.
        identificado = TfrmIdentificarClientePinPad::Identificar(
            {.TipoVenda = tvCartao, .TipoVendaManual = 0, .DOTZID = dotz, .CONTROLE = m.iVEN_CONTROLE, .IdentCliente = IdentCliente,
             .TelaTouch = TelaTouch},
            tipo, doc, nome, endereco, TelaTouch ? nullptr : &dotz);
    } else if (TelaTouch) {
        if (const std::optional<TfrmTouchIdentificarCliente::Cliente> c = TfrmTouchIdentificarCliente::ExibirForm(
                {.TipoVenda = tvCartao, .TipoDoc = tipo, .sDoc = doc, .Nome = nome, .Endereco = endereco})) {
            identificado = true;
            tipo = c->TipoDoc;
            doc = c->sDoc;
            nome = c->Nome;
            endereco = c->Endereco;
        }
    } else {
        // The form edits d in place. Copying it back after a cancel does no harm, as the locals
        // are then dropped.
        TfrmIdentificarCliente::Dados d{.TipoDoc = tipo, .sDoc = doc, .Nome = nome, .Endereco = endereco, .Dotz = dotz};
        identificado = TfrmIdentificarCliente::ExibirForm(tvCartao, d, m.iVEN_CONTROLE, IdentCliente, false, false);
        tipo = d.TipoDoc;
        doc = d.sDoc;
        nome = d.Nome;
        endereco = d.Endereco;
        dotz = d.Dotz;
    }
    if (!identificado)
        return false;
    m.iDOI_CODIGO = tipo;
    m.sDOC_DOCUMENTO = doc.trimmed();
    m.sVEN_NOMECLI = nome.trimmed();
    m.sVEN_ENDERECOCLI = endereco.trimmed();
    // The touch path skips this because IdentificarConsumidorAbertura writes sVEN_DOTZID itself
    // afterwards.
    if (!TelaTouch)
        m.sVEN_DOTZID = dotz.trimmed();
    return true;
}

} // namespace

bool IdentificarConsumidorAbertura(TmdCartao &m, bool TelaTouch)
{
    auto ativa = [](const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S"); };
    if (m.bVendaAberta || !ativa("CFG_CARFECHIMEDIATO"))
        return false;
    const bool automatica = ativa("CFG_CARIDENTCLIAUTO");
    // The Dotz programme that opens by itself: the keyboard asks its number in the consumer's
    // identification (asked then even without automatic identification), the touch screen on
    // the Dotz card entry after it.
    const bool dotzAuto = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1 && ativa("CFG_DOTZABRIRAUTO");
    if (TelaTouch) {
        // The Dotz entry below runs even if this identification was cancelled or not asked; the
        // result reports the identification alone.
        const bool identificado = automatica && identificarConsumidor(m, true, false);
        QString numero;
        if (dotzAuto && !TfrmTouchDotz::ExibirForm(tvCartao, numero, m.iVEN_CONTROLE))
            numero.clear();
        m.sVEN_DOTZID = numero.trimmed(); // none entered: none on the sale
        return identificado;
    }
    if (!automatica && !dotzAuto)
        return false;
    // With only the Dotz programme on, the dialog still opens, but with IdentCliente false.
    return identificarConsumidor(m, false, automatica);
}

void GradeComPaginas(QBoxLayout *layout, QAbstractScrollArea *grade, const char *acima, const char *abaixo)
{
    auto *linha = new QHBoxLayout;
    linha->addWidget(grade, 1);
    auto *botoes = new QVBoxLayout;
    QWidget *pai = grade->parentWidget();
    for (const auto &[texto, nome, sentido] : {std::tuple(QStringLiteral("▲"), acima, -1), std::tuple(QStringLiteral("▼"), abaixo, 1)}) {
        QPushButton *b = PecasTouchVenda::botaoPagina(pai, texto, nome);
        // The grid is the connection's context, so the link ends with it. The direction is
        // captured by value because the loop variable is gone when the click comes.
        QObject::connect(b, &QPushButton::clicked, grade, [grade, s = sentido] { Untfuncoes::PaginarGrade(grade, s); });
        botoes->addWidget(b);
    }
    linha->addLayout(botoes);
    layout->addLayout(linha);
}

void MostrarConsumidor(const TmdCartao &m, const RotulosConsumidor &r)
{
    r.nome->setText(m.sVEN_NOMECLI);
    r.documento->setText(m.sDOC_DOCUMENTO);
    r.endereco->setText(m.sVEN_ENDERECOCLI);
}

void LimparConsumidor(const RotulosConsumidor &r)
{
    for (QLabel *l : {r.nome, r.documento, r.endereco})
        l->clear();
}

void ExibirProdutosEspera(TmdCartao &m, const QString &sTipoTelaVenda)
{
    // Cleared before the check, so it is emptied even when no sale is open.
    MDVenda->VO.Limpar();
    if (!m.bVendaAberta)
        return;
    if (!chamarOuAvisar(DialogosTecladoVenda::instancia().ProdutosEspera, {true, QStringLiteral("A lista de produtos em espera")},
                        sTipoTelaVenda))
        return;
    // Set before applying, so the card counts as changed even when AplicarVenda reports an error
    // (non-zero).
    m.bAlterado = true;
    if (MDVenda->AplicarVenda() != 0)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a confirmação dos dados."));
}

} // namespace PecasCartao

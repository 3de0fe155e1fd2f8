// The closing of the touch payment screen: checks, change, confirmation, payment list, card
// transactions, then the fiscal or non-fiscal path.
#include "sale/finalize/FechamentoTouch.h"

#include "core/Untfuncoes_text.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/FinalizaComum.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/SelecaoFinalizador.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/input/TMDInput.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"

namespace {

using FinalizaComum::r2;

using FinalizaComum::cfgS;

QString apenasNumeros(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

QString moeda(Currency v) { return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,##0.00")); }

// The consumer's document on the sale row, with its kind and registry code; the kind written (0
// when no document was given).
int gravarDocumento(const QString &documento, const QString &nome, const QString &endereco, int tipo, bool nomeInformado,
                    bool enderecoInformado)
{
    TMDCore &md = ModuloAtual();
    if (documento.isEmpty() && nome.isEmpty() && endereco.isEmpty())
        return 0;
    int escrito = 0;
    ClientDataSet &v = MDVenda(md).cdsVenda;
    v.Edit();
    if (!documento.isEmpty()) {
        const int doi = apenasNumeros(documento).size() == 11 ? 2 : 1;
        escrito = doi;
        v.setValue(QStringLiteral("DOC_CODIGO"), MDVenda(md).ConsultarDocumentoCliente(doi, documento));
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), documento);
        v.setValue(QStringLiteral("DOI_CODIGO"), doi);
    }
    if (nomeInformado)
        v.setValue(QStringLiteral("VEN_NOMECLI"), nome);
    if (enderecoInformado)
        v.setValue(QStringLiteral("VEN_ENDERECOCLI"), endereco);
    if (tipo > 0) {
        v.setValue(QStringLiteral("DOI_CODIGO"), tipo);
        escrito = tipo;
    }
    v.Post();
    return escrito;
}

} // namespace

FechamentoTouch::Resultado FechamentoTouch::Executar()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    // Enough paid.
    if (r2(p.vVlrPagar) > r2(p.vVlrPago) && !p.bVendaContaCliente) {
        const EntradaValor::Leitura lido = EntradaValor::Ler(p.ccyValor);
        // The touch screen launches a value left in its field; the keyboard screen tells what
        // is missing.
        if (!p.telaTecladoAtiva() && p.tecladoHabilitado && lido.ok && lido.valor > Currency()) {
            (void)p.LancarPagamento(); // a refusal was shown; the screen goes on
            return Resultado::Lancar;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Faltando: ") + moeda(r2(p.vVlrPagar - p.vVlrPago)));
        return Resultado::Ficar;
    }
    VEN_TROCO = VEN_VLRCVALE = VEN_GORJETA = Currency();
    // Consumer identification.
    if (!identificarConsumidor())
        return Resultado::Ficar;
    // Excess: change, credit voucher or tip.
    bool gorjetaPossivel = false;
    if (!excedente(gorjetaPossivel))
        return Resultado::Ficar;
    p.bVendaCancelada = false;
    if (VEN_TROCO.isZero() && MDVenda(md).cdsVendaTrocoMoeda.Active() && !MDVenda(md).cdsVendaTrocoMoeda.IsEmpty())
        MDVenda(md).cdsVendaTrocoMoeda.Delete();
    // Change checks.
    const bool trocoEstrangeiro = VEN_TROCO > Currency() && p.bMoedaEstrangeira;
    if (trocoEstrangeiro) {
        int moe = 0;
        Currency valor;
        if (!m_d.trocoMoeda) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O troco em moeda estrangeira não está disponível."));
            return Resultado::Ficar;
        }
        if (!m_d.trocoMoeda(VEN_TROCO, moe, valor))
            return Resultado::Ficar;
        if (moe > 0)
            MDVenda(md).IncluirVendaTrocoMoeda(moe, valor);
    } else if (VEN_TROCO > Currency() && !MDVenda(md).PermitirTroco(VEN_TROCO, p.sModoTela)) {
        return Resultado::Ficar;
    }
    // Confirmation; on the keyboard screen the choice of the change's currency is the confirmation.
    // Where the store asks, the consumer confirms the total on the card client's PIN pad instead.
    const bool confirmado = trocoEstrangeiro && p.sModoTela == QLatin1String("D");
    const bool pinPad = confirmarNoPinPad();
    if (pinPad) {
        const QString linha = QStringLiteral("Total: ") + Untfuncoes::AcertaTexto(p.vVlrPagar.format(QStringLiteral("0.00")), QLatin1Char('D'), 9)
                              + (VEN_GORJETA > Currency()
                                     ? QStringLiteral("Gorjeta: ") + Untfuncoes::AcertaTexto(VEN_GORJETA.format(QStringLiteral("0.00")), QLatin1Char('D'), 7)
                                     : QStringLiteral("Troco: ") + Untfuncoes::AcertaTexto(VEN_TROCO.format(QStringLiteral("0.00")), QLatin1Char('D'), 9));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguardando confirmação do Consumidor..."), false, false);
        const bool aceito = chamarOuAvisar(GanchosFechamento::instancia().ConfirmarNoPinPad,
                                           {true, QStringLiteral("A confirmação no PIN pad")}, linha)
                                .value_or(false);
        Untfuncoes::Mensagem(QString(), QString(), false, false, false); // the waiting message goes
        if (!aceito)
            return Resultado::Ficar;
    } else if (!confirmado && !gorjetaPossivel && !p.bAutoAtendimento && !p.bSemConfirmacao
               && !Untfuncoes::Confirmar(textoResultado + QStringLiteral("\n\nCONFIRMA FECHAMENTO?"))) {
        return Resultado::Ficar;
    }
    p.bFinalizando = true;
    if (VEN_TROCO > Currency())
        Untfuncoes::Display(QStringLiteral("Troco: ") + VEN_TROCO.format(QStringLiteral("###,###,##0.00")).leftJustified(13, QLatin1Char(' '), true),
                            QString());
    else if (VEN_VLRCVALE > Currency())
        Untfuncoes::Display(QStringLiteral("Contra-vale: ") + VEN_VLRCVALE.format(QStringLiteral("###,###,##0.00")).leftJustified(7, QLatin1Char(' '), true),
                            QString());
    else if (VEN_GORJETA > Currency())
        Untfuncoes::Display(QStringLiteral("Gorjeta: ") + VEN_GORJETA.format(QStringLiteral("###,###,##0.00")).leftJustified(7, QLatin1Char(' '), true),
                            QString());
    // Additional information and pager.
    informacaoAdicional();
    if (!pager()) {
        p.bFinalizando = false;
        return Resultado::Ficar;
    }
    // The result stays up while the fiscal steps run.
    if (!p.bAutoAtendimento)
        Untfuncoes::Mensagem(kAtencao, textoResultado, false, false);
    numeroPedido();
    montarFinalizadores();
    if (!transacoesCartao()) {
        p.bFinalizando = false;
        if (!p.bAutoAtendimento)
            Untfuncoes::Mensagem(QString(), QString(), false, false, false); // closes the result box
        return Resultado::Ficar;
    }
    totaisCartao();
    // The fee charged as a product line.
    if (!itemTaxa())
        return perderNaTaxa(true);
    return p.bFinalizarCupFiscal ? caminhoFiscal() : caminhoNaoFiscal();
}

bool FechamentoTouch::identificarConsumidor()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const Currency limite = r2(Currency::fromString(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_NFCEVALIDENTCLIOBRIG")).trimmed()));
    const bool valores = limite > Currency() && r2(p.vVlrPagar) >= limite;
    const bool obrigatoria = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons && valores;
    // The document asked at the payment ("D"): the touch screen asks it of counter sales; the
    // keyboard screen of every sale type, where the fiscal printer is not of model 2.
    const bool regraD = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("D");
    const bool tecladoD = p.telaTecladoAtiva() && regraD && MDIdentity(md).iECF != 2;
    const bool naPagamento = (p.iTipoVenda == 1 && regraD) || tecladoD;
    if (!obrigatoria && !naPagamento)
        return true;
    if (p.iTipoVenda == 5)
        return true;
    if (p.iTipoVenda == tvDelivery) {
        identificarDelivery();
        return true;
    }
    GanchosFechamento &g = GanchosFechamento::instancia();
    // The counter's, table's or tab card's customer is the one this identification gives, or none.
    if (g.LimparClienteModo)
        g.LimparClienteModo(p.iTipoVenda);
    if ((p.iTipoVenda == 1 || p.iTipoVenda == 3 || p.iTipoVenda == 4 || p.iTipoVenda == 2) && valores) {
        // The mandatory customer search.
        MDInput(md).DesbloquearTecladoMouse();
        int cliente = 0;
        QString nome, documento;
        if (m_d.consultarCliente) {
            if (!m_d.consultarCliente(p.iTipoVenda, cliente, nome, documento))
                return false;
        } else {
            // The touch customer search, the operator choosing the kind.
            TelasCliente::Consulta c;
            c.TipoVenda = p.iTipoVenda;
            c.Padrao = u'N'; // the search opens by name
            c.Touch = true;
            QString fone;
            if (!TelasCliente::instancia().ConsultarCliente(c, cliente, fone, documento))
                return false;
            nome = MDIdentity(md).sNome_ClientePesquisado;
        }
        ClientDataSet *modo = p.iTipoVenda == 1 ? &MDVenda(md).cdsVendaBalcao
                              : p.iTipoVenda == 3 ? &MDVenda(md).cdsVendaMesa
                              : p.iTipoVenda == 4 ? &MDVenda(md).cdsVendaCartao
                                                  : nullptr;
        if (cliente >= 1 && modo && modo->Active() && !modo->IsEmpty() && modo->hasField(QStringLiteral("CLI_CODIGO"))) {
            modo->Edit();
            modo->setValue(QStringLiteral("CLI_CODIGO"), cliente);
            modo->Post();
        }
        const int tipo = gravarDocumento(documento, nome, QString(), 0, !nome.isEmpty(), false);
        if (m_d.exibirCliente)
            m_d.exibirCliente(nome);
        if (g.GuardarClienteModo)
            g.GuardarClienteModo(p.iTipoVenda, cliente, documento, tipo);
        return true;
    }
    identificarConsumidorOpcional(tecladoD);
    return true;
}

void FechamentoTouch::identificarDelivery()
{
    // A delivery order without a document: the order's customer registration, the CPF/CNPJ
    // required where the terminal issues the invoice that needs it. What it returns goes to the
    // order's module; the sale takes the name. A cancelled registration leaves things as they were.
    TMDCore &md = ModuloAtual();
    GanchosFechamento &g = GanchosFechamento::instancia();
    if (g.DocumentoDelivery && !g.DocumentoDelivery().trimmed().isEmpty())
        return;
    TelasCliente::Cadastro cad;
    if (g.ClienteDoModo) {
        const ClienteModoVenda c = g.ClienteDoModo(tvDelivery);
        cad.CLI_CODIGO = c.CLI_CODIGO;
        cad.Nome = c.CLI_NOME;
    }
    cad.TipoVenda = tvDelivery;
    cad.DocumentoObrigatorio = MDIdentity(md).iPDV_TIPOEMISSAOQFX == 1;
    MDInput(md).DesbloquearTecladoMouse();
    if (!chamarOuAvisar(TelasCliente::instancia().CadastrarCliente, {true, QStringLiteral("O cadastro do cliente")}, cad).value_or(false))
        return;
    if (g.GuardarClienteDelivery)
        g.GuardarClienteDelivery(cad.CLI_CODIGO, cad.DOI_CODIGO, cad.Nome, cad.Fone, cad.Documento);
    if (!cad.Nome.trimmed().isEmpty()) {
        ClientDataSet &v = MDVenda(md).cdsVenda;
        v.Edit();
        v.setValue(QStringLiteral("VEN_NOMECLI"), cad.Nome);
        v.Post();
    }
    if (m_d.exibirCliente)
        m_d.exibirCliente(cad.Nome);
}

void FechamentoTouch::identificarConsumidorOpcional(bool Forcado)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    if (!apenasNumeros(v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString()).isEmpty())
        return;
    QString documento = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
    QString nome = v.FieldByName(QStringLiteral("VEN_NOMECLI")).asString();
    QString endereco = v.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString();
    int tipo = int(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    const bool mesa = p.iTipoVenda == 3 || p.iTipoVenda == 4;
    const bool pergunta = (p.iTipoVenda == 1 && !p.bAutoAtendimento && cfgS(QStringLiteral("CFG_BALIDENTCLIAUTO"))) || mesa || Forcado;
    if (!pergunta)
        return;
    const bool momentoD = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("D");
    if (!((momentoD && MDIdentity(md).iECF != 2) || mesa))
        return;
    if (!m_d.identificarCliente)
        return;
    if (!m_d.identificarCliente(p.iTipoVenda, tipo, documento, nome, endereco))
        return;
    const int escrito = gravarDocumento(documento, nome, endereco, tipo, !nome.isEmpty(), !endereco.isEmpty());
    if (m_d.exibirCliente)
        m_d.exibirCliente(nome);
    // The sale mode's module opens the table's or the tab card's coupon with this document.
    if (GanchosFechamento &g = GanchosFechamento::instancia(); g.GuardarClienteModo)
        g.GuardarClienteModo(p.iTipoVenda, 0, documento, escrito);
}

bool FechamentoTouch::excedente(bool &gorjetaPossivel)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    gorjetaPossivel = false;
    if (r2(p.vVlrPagar) >= r2(p.vVlrPago)) {
        textoResultado = QStringLiteral("Conta ok!");
        return true;
    }
    const Currency excesso = p.vVlrPago - p.vVlrPagar;
    // The excess becomes a credit voucher unless a payment's method does not issue vouchers; a
    // payment whose method is not on the list does not count.
    bool contraVale = true;
    ClientDataSet &f = MDVenda(md).cdsVendaFinal;
    for (f.First(); !f.Eof(); f.Next()) {
        const int l = p.LinhaFinalizador(int(f.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()));
        if (l >= 0 && p.finalizadores[size_t(l)].FIN_EMITCVALE.toUpper() != QLatin1String("S")) {
            contraVale = false;
            break;
        }
    }
    static const char *const gorjetas[] = {"CFG_BALGORJETA", "CFG_DELGORJETA", "CFG_MESGORJETA", "CFG_CARGORJETA", "CFG_MANGORJETA"};
    gorjetaPossivel = p.iTipoVenda >= 1 && p.iTipoVenda <= 5 && cfgS(QString::fromLatin1(gorjetas[p.iTipoVenda - 1]));
    // Every closing hands the tip dialog in (the screens, or the payment screens' registration for
    // the closings without a screen); without one the excess is change or a voucher.
    gorjetaPossivel = gorjetaPossivel && bool(m_d.gorjeta);
    if (gorjetaPossivel) {
        bool gorjeta = false;
        const int foco = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_GORJETA")).asCurrency() > Currency() ? 2 : 1;
        if (!m_d.gorjeta(contraVale, excesso, foco, gorjeta)) {
            f.First();
            return false;
        }
        if (gorjeta) {
            VEN_GORJETA = excesso;
            textoResultado = QStringLiteral("Conta ok!");
            exibirExcedente(QStringLiteral("Gorjeta"), excesso);
            return true;
        }
    }
    if (contraVale) {
        VEN_VLRCVALE = excesso;
        textoResultado = QStringLiteral("Contra-Vale: ") + moeda(excesso);
        exibirExcedente(QStringLiteral("Contra-Vale"), excesso);
    } else {
        VEN_TROCO = excesso;
        textoResultado = QStringLiteral("Troco: ") + moeda(excesso);
        exibirExcedente(QStringLiteral("Troco"), excesso);
    }
    return true;
}

bool FechamentoTouch::confirmarNoPinPad() const
{
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (!MDIdentity(md).bTEF_CONFIRMTOTVENDAPINPAD || !p.ExisteTEF())
        return false;
    const bool tipo = (p.iTipoVenda == tvBalcao && !p.bAutoAtendimento)
                      || (p.iTipoVenda == tvCartao && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S"));
    if (!tipo)
        return false;
    // A card payment of the credit operation confirms on the PIN pad by itself.
    ClientDataSet &f = MDVenda(md).cdsVendaFinal;
    for (f.First(); !f.Eof(); f.Next()) {
        const int l = p.LinhaFinalizador(int(f.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()));
        if (l >= 0 && p.finalizadores[size_t(l)].FIN_TEF == QLatin1String("CRT"))
            return false;
    }
    return true;
}

void FechamentoTouch::exibirExcedente(const QString &rotulo, Currency valor) const
{
    if (m_d.exibirExcedente)
        m_d.exibirExcedente(rotulo, valor);
}

void FechamentoTouch::informacaoAdicional()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (p.iTipoVenda == tvCartao) {
        // A tab card closed here (at once too) is asked under the card's own settings.
        if (!p.bAutoAtendimento)
            (void)chamarOuAvisar(GanchosFechamento::instancia().InformacaoAdicionalCartao,
                                 {cfgS(QStringLiteral("CFG_CARPEGARINF")), QStringLiteral("A informação adicional do cartão")},
                                 p.sModoTela == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("TS"));
        return;
    }
    QString prefixo;
    if (p.iTipoVenda == 1)
        prefixo = QStringLiteral("CFG_BAL");
    else if (p.iTipoVenda == 2)
        prefixo = QStringLiteral("CFG_DEL");
    if (prefixo.isEmpty() || !cfgS(prefixo + QStringLiteral("PEGARINF")) || p.bAutoAtendimento)
        return;
    m_infLegenda = MDSettings(md).LerConfiguracao(prefixo + QStringLiteral("INFLEGENDA"));
    const QString tipo = MDSettings(md).LerConfiguracao(prefixo + QStringLiteral("INFTIPO"));
    const bool naoNulo = MDSettings(md).LerConfiguracao(prefixo + QStringLiteral("INFNAONULO")) == QLatin1String("S");
    // The touch counter's keyboards take a text ("X") or a number ("N") only; the keyboard
    // counter's box, and the keyboard payment screen's, take every kind.
    const bool soTouch = m_d.informacaoTodoTipo ? !*m_d.informacaoTodoTipo
                                                : MDIdentity(md).bPDV_TOUCHVDBALCAO && !p.telaTecladoAtiva();
    if ((soTouch && tipo != QLatin1String("X") && tipo != QLatin1String("N")) || !m_d.informacaoAdicional)
        return;
    m_pediuInformacao = true;
    MDInput(md).DesbloquearTecladoMouse();
    QString resposta;
    if (!m_d.informacaoAdicional(m_infLegenda, tipo, naoNulo, resposta))
        return;
    m_infResposta = resposta;
    ClientDataSet &v = MDVenda(md).cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_INFADICIONAL"), m_infLegenda + QLatin1Char(' ') + resposta);
    v.Post();
}

bool FechamentoTouch::pager()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (p.iTipoVenda != 1 || !cfgS(QStringLiteral("CFG_BALIDENTIFICARPAGER")) || !MDIdentity(md).bPDV_PAGER)
        return true;
    // Every closing hands the pager dialog in; without one the sale ends without a pager.
    if (!m_d.pager)
        return true;
    MDInput(md).DesbloquearTecladoMouse();
    int pager = 0;
    if (!m_d.pager(pager))
        return true;
    ClientDataSet &pg = MDVenda(md).cdsVendaPager;
    if (pg.Active()) {
        if (pg.IsEmpty()) {
            pg.Append();
            pg.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity(md).iLojaPadrao);
            pg.setValue(QStringLiteral("CAI_DATA"), MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")));
            pg.setValue(QStringLiteral("VEN_CONTROLE"), p.iVEN_CONTROLE);
        } else {
            pg.Edit();
        }
        pg.setValue(QStringLiteral("PGE_CODIGO"), pager);
        pg.setValue(QStringLiteral("VPG_SITUACAO"), QStringLiteral("A"));
        pg.Post();
    }
    return true;
}

void FechamentoTouch::numeroPedido()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (!cfgS(QStringLiteral("CFG_CTRLIMPRUNICOBALCAODELIVERY")) || (p.iTipoVenda != 1 && p.iTipoVenda != 2))
        return;
    ClientDataSet &modo = p.iTipoVenda == 1 ? MDVenda(md).cdsVendaBalcao : MDVenda(md).cdsVendaDelivery;
    if (!modo.Active() || modo.IsEmpty())
        return;
    if (p.iTipoVenda == 2 && modo.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger() > 0)
        return;
    bool naoImpresso = false;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        naoImpresso = naoImpresso || it.FieldByName(QStringLiteral("VIT_IMPR")).asString().toUpper() != QLatin1String("S");
    if (!naoImpresso)
        return;
    int numero = MDCounters(md).GerarControleData(MDIdentity(md).iLojaPadrao, MDIdentity(md).dCAI_DATA, QStringLiteral("OIM_CONTROLE"));
    if (numero <= 0)
        return;
    // Stores that do not call orders in sequence scramble the day's number (either sale type).
    if (cfgS(QStringLiteral("CFG_BALCTRLALEATORIO")))
        numero = Untfuncoes::Randomico(numero);
    m_deuNumeroPedido = true;
    m_OIM_CONTROLE = numero;
    modo.Edit();
    modo.setValue(QStringLiteral("OIM_CONTROLE"), numero);
    modo.Post();
    // Items sent to the production displays as they were launched are already there: their rows
    // take the number too, so the kitchen calls the order by it.
    const bool porLancto = p.iTipoVenda == tvBalcao ? cfgS(QStringLiteral("CFG_BALTRPPORLANCTO"))
                                                    : cfgS(QStringLiteral("CFG_DELTRPPORLANCTO"));
    if (porLancto)
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_SENHA = :SENHA WHERE LOJ_CODIGO = :LOJ AND VEN_CONTROLE = :VEN "
                                                        "AND CAI_DATA = :DATA"),
                                         3, TMDDatabase::ibtAuxiliar,
                                         {{"SENHA", numero},
                                          {"LOJ", MDIdentity(md).iLojaPadrao},
                                          {"VEN", p.iVEN_CONTROLE},
                                          {"DATA", MDIdentity(md).dCAI_DATA}}); // a failure is shown and logged there
}

void FechamentoTouch::montarFinalizadores()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    // Credits of the sale join the summary.
    ClientDataSet &fi = MDVenda(md).cdsFina;
    ClientDataSet &cr = MDVenda(md).cdsVendaCredito;
    if (cr.Active())
        for (cr.First(); !cr.Eof(); cr.Next()) {
            const int codigo = int(cr.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
            const Currency valor = cr.FieldByName(QStringLiteral("VCR_VALOR")).asCurrency();
            if (fi.Locate(QStringLiteral("Codigo"), {codigo})) {
                fi.Edit();
                fi.setValue(QStringLiteral("Valor"), fi.FieldByName(QStringLiteral("Valor")).asCurrency() + valor);
                fi.Post();
                continue;
            }
            const int l = p.LinhaFinalizador(codigo);
            if (l < 0)
                continue;
            const MetodoPagamento &m = p.finalizadores[size_t(l)];
            // A credit taken with a card method carries the method's card operation on a store
            // that works with cards, like any payment of the sale, so the card is charged at the
            // closing; on a store without cards no operation is carried, since no card client would
            // take it. Both screens close the same way: a keyboard closing that dropped the
            // operation on a card store would send the credit to the printer as card money no card
            // was ever charged for.
            const bool tef = cfgS(QStringLiteral("CFG_TEF"));
            fi.Append();
            fi.setValue(QStringLiteral("Codigo"), codigo);
            fi.setValue(QStringLiteral("Nome"), m.FIN_NOME);
            fi.setValue(QStringLiteral("Valor"), valor);
            fi.setValue(QStringLiteral("TEFOpera"), tef ? m.FIN_TEF.trimmed() : QString());
            fi.setValue(QStringLiteral("TEF_REDE"), tef ? m.FIN_REDETEF.toUpper() : QString());
            fi.setValue(QStringLiteral("EmiteCVale"), m.FIN_EMITCVALE.toUpper());
            fi.setValue(QStringLiteral("ContraVale"), m.FIN_CVALE.toUpper());
            fi.setValue(QStringLiteral("ValidarTicket"), m.FIN_VALIDARTICKET.toUpper());
            fi.setValue(QStringLiteral("AutGerente"), m.FIN_AUTGERENTE.toUpper());
            fi.setValue(QStringLiteral("VAL_CODIGO"), m.VAL_CODIGO);
            fi.setValue(QStringLiteral("ECF_DESCRICAO"), m.ECF_DESCRICAO);
            fi.setValue(QStringLiteral("TEF_TRANSACAOEFETUADA"), QStringLiteral("N"));
            fi.Post();
        }
    p.aFinalizadores.clear();
    // The cash row hands out the change; card payments go last so the printer takes them last.
    m_vlrDinheiroLiquido = Currency();
    std::vector<tFinalizadores> lista;
    bool ultimoCartao = false;
    int ultimoNum = -1;
    const bool clienteCartao = p.ExisteTEF();
    for (fi.First(); !fi.Eof(); fi.Next()) {
        tFinalizadores t;
        t.VFI_NUMFINA = int(fi.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
        t.Codigo = int(fi.FieldByName(QStringLiteral("Codigo")).asInteger());
        t.Nome = fi.FieldByName(QStringLiteral("Nome")).asString().left(16);
        t.Valor = fi.FieldByName(QStringLiteral("Valor")).asCurrency();
        t.FormaFiscal = fi.FieldByName(QStringLiteral("FormaFiscal")).asString();
        t.TEFOpera = fi.FieldByName(QStringLiteral("TEFOpera")).asString();
        t.TEF_REDE = fi.FieldByName(QStringLiteral("TEF_REDE")).asString();
        t.EmiteCVale = fi.FieldByName(QStringLiteral("EmiteCVale")).asString();
        t.ContraVale = fi.FieldByName(QStringLiteral("ContraVale")).asString();
        t.ValidarTicket = fi.FieldByName(QStringLiteral("ValidarTicket")).asString();
        t.AutGerente = fi.FieldByName(QStringLiteral("AutGerente")).asString();
        // A method the printer has no name for is taken under its own name.
        const QString ecf = fi.FieldByName(QStringLiteral("ECF_DESCRICAO")).asString();
        t.ECF_DESCRICAO = (ecf.isEmpty() ? t.Nome : ecf).left(16);
        t.TEF_TRANSACAOEFETUADA = fi.FieldByName(QStringLiteral("TEF_TRANSACAOEFETUADA")).asString() == QLatin1String("S");
        t.VAL_CODIGO = int(fi.FieldByName(QStringLiteral("VAL_CODIGO")).asInteger());
        if (t.VFI_NUMFINA > ultimoNum) {
            ultimoNum = t.VFI_NUMFINA;
            ultimoCartao = !t.TEFOpera.trimmed().isEmpty();
        }
        if (t.Codigo == 1 && VEN_TROCO > Currency() && !clienteCartao)
            m_vlrDinheiroLiquido = t.Valor - VEN_TROCO;
        lista.push_back(t);
    }
    // The dedicated and SiTef clients take the payments as entered; the file client wants its
    // card payments after the others, grouped by operation.
    const bool cartoesPorUltimo = ultimoCartao && !clienteCartao;
    std::stable_sort(lista.begin(), lista.end(), [&](const tFinalizadores &a, const tFinalizadores &b) {
        if (cartoesPorUltimo) {
            const QString oa = a.TEFOpera.trimmed(), ob = b.TEFOpera.trimmed();
            if (oa != ob)
                return oa < ob;
        }
        return a.VFI_NUMFINA < b.VFI_NUMFINA;
    });
    for (tFinalizadores &t : lista) {
        if (t.Codigo == 1 && m_vlrDinheiroLiquido > Currency() && cartoesPorUltimo)
            t.Valor = m_vlrDinheiroLiquido;
        p.aFinalizadores.push_back(t);
        if (t.EmiteCVale == QLatin1String("S")) {
            m_cvaleECF = t.ECF_DESCRICAO;
            m_cvaleValor = t.Valor.format(QStringLiteral("########0.00"));
        }
    }
}

void FechamentoTouch::cartaoRegistrado(tFinalizadores &t)
{
    // The card kind chosen on the screen (credit, debit, voucher) becomes the store's registered
    // card method of that kind: the only one, or the one the operator picks.
    PagamentoTouch &p = m_p;
    const int l = p.LinhaFinalizador(t.Codigo);
    const QString letra = l < 0 ? QString() : p.finalizadores[size_t(l)].FIN_TIPOELETRONICO;
    FinalizadorEscolha escolha;
    if (!m_d.selecionarFinalizador
        || !m_d.selecionarFinalizador(p.iTipoVenda, letra, escolha.FIN_CODIGO, escolha.FIN_NOME, escolha.ECF_DESCRICAO))
        return; // the payment keeps its method
    if (escolha.FIN_CODIGO > 0)
        trocarMetodo(t, escolha);
}

void FechamentoTouch::trocarMetodo(tFinalizadores &t, const FinalizadorEscolha &escolha)
{
    TMDCore &md = ModuloAtual();
    if (escolha.FIN_CODIGO == t.Codigo)
        return;
    const int antes = t.Codigo;
    t.Codigo = escolha.FIN_CODIGO;
    t.Nome = escolha.FIN_NOME.left(16);
    if (!escolha.ECF_DESCRICAO.trimmed().isEmpty())
        t.ECF_DESCRICAO = escolha.ECF_DESCRICAO.left(16);
    // the payment row and the closing's list of methods (whose code column is "Codigo")
    for (auto [ds, coluna] : {std::pair{&MDVenda(md).cdsVendaFinal, QStringLiteral("FIN_CODIGO")},
                              std::pair{&MDVenda(md).cdsFina, QStringLiteral("Codigo")}})
        if (ds->Locate(QStringLiteral("VFI_NUMFINA"), {t.VFI_NUMFINA}) && int(ds->FieldByName(coluna).asInteger()) == antes) {
            ds->Edit();
            ds->setValue(coluna, t.Codigo);
            if (coluna == QLatin1String("Codigo")) {
                ds->setValue(QStringLiteral("Nome"), t.Nome);
                ds->setValue(QStringLiteral("ECF_DESCRICAO"), t.ECF_DESCRICAO);
            } else if (ds->hasField(QStringLiteral("FIN_NOME"))) {
                ds->setValue(QStringLiteral("FIN_NOME"), escolha.FIN_NOME);
            }
            ds->Post();
        }
    GanchosFechamento &g = GanchosFechamento::instancia();
    if (g.AlterarFinalizadorCartao)
        g.AlterarFinalizadorCartao(t.Codigo);
}

void FechamentoTouch::ajustarValorCartao(tFinalizadores &t, Currency delta)
{
    TMDCore &md = ModuloAtual();
    t.Valor += delta;
    for (auto [ds, coluna] : {std::pair{&MDVenda(md).cdsVendaFinal, QStringLiteral("VFI_VALOR")},
                              std::pair{&MDVenda(md).cdsFina, QStringLiteral("Valor")}})
        if (ds->Locate(QStringLiteral("VFI_NUMFINA"), {t.VFI_NUMFINA})) {
            ds->Edit();
            ds->setValue(coluna, ds->FieldByName(coluna).asCurrency() + delta);
            ds->Post();
        }
}

void FechamentoTouch::metodoDaBandeira(tFinalizadores &t, const QString &letra, const RespostaCartao &r)
{
    // The store's card settings name the method of each brand: by the network's name for the file
    // client, by the four-digit brand code for the dedicated and SiTef clients.
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    QString sql = QStringLiteral("SELECT C.FIN_CODIGO, F.FIN_NOME, ")
                  + (nfce ? QStringLiteral("F.FIN_NOME AS ECF_DESCRICAO ") : QStringLiteral("E.ECF_DESCRICAO "))
                  + QStringLiteral("FROM CONFIGFINALIZADORTEF C INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = C.LOJ_CODIGO AND "
                                   "F.FIN_CODIGO = C.FIN_CODIGO ");
    SqlParams par{{"LOJ", MDIdentity(md).iLojaPadrao}};
    if (!nfce) {
        sql += QStringLiteral("INNER JOIN CADFINALIZADORECF E ON E.LOJ_CODIGO = C.LOJ_CODIGO AND E.FIN_CODIGO = C.FIN_CODIGO AND "
                              "E.PDV_CODIGO = :PDV ");
        par.push_back({"PDV", MDIdentity(md).iPDV_CODIGO});
    }
    sql += QStringLiteral("WHERE C.LOJ_CODIGO = :LOJ AND C.CFT_DESCRICAO <> '' AND COALESCE(F.FIN_ATIVO, 'S') = 'S' ");
    if (r.Dedicado) {
        sql += QStringLiteral("AND C.CFT_TIPO = :TIPO AND F.FIN_TIPOELETRONICO = :LETRA AND C.CFT_DESCRICAO = :DESCR ");
        par.push_back({"TIPO", MDIdentity(md).sTEF_DTEF == QLatin1String("S") ? QStringLiteral("D") : QStringLiteral("S")});
        par.push_back({"LETRA", letra.isEmpty() ? QStringLiteral("0") : letra});
        par.push_back({"DESCR", QStringLiteral("%1").arg(r.Bandeira, 4, 10, QLatin1Char('0'))});
    } else {
        sql += QStringLiteral("AND C.CFT_TIPO = 'E' AND UPPER(C.CFT_DESCRICAO) = :DESCR ");
        par.push_back({"DESCR", r.Rede.trimmed().toUpper()});
    }
    sql += QStringLiteral("ORDER BY C.FIN_CODIGO");
    // The first method a query finds (FIN_CODIGO, FIN_NOME, ECF_DESCRICAO) takes the payment;
    // false when none (a failed query was shown by the database layer: the payment keeps its method).
    auto tomarPrimeiro = [&](const QString &consulta, const SqlParams &parametros) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(consulta, ds, TMDDatabase::ibtAuxiliar, parametros) != TMDDatabase::rsOk)
            return true;
        const bool achou = !ds->Eof();
        FinalizadorEscolha e;
        if (achou)
            e = {int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                 ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString()};
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtAuxiliar);
        if (achou)
            trocarMetodo(t, e);
        return achou;
    };
    if (tomarPrimeiro(sql, par))
        return;
    if (p.bAutoAtendimento) {
        // The kiosk pays with its terminal's card method.
        SqlParams k{{"LOJ", MDIdentity(md).iLojaPadrao}, {"FIN", MDIdentity(md).iPDV_BALCODFINAAUTOATEND}};
        if (!nfce)
            k.push_back({"PDV", MDIdentity(md).iPDV_CODIGO});
        (void)tomarPrimeiro(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, ")
                                + (nfce ? QStringLiteral("F.FIN_NOME AS ECF_DESCRICAO FROM CADFINALIZADOR F ")
                                        : QStringLiteral("E.ECF_DESCRICAO FROM CADFINALIZADOR F INNER JOIN CADFINALIZADORECF E ON "
                                                         "E.LOJ_CODIGO = F.LOJ_CODIGO AND E.FIN_CODIGO = F.FIN_CODIGO AND E.PDV_CODIGO = :PDV "))
                                + QStringLiteral("WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_CODIGO = :FIN"),
                            k); // none found: the payment keeps its method
        return;
    }
    // No method for the brand: the operator picks the method of the card kind (cancelled: the
    // payment keeps its method).
    cartaoRegistrado(t);
}

void FechamentoTouch::linhaCartao(const tFinalizadores &t, const RespostaCartao &resposta)
{
    // The transaction's record beside the payment. What does not convert is logged, never a stop.
    TMDCore &md = ModuloAtual();
    auto logConversao = [&](const char *tipo, const char *campo, const char *origem, const QString &valor) {
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF"),
                                   QStringLiteral("Erro de conversão de string para %1 no campo %2 da tabela VendaFinalTEF. TEF_ID = ")
                                           .arg(QString::fromLatin1(tipo), QString::fromLatin1(campo))
                                       + QString::number(resposta.TEF_ID) + QStringLiteral(" VEN_CONTROLE = ") + QString::number(m_p.iVEN_CONTROLE)
                                       + QStringLiteral(" dDadosOperacaoTEF.") + QString::fromLatin1(origem) + QStringLiteral(" = ") + valor);
    };
    ClientDataSet &tef = MDVenda(md).cdsVendaFinalTEF;
    int seq = 0;
    for (tef.First(); !tef.Eof(); tef.Next())
        seq = std::max(seq, int(tef.FieldByName(QStringLiteral("VFT_SEQUENCIA")).asInteger()));
    tef.Append();
    for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        tef.setValue(QString::fromLatin1(c), MDVenda(md).cdsVenda.FieldByName(QString::fromLatin1(c)));
    tef.setValue(QStringLiteral("VFT_SEQUENCIA"), seq + 1);
    // The file client's record names its payment only in the dedicated mode.
    tef.setValue(QStringLiteral("VFI_NUMFINA"), resposta.Dedicado || m_p.ExisteTEF() || MDIdentity(md).bTEF_DEDICADO ? t.VFI_NUMFINA : 0);
    tef.setValue(QStringLiteral("FIN_CODIGO"), t.Codigo);
    tef.setValue(QStringLiteral("VFT_VALOR"), t.Valor);
    tef.setValue(QStringLiteral("VFT_DATAVENDA"), resposta.DataVenda.isValid() ? resposta.DataVenda : MDIdentity(md).dCAI_DATA);
    bool ok = false;
    const qint64 nsu = resposta.NSU.trimmed().toLongLong(&ok);
    if (ok)
        tef.setValue(QStringLiteral("VFT_NSU"), nsu);
    tef.setValue(QStringLiteral("VFT_AUTORIZACAO"),
                 (resposta.Autorizacao.trimmed().isEmpty() ? resposta.NSU.trimmed() : resposta.Autorizacao.trimmed()).left(12));
    tef.setValue(QStringLiteral("VFT_TEFDEDICADO"), resposta.Dedicado || MDIdentity(md).bTEF_DEDICADO ? QStringLiteral("S") : QStringLiteral("N"));
    if (!resposta.Dedicado) {
        // The file client's instalments; one when the answer has no number.
        if (!resposta.DataVenda.isValid())
            logConversao("data", "VFT_DATAVENDA", "TEF_022", resposta.TextoData);
        if (!ok)
            logConversao("float", "VFT_NSU", "TEF_012", resposta.NSU);
        bool parcelasOk = false;
        const int parcelas = resposta.TextoParcelas.trimmed().toInt(&parcelasOk);
        if (!parcelasOk && !resposta.TextoParcelas.trimmed().isEmpty())
            logConversao("integer", "VFT_QTDEPARCELA", "TEF_018", resposta.TextoParcelas);
        tef.setValue(QStringLiteral("VFT_QTDEPARCELA"), parcelasOk ? parcelas : 1);
    }
    const int adm = MDVenda(md).BuscAdmiFina(t.Codigo);
    if (adm >= 1)
        tef.setValue(QStringLiteral("ADM_CODIGO"), adm);
    tef.Post();
}

void FechamentoTouch::totaisCartao()
{
    // A network's discount lowers the sale; a withdrawal is handed out with the change.
    PagamentoTouch &p = m_p;
    const Currency desconto = r2(p.vVlrDescontoTEF), saque = r2(p.vVlrSaqueTEF);
    if (desconto > Currency()) {
        p.vVlrDescto = r2(p.vVlrDescto + desconto);
        p.vVlrTotal -= desconto;
        p.vVlrPago -= desconto;
    }
    if (saque > Currency()) {
        VEN_TROCO += saque;
        p.vVlrPago += saque;
    }
    p.vVlrDescontoTEF = p.vVlrSaqueTEF = Currency();
}

QString FechamentoTouch::numeroCupomCartao() const
{
    // The coupon number the card client is told: none on an electronic invoice; the coupon this
    // closing opens when the sale has none yet or is a table or tab-card sale, whose coupon is
    // opened only after the card step (the printer's current number, or the next one on the
    // printers that count the open coupon only once it is closed); the sale's otherwise.
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons)
        return QStringLiteral("0");
    const QString coo = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_COO")).asString().trimmed();
    if (!p.bFinalizarCupFiscal)
        return coo;
    if (coo.toLongLong() != 0 && p.iTipoVenda != tvMesa && p.iTipoVenda != tvCartao)
        return QString::number(coo.toLongLong());
    QString atual;
    if (!Untecf::NumeroCupom(MDIdentity(md).iECF, atual))
        return coo.isEmpty() ? QStringLiteral("0") : coo; // the printer did not answer: what the sale holds
    const qint64 n = atual.trimmed().toLongLong();
    const int modelo = MDIdentity(md).iECF;
    const bool mesmo = (modelo == 1 || modelo == 3) && (p.iTipoVenda == tvBalcao || p.iTipoVenda == tvDelivery) && !p.bAutoAtendimento;
    return QString::number(mesmo ? n : n + 1);
}

bool FechamentoTouch::transacoesCartao()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    GanchosFechamento &g = GanchosFechamento::instancia();
    // The kiosk's card is taken here whatever the fiscal software's version: no other step of
    // the kiosk takes it, and skipping it would store a card payment no host approved.
    for (tFinalizadores &t : p.aFinalizadores) {
        if (t.TEFOpera.trimmed().isEmpty() || t.TEF_TRANSACAOEFETUADA)
            continue;
        auto desfazerPagamento = [&](bool recusada) {
            // A refusal of the plain file client cannot keep part of a sale's payments: every
            // payment goes and the operator enters them again.
            if (recusada && !MDIdentity(md).bTEF_DEDICADO && !p.ExisteTEF()) {
                p.CancelarFinalizadores();
                p.CalcularValorSugestao();
                return;
            }
            // The refused card payment goes; the others stay for another try.
            ClientDataSet &f = MDVenda(md).cdsVendaFinal;
            if (f.Locate(QStringLiteral("VFI_NUMFINA"), {t.VFI_NUMFINA})) {
                MDVenda(md).ExcluirVendaFinal();
                p.vVlrPago -= t.Valor;
            }
            if (MDVenda(md).cdsFina.Locate(QStringLiteral("VFI_NUMFINA"), {t.VFI_NUMFINA}))
                MDVenda(md).cdsFina.Delete();
            if (p.iQtdeTEF > 0)
                --p.iQtdeTEF;
            p.CalcularValorSugestao();
            p.DisplayTotal();
        };
        if (!g.TransacaoCartao) {
            MDInput(md).DesbloquearTecladoMouse();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cliente de cartão (TEF) não está disponível neste terminal. "
                                                          "O pagamento ") + t.Nome.trimmed()
                                               + QStringLiteral(" não foi feito: escolha outra forma de pagamento."));
            desfazerPagamento(false);
            return false;
        }
        PedidoCartao pedido;
        pedido.FIN_CODIGO = t.Codigo;
        pedido.Tipo = p.tTipoCartao;
        pedido.Valor = t.Valor;
        pedido.COO = numeroCupomCartao();
        pedido.TEFOpera = t.TEFOpera;
        pedido.TEF_REDE = t.TEF_REDE;
        pedido.VEN_CONTROLE = p.iVEN_CONTROLE;
        pedido.AutoAtendimento = p.bAutoAtendimento;
        pedido.Touch = p.sModoTela == QLatin1String("TS");
        pedido.Idioma = p.idioma;
        if (p.tTipoCartao == Untmd::trNone) {
            const int l = p.LinhaFinalizador(t.Codigo);
            const QString k = l < 0 ? QString() : p.finalizadores[size_t(l)].FIN_TIPOELETRONICO;
            pedido.Tipo = k == QLatin1String("C")   ? Untmd::trCartaoCredito
                          : k == QLatin1String("D") ? Untmd::trCartaoDebito
                          : k == QLatin1String("V") ? Untmd::trCartaoVoucher
                                                    : Untmd::trNone;
        }
        RespostaCartao resposta;
        if (!g.TransacaoCartao(pedido, resposta)) {
            MDInput(md).DesbloquearTecladoMouse();
            desfazerPagamento(true);
            return false;
        }
        p.bTEFPendente = p.bTEFPendente || resposta.ConfirmacaoPendente || resposta.Dedicado;
        t.TEF_TRANSACAOEFETUADA = true;
        if (MDVenda(md).cdsFina.Locate(QStringLiteral("VFI_NUMFINA"), {t.VFI_NUMFINA})) {
            MDVenda(md).cdsFina.Edit();
            MDVenda(md).cdsFina.setValue(QStringLiteral("TEF_TRANSACAOEFETUADA"), QStringLiteral("S"));
            MDVenda(md).cdsFina.Post();
        }
        // What the network granted or added changes the payment at once; the totals follow once
        // the card step ends.
        if (resposta.Desconto > Currency()) {
            ajustarValorCartao(t, -resposta.Desconto);
            p.vVlrDescontoTEF += resposta.Desconto;
        }
        if (resposta.Saque > Currency()) {
            ajustarValorCartao(t, resposta.Saque);
            p.vVlrSaqueTEF += resposta.Saque;
        }
        // The card brand's method: with the dedicated clients or the file client's dedicated mode;
        // the keyboard screen maps the file client's network name on every approved card.
        const bool arquivoGP = MDIdentity(md).sTEF_GP == QLatin1String("S") && !resposta.Dedicado;
        if (MDIdentity(md).bTEF_DEDICADO || resposta.Dedicado || (p.sModoTela == QLatin1String("D") && arquivoGP)) {
            const QString letra = pedido.Tipo == Untmd::trCartaoCredito   ? QStringLiteral("C")
                                  : pedido.Tipo == Untmd::trCartaoDebito  ? QStringLiteral("D")
                                  : pedido.Tipo == Untmd::trCartaoVoucher ? QStringLiteral("V")
                                                                          : QStringLiteral("0");
            metodoDaBandeira(t, letra, resposta);
        }
        // The file client's record is written only when its stored operation was read back.
        if (resposta.Dedicado || p.ExisteTEF() || resposta.TEF_ID != 0)
            linhaCartao(t, resposta);
        if (resposta.ValorAprovado > Currency() && resposta.ValorAprovado != t.Valor) {
            // A partial approval: the payment is the amount approved and the rest is still to pay.
            const Currency pedido = t.Valor;
            const Currency delta = resposta.ValorAprovado - t.Valor;
            ajustarValorCartao(t, delta);
            p.vVlrPago += delta;
            p.CalcularValorSugestao();
            p.DisplayTotal();
            if (delta < Currency()) {
                MDInput(md).DesbloquearTecladoMouse();
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cartão aprovou R$ ") + resposta.ValorAprovado.format(QStringLiteral("#,##0.00"))
                                                   + QStringLiteral(" de R$ ") + pedido.format(QStringLiteral("#,##0.00"))
                                                   + QStringLiteral(". Pague o restante com outra forma de pagamento."));
                return false;
            }
        }
        if (!MDIdentity(md).bTEF_DEDICADO && !resposta.Dedicado)
            break; // one card payment per closing with the plain file client
    }
    // A sale on a customer account pays its transferred part with the account's method.
    if (p.bVendaContaCliente) {
        tFinalizadores t;
        t.Codigo = int(MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FINACTACLIENTE")));
        const int l = p.LinhaFinalizador(t.Codigo);
        t.Nome = l < 0 ? QStringLiteral("CLIENTE") : p.finalizadores[size_t(l)].FIN_NOME.left(16);
        t.ECF_DESCRICAO = l < 0 ? QStringLiteral("CLIENTE") : (p.finalizadores[size_t(l)].ECF_DESCRICAO.isEmpty()
                                                                  ? t.Nome
                                                                  : p.finalizadores[size_t(l)].ECF_DESCRICAO.left(16));
        // A closing whose methods are narrowed (the unattended stations offer only their own) still
        // names the account's method as the printer knows it.
        DataSetPtr ds;
        if (l < 0
            && MDDatabase(md).Consultar(QStringLiteral("SELECT F.FIN_NOME, C.ECF_DESCRICAO FROM CADFINALIZADOR F LEFT JOIN CADFINALIZADORECF C "
                                                       "ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.PDV_CODIGO = :PDV AND C.FIN_CODIGO = F.FIN_CODIGO "
                                                       "WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_CODIGO = :FIN"),
                                        ds, TMDDatabase::ibtAuxiliar,
                                        {{"PDV", MDIdentity(md).iPDV_CODIGO}, {"LOJ", MDIdentity(md).iLojaPadrao}, {"FIN", t.Codigo}})
                   == TMDDatabase::rsOk
            && !ds->Eof()) {
            t.Nome = ds->FieldByName(QStringLiteral("FIN_NOME")).asString().trimmed().left(16);
            const QString ecf = ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString().trimmed();
            t.ECF_DESCRICAO = ecf.isEmpty() ? t.Nome : ecf.left(16);
        }
        t.Valor = r2(p.vVlrTransfCtaCliente);
        t.TEFOpera = QStringLiteral("   ");
        t.TEF_REDE = QStringLiteral("P");
        t.EmiteCVale = t.ContraVale = t.ValidarTicket = t.AutGerente = QStringLiteral("N");
        if (t.Valor > Currency())
            p.aFinalizadores.push_back(t);
    }
    return true;
}

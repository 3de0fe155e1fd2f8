// The end of a tab card: its fees (service charge, entrance, minimum consumption, table, cover and
// parking), the values of the cards joined under it, its payment on the shared payment screen, and
// its cancelling.
#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>

using namespace RegrasCartao;

namespace {

bool modoTeclado(const QString &m)
{
    return m == QLatin1String("D");
}

bool modoTouch(const QString &m)
{
    return m == QLatin1String("TS") || m == QLatin1String("TG") || m == QLatin1String("T");
}

// 10 % of the base, to four places and then to two by the printer's rule.
Currency dezPorCento(Currency base)
{
    return Untfuncoes::ArredondarPercentual({Currency(10), base}, 2);
}

// The additional-value dialog of one kind, when its unit value is set and the mode shows it; a
// dialog closed without confirming leaves the values as they were.
void valorAdicional(const QString &ModoVenda, QChar tipo, Currency unitario, int &qtde, Currency &total)
{
    int q = qtde;
    Currency t;
    const std::optional<bool> r = chamarOuAvisar(TmdCartao::Telas::instancia().VlrAdicional,
                                                 {true, QStringLiteral("O valor adicional")}, ModoVenda, tipo, unitario, q, t);
    if (r.value_or(false))
        qtde = q, total = t;
}

} // namespace

Currency TmdCartao::CalcTotProdutoCartaoPrincipal()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return {};
    // Items brought from joined cards carry a joining row; only the main card's own are summed.
    std::vector<qint64> juntados;
    ClientDataSet &juncao = MDVenda->cdsVendaItemJuncao;
    if (juncao.Active())
        for (juncao.First(); !juncao.Eof(); juncao.Next())
            juntados.push_back(juncao.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    const int atual = itens.RecNo();
    Currency soma;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const qint64 numero = itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger();
        if (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S")
            || std::find(juntados.begin(), juntados.end(), numero) != juntados.end())
            continue;
        soma += itens.FieldByName(QStringLiteral("Subtotal")).asCurrency();
    }
    if (atual > 0)
        itens.setRecNo(atual);
    return soma;
}

bool TmdCartao::AtualizarValoresExcItem(bool Todos, int VEN_CONTROLEORIGEM)
{
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    const ClientDataSet &venda = MDVenda->cdsVenda;
    if (!vc.Active() || vc.IsEmpty())
        return true; // no card sale loaded: nothing joined to it
    const SqlValue loja(MDIdentity->iLojaPadrao);
    const SqlValue data(vc.FieldByName(QStringLiteral("CAI_DATA")));
    if (Todos)
        return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_VLRTXSERV = 0, VCA_CONSUMACAOREAL = VCA_VLRCONSUMACAO "
                                                      "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                                       0, TMDDatabase::ibtPrincipal,
                                       {{"LOJ", loja}, {"DATA", data}, {"VCA", vc.FieldByName(QStringLiteral("VCA_CONTROLE"))}})
               == TMDDatabase::rsOk;
    if (VEN_CONTROLEORIGEM <= 0)
        return true;
    const SqlParams chave{{"LOJ", loja}, {"DATA", data}, {"VEN", VEN_CONTROLEORIGEM}};
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VCA_VLRTXSERV, VCA_VLRCONSUMACAO, CLI_CODIGO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtPrincipal, chave)
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    const Currency taxa = ds->FieldByName(QStringLiteral("VCA_VLRTXSERV")).asCurrency();
    const Currency consumacao = ds->FieldByName(QStringLiteral("VCA_VLRCONSUMACAO")).asCurrency();
    if (taxa <= Currency() && consumacao <= Currency())
        return true;
    const bool desconto = ativa("CFG_TRABREGRADESCONTO") && exata("CFG_CARDESCTO", "S");
    const int cliente = desconto ? int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()) : 0;
    const int tipoVenda = venda.Active() && !venda.IsEmpty() ? int(venda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) : tvCartao;

    // What is left of that card's items on the main card (cancelled items stay in the set, marked).
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    ClientDataSet &juncao = MDVenda->cdsVendaItemJuncao;
    std::vector<qint64> daOrigem;
    if (juncao.Active())
        for (juncao.First(); !juncao.Eof(); juncao.Next())
            if (juncao.FieldByName(QStringLiteral("VEN_CONTROLEORIGEM")).asInteger() == VEN_CONTROLEORIGEM)
                daOrigem.push_back(juncao.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    Currency total, descontos;
    if (itens.Active()) {
        const int atual = itens.RecNo();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S")
                || std::find(daOrigem.begin(), daOrigem.end(), itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())
                       == daOrigem.end())
                continue;
            total += itens.FieldByName(QStringLiteral("Subtotal")).asCurrency();
            if (desconto)
                descontos += MDVenda->CalculaDescontoSempreProduto(
                    cliente, tipoVenda, int(itens.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                    int(itens.FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()), itens.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                    itens.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency());
        }
        if (atual > 0)
            itens.setRecNo(atual);
    }
    QStringList atribuicoes;
    SqlParams p = chave;
    Currency novaTaxa;
    if (taxa > Currency()) {
        novaTaxa = dezPorCento(total - descontos);
        atribuicoes << QStringLiteral("VCA_VLRTXSERV = :TAXA");
        p.push_back({"TAXA", novaTaxa});
    }
    const Currency consumido = total + novaTaxa - descontos;
    if (consumacao > consumido) {
        atribuicoes << QStringLiteral("VCA_CONSUMACAOREAL = :REAL");
        p.push_back({"REAL", Untfuncoes::Arredondar(consumacao - consumido, 2)});
    }
    if (atribuicoes.isEmpty())
        return true;
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET ") + atribuicoes.join(QStringLiteral(", "))
                                       + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                   0, TMDDatabase::ibtPrincipal, p)
           == TMDDatabase::rsOk;
}

bool TmdCartao::ValidarAliquotaProdutosVdCartao()
{
    if (!bSistemaECF)
        return true;
    struct Produto
    {
        bool usado;
        const char *chave, *nome;
    };
    const Produto produtos[] = {
        {sCFG_CARPORTARIA == QLatin1String("S"), "CFG_CARPROCODPORTARIA", "PORTARIA"},
        {vCFG_CARVLRCONSUMA > Currency(), "CFG_CARPROCODCONSUMACAO", "CONSUMAÇÃO"},
        {vCFG_CARVLRMESA > Currency(), "CFG_CARPROCODVLRMESA", "VALOR DE MESA"},
    };
    bool ok = true;
    for (const Produto &p : produtos) {
        if (!p.usado)
            continue;
        const qint64 codigo = MDSettings->LerConfiguracaoInt(QString::fromLatin1(p.chave));
        if (codigo <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi definido o produto referente a %1 para lançamento no cupom fiscal. "
                                                          "Para configurá-lo, entre na Configuração Geral.")
                                               .arg(QString::fromUtf8(p.nome)));
            ok = false;
            continue;
        }
        QString aliquota, motivo;
        if (!TMDFiscal::BuscaAliquota(int(codigo), aliquota, motivo, false) || aliquota.isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi definida a alíquota para o produto: ") + QString::number(codigo)
                                               + QLatin1Char('-') + MDVenda->DescricaoResumidaProduto(QString::number(codigo), false));
            ok = false;
        }
    }
    return ok;
}

bool TmdCartao::PerguntarTaxas(const QString &ModoVenda, bool Conferencia)
{
    // Discount of the sale and of the items.
    vVEN_VLRDESCTO = Currency();
    Currency descontoItens;
    if (ativa("CFG_TRABREGRADESCONTO") && bCFG_CARDESCTO) {
        vVEN_VLRDESCTO = MDVenda->CalculaDescontoSempre(iCLI_CODIGO, true, true, dDataVenda, 0);
        descontoItens = MDVenda->CalculaDescontoSempre(iCLI_CODIGO, false, true, dDataVenda, 0);
    }
    vVEN_VLRTOTAL = vVCA_VLRTXSERV = vVCA_TOTCOUVERT = vVCA_TOTESTACIONA = Currency();
    iVCA_QTDCOUVERT = iVCA_QTDVEIC = 0;
    const Currency produtos = CalcTotProdutoCartaoPrincipal();
    const bool dialogos = modoTeclado(ModoVenda) || (Conferencia ? ModoVenda == QLatin1String("TS") : modoTouch(ModoVenda));
    if (produtos > Currency() && ativa("CFG_CARTXSERV")) {
        const Currency base = produtos - descontoItens;
        if (!ativa("CFG_CARTXSERVPERG")) {
            vVCA_VLRTXSERV = dezPorCento(base);
        } else if (ativa("CFG_CARALTERARTXSERV")) {
            if (dialogos) {
                Currency taxa;
                if (chamarOuAvisar(Telas::instancia().TaxaServico, {true, QStringLiteral("A taxa de serviço")}, ModoVenda, int(tvCartao),
                                   base, taxa))
                    vVCA_VLRTXSERV = taxa;
            }
        } else if (Untfuncoes::Confirmar(QStringLiteral("Confirma Taxa de Serviço 10%?"), false, 2)) {
            vVCA_VLRTXSERV = dezPorCento(base);
        }
    }
    if (sCFG_CARPORTARIA == QLatin1String("S") && !ativa("CFG_CARABERANTECIPADA")) {
        Currency entrada;
        if (dialogos || !Conferencia) {
            int codigo = iPOR_CODIGO;
            if (dialogos && !chamarOuAvisar(Telas::instancia().Portaria, {true, QStringLiteral("A portaria")}, ModoVenda, codigo, entrada)
                                 .value_or(false)) {
                if (Conferencia)
                    vVCA_VLRTXSERV = Currency();
                return false;
            }
            iPOR_CODIGO = codigo;
        }
        // The entrance asked here replaces the one an earlier conference or a closing stopped before
        // the payment asked: the card's own entrance is only ever charged through this question while
        // cards are not opened in advance, so adding would charge it twice. A closing that shows no
        // dialog keeps it; a conference that shows none charges none.
        if (dialogos || Conferencia)
            vVCA_VLRPORTARIA = entrada;
    }
    vVCA_VLRCONSUMACAO = vVCA_CONSUMACAOREAL = Currency();
    if (vCFG_CARVLRCONSUMA > Currency()) {
        if (sCFG_CARCONSUMAPERG != QLatin1String("S") || Untfuncoes::Confirmar(QStringLiteral("Confirma Consumação?")))
            vVCA_VLRCONSUMACAO = vCFG_CARVLRCONSUMA;
        const Currency consumido = produtos + vVCA_VLRTXSERV - descontoItens;
        if (vVCA_VLRCONSUMACAO > Currency() && vVCA_VLRCONSUMACAO > consumido)
            vVCA_CONSUMACAOREAL = vVCA_VLRCONSUMACAO - consumido;
    }
    if (vCFG_CARVLRMESA > Currency()) {
        if (modoTeclado(ModoVenda) || ModoVenda == QLatin1String("TS"))
            valorAdicional(ModoVenda, QLatin1Char('M'), vCFG_CARVLRMESA, iVCA_QTDMESA, vVCA_TOTMESA);
    } else {
        vVCA_TOTMESA = Currency();
    }
    const bool adicionais = modoTeclado(ModoVenda) || ModoVenda == QLatin1String("TS") || ModoVenda == QLatin1String("TG");
    const Currency couvert = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_CARVLRCOUVERT"));
    if (couvert > Currency() && adicionais)
        valorAdicional(ModoVenda, QLatin1Char('C'), couvert, iVCA_QTDCOUVERT, vVCA_TOTCOUVERT);
    const Currency estaciona = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_CARVLRESTACIONA"));
    if (estaciona > Currency() && adicionais)
        valorAdicional(ModoVenda, QLatin1Char('E'), estaciona, iVCA_QTDVEIC, vVCA_TOTESTACIONA);
    return true;
}

void TmdCartao::lerTaxasDaLinha()
{
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    auto moeda = [&](const char *c) { return vc.FieldByName(QString::fromLatin1(c)).asCurrency(); };
    auto inteiro = [&](const char *c) { return int(vc.FieldByName(QString::fromLatin1(c)).asInteger()); };
    vVCA_VLRCONSUMACAO = moeda("VCA_VLRCONSUMACAO");
    iVCA_QTDMESA = inteiro("VCA_QTDMESA");
    vVCA_TOTMESA = moeda("VCA_TOTMESA");
    iPOR_CODIGO = inteiro("POR_CODIGO");
    vVCA_VLRPORTARIA = moeda("VCA_VLRPORTARIA");
    vVCA_CONSUMACAOREAL = moeda("VCA_CONSUMACAOREAL");
    vVCA_VLRTXSERV = moeda("VCA_VLRTXSERV");
    iVCA_QTDCOUVERT = inteiro("VCA_QTDCOUVERT");
    vVCA_TOTCOUVERT = moeda("VCA_TOTCOUVERT");
    iVCA_QTDVEIC = inteiro("VCA_QTDVEIC");
    vVCA_TOTESTACIONA = moeda("VCA_TOTESTACIONA");
}

void TmdCartao::escreverTaxas(bool preFechado)
{
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    vc.Edit();
    vc.setValue(QStringLiteral("VCA_VLRCONSUMACAO"), vVCA_VLRCONSUMACAO);
    vc.setValue(QStringLiteral("VCA_QTDMESA"), iVCA_QTDMESA);
    vc.setValue(QStringLiteral("VCA_TOTMESA"), vVCA_TOTMESA);
    if (iPOR_CODIGO > 0)
        vc.setValue(QStringLiteral("POR_CODIGO"), iPOR_CODIGO);
    else
        vc.Clear(QStringLiteral("POR_CODIGO"));
    vc.setValue(QStringLiteral("VCA_VLRPORTARIA"), vVCA_VLRPORTARIA - vCarSecVCA_VLRPORTARIA);
    vc.setValue(QStringLiteral("VCA_CONSUMACAOREAL"), vVCA_CONSUMACAOREAL - vCarSecVCA_CONSUMACAOREAL);
    vc.setValue(QStringLiteral("VCA_VLRTXSERV"), vVCA_VLRTXSERV - vCarSecVCA_VLRTXSERV);
    vc.setValue(QStringLiteral("VCA_QTDCOUVERT"), iVCA_QTDCOUVERT);
    vc.setValue(QStringLiteral("VCA_TOTCOUVERT"), vVCA_TOTCOUVERT);
    vc.setValue(QStringLiteral("VCA_QTDVEIC"), iVCA_QTDVEIC);
    vc.setValue(QStringLiteral("VCA_TOTESTACIONA"), vVCA_TOTESTACIONA);
    if (preFechado)
        vc.setValue(QStringLiteral("VCA_PREFECHATO"), QStringLiteral("S"));
    vc.Post();
}

void TmdCartao::AtualizarValoresVendaCartao(const QDateTime &VCA_HRFECHATO)
{
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (!vc.Active() || vc.IsEmpty())
        return;
    const bool produto = exata("CFG_CARTIPOTXSERVICO", "P");
    escreverTaxas(false);
    vc.Edit();
    vc.setValue(QStringLiteral("VCA_HRFECHATO"), VCA_HRFECHATO);
    if (produto) {
        // The main row carries the whole charge as a product; the joined cards' shares are cleared.
        vc.setValue(QStringLiteral("VCA_VLRTXSERV"), vVCA_VLRTXSERV);
        (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_VLRTXSERV = 0 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                                      0, TMDDatabase::ibtPrincipal,
                                      {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", dDataVenda}, {"VCA", iVCA_CONTROLE}});
    }
    vc.Post();
}

bool TmdCartao::situacaoJuntados(const QString &VEN_SITUACAO)
{
    // One by one by their key, in the main transaction: the day's other sales are never read.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VEN_CONTROLE FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VCA_CONTROLE_PRINCIPAL = :VCA AND VCA_CARPRINCIPAL = 'N'"),
                              ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDataVenda}, {"VCA", iVCA_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<qint64> vendas;
    for (ds->First(); !ds->Eof(); ds->Next())
        vendas.push_back(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    for (qint64 venda : vendas)
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = :SIT WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                   "AND VEN_CONTROLE = :VEN"),
                                    0, TMDDatabase::ibtPrincipal,
                                    {{"SIT", VEN_SITUACAO}, {"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDataVenda}, {"VEN", venda}})
            != TMDDatabase::rsOk)
            return false;
    return true;
}

bool TmdCartao::guardarCartao(bool liberarEntrada)
{
    if (MDVenda->AplicarVenda() != 0) {
        if (liberarEntrada)
            MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        encerrarCartao();
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    encerrarServidorCaixa(true);
    encerrarCartao();
    return true;
}

void TmdCartao::encerrarCartao()
{
    MDVenda->FecharVenda();
    if (iVEN_CONTROLE > 0)
        m_ultimaVenda = {dDataVenda, iVEN_CONTROLE};
    const qint64 numero = rCAR_CODIGO;
    limparCartaoAtual();
    rCAR_CODIGO = numero; // the turnstile is released for it after the store
}

bool TmdCartao::homologacaoZerada() const
{
    return MDConfigFiscal->gb_SISTHMLG && bVendaAberta && Untfuncoes::Arredondar(vTotBruto, 2).isZero();
}

bool TmdCartao::cancelarCupomHomologacao()
{
    const int ecf = MDIdentity->iECF;
    // A card whose coupon opened at its first item has it open on the printer already.
    const bool aberto = bSistemaECF && sVEN_CF == QLatin1String("S");
    bool ok = aberto || TMDFiscal::ImprimirCupomFiscal(tvCartao, false, true, false);
    QString coo;
    ok = ok && Untecf::NumeroCupom(ecf, coo) && coo.trimmed().toLongLong() > 0;
    // The cancellation's intent first: the recovery at start finishes the sale's cancellation.
    ok = ok && MDJournal->GravarControlepOperacaoCancelamento(5, QStringLiteral("S"), MDIdentity->iLojaPadrao, dDataVenda, iVEN_CONTROLE,
                                                              tvCartao, QString(), coo.trimmed());
    if (ok && !Untecf::CancelarCupom(ecf, true, QString::number(rCAR_CODIGO), true, true)) {
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        ok = false;
    }
    if (ok) {
        MDVenda->CancelarVenda(iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
        sVEN_SITUACAO = QStringLiteral("C");
        return true;
    }
    // The printer refused: the card stays open with no fees and no coupon.
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (vc.Active() && !vc.IsEmpty()) {
        vc.Edit();
        for (const char *c : {"VCA_VLRCONSUMACAO", "VCA_TOTMESA", "VCA_VLRPORTARIA", "VCA_CONSUMACAOREAL", "VCA_VLRTXSERV",
                              "VCA_TOTCOUVERT", "VCA_TOTESTACIONA"})
            vc.setValue(QString::fromLatin1(c), Currency());
        for (const char *c : {"VCA_QTDMESA", "VCA_QTDCOUVERT", "VCA_QTDVEIC"})
            vc.setValue(QString::fromLatin1(c), 0);
        vc.Clear(QStringLiteral("POR_CODIGO"));
        vc.setValue(QStringLiteral("VCA_QTDECLI"), iVCA_QTDECLI);
        vc.Post();
    }
    MDVenda->AlterarSituacaoVenda(dDataVenda, iVEN_CONTROLE, QStringLiteral("A"), 0);
    vVEN_VLRTOTAL = vTotBruto;
    vVEN_VLRDESCTO = Currency();
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vTotBruto, .VEN_CF = CupomGuardado()});
    return false;
}

bool TmdCartao::FinalizarVenda(const QString &ModoVenda, bool ClienteBloqueado)
{
    if (ModoVenda == QLatin1String("AA")) {
        MDIdentity->iERROECF = 0;
        // Nobody answers at the closing station: a blocked customer's card is not closed there, and
        // a card without its customer has no account to take it.
        if (ClienteBloqueado || iCLI_CODIGO <= 0)
            return false;
    }
    if (!ValidarAliquotaProdutosVdCartao())
        return false;
    MDVenda->VO.Limpar();
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    const bool preFechado = vc.Active() && !vc.IsEmpty() && vc.FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S");
    // Homologation: a card whose items come to nothing has its coupon printed and cancelled at
    // once and its sale cancelled; no payment is taken, and the fees are asked again for the card
    // row. A printer that refuses leaves the card open.
    const bool cancelada = homologacaoZerada();
    if (cancelada && !cancelarCupomHomologacao())
        return false;
    if (preFechado && !cancelada) {
        lerTaxasDaLinha();
    } else if (ModoVenda == QLatin1String("AA")) {
        // The self-service closing charges what its station showed the customer: the items less
        // his automatic discount, without the fees of a served card.
        vVEN_VLRDESCTO = ativa("CFG_TRABREGRADESCONTO") && bCFG_CARDESCTO
                             ? MDVenda->CalculaDescontoSempre(iCLI_CODIGO, true, true, dDataVenda, 0)
                             : Currency();
        vVCA_VLRTXSERV = vVCA_VLRPORTARIA = vVCA_TOTMESA = vVCA_VLRCONSUMACAO = vVCA_CONSUMACAOREAL = vVCA_TOTCOUVERT =
            vVCA_TOTESTACIONA = Currency();
        iVCA_QTDMESA = iVCA_QTDCOUVERT = iVCA_QTDVEIC = 0;
    } else if (!PerguntarTaxas(ModoVenda, false) && !cancelada) {
        return false; // the sale and its coupon already cancelled are stored whatever the fees
    }

    // The cards joined under this one bring their own charges.
    vCarSecVCA_CONSUMACAOREAL = vCarSecVCA_VLRPORTARIA = vCarSecVCA_VLRTXSERV = Currency();
    DataSetPtr ds;
    if (iVCA_CONTROLE > 0
        && MDDatabase->Consultar(QStringLiteral("SELECT SUM(COALESCE(VCA_CONSUMACAOREAL, 0)) AS C, SUM(COALESCE(VCA_VLRPORTARIA, 0)) AS P, "
                                                "SUM(COALESCE(VCA_VLRTXSERV, 0)) AS T FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                "AND VCA_CARPRINCIPAL = 'N' AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                                 ds, TMDDatabase::ibtPrincipal,
                                 {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDataVenda}, {"VCA", iVCA_CONTROLE}})
               == TMDDatabase::rsOk) {
        vCarSecVCA_CONSUMACAOREAL = ds->FieldByName(QStringLiteral("C")).asCurrency();
        vCarSecVCA_VLRPORTARIA = ds->FieldByName(QStringLiteral("P")).asCurrency();
        vCarSecVCA_VLRTXSERV = ds->FieldByName(QStringLiteral("T")).asCurrency();
        vVCA_CONSUMACAOREAL += vCarSecVCA_CONSUMACAOREAL;
        vVCA_VLRPORTARIA += vCarSecVCA_VLRPORTARIA;
        vVCA_VLRTXSERV += vCarSecVCA_VLRTXSERV;
    }
    vVEN_VLRTOTAL = vTotBruto + vVCA_VLRTXSERV + vVCA_VLRPORTARIA + vVCA_TOTMESA + vVCA_CONSUMACAOREAL + vVCA_TOTCOUVERT
                    + vVCA_TOTESTACIONA - vVEN_VLRDESCTO;
    // A closing stopped from here on leaves the card open with its own values only, so that the next
    // closing does not add the joined cards' charges a second time.
    auto parar = [this] {
        vVCA_CONSUMACAOREAL -= vCarSecVCA_CONSUMACAOREAL;
        vVCA_VLRPORTARIA -= vCarSecVCA_VLRPORTARIA;
        vVCA_VLRTXSERV -= vCarSecVCA_VLRTXSERV;
        vCarSecVCA_CONSUMACAOREAL = vCarSecVCA_VLRPORTARIA = vCarSecVCA_VLRTXSERV = Currency();
        return false;
    };

    bool semPagamento = cancelada;
    if (!cancelada && vVEN_VLRTOTAL <= Currency()) {
        // Nobody answers at the closing station, and a homologation set-up closes a zero card as it is.
        const bool autoAtendimento = ModoVenda == QLatin1String("AA");
        if (!autoAtendimento && !MDConfigFiscal->gb_SISTHMLG) {
            if (!ativa("CFG_CARFECHARZERADO")) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível fechar a venda, pois o valor total é igual a zero."));
                return parar();
            }
            if (!Untfuncoes::Confirmar(QStringLiteral("O cartão não possui consumo. Deseja fechá-lo mesmo assim?"), false, 2))
                return parar();
        }
        if (!autoAtendimento && !bVendaAberta && !NovaVenda(ModoVenda))
            return parar();
        semPagamento = true;
    }
    ResultadoFinalizaVenda pago;
    if (!semPagamento) {
        // A card with fees only carries them on a sale opened now.
        if (!bVendaAberta && !NovaVenda(ModoVenda))
            return parar();
        const bool produto = exata("CFG_CARTIPOTXSERVICO", "P");
        AtualizarValoresVendaCartao(QDateTime());
        AlterarQtdeCliente(ModoVenda);
        const EntradaFinalizaVenda entrada{
            .VEN_CONTROLE = iVEN_CONTROLE,
            .TipoVenda = tvCartao,
            .VEN_VLRBRUTO = produto ? vTotBruto + vVCA_VLRTXSERV : vTotBruto,
            .Acrescimo = vVCA_TOTCOUVERT + vVCA_TOTESTACIONA + (produto ? Currency() : vVCA_VLRTXSERV),
            .VEN_VLRDESCTO = vVEN_VLRDESCTO,
            .VlrMesa = vVCA_TOTMESA,
            .VlrConsumacaoReal = vVCA_CONSUMACAOREAL,
            .VlrPortaria = vVCA_VLRPORTARIA,
            .VCA_QTDMESA = iVCA_QTDMESA,
            .FinalizarCupFiscal = bSistemaECF,
            .VEN_NUMSERIE = sVEN_NUMSERIE};
        const TelasFinaliza &telas = TelasFinaliza::instancia();
        const Recurso tela{true, QStringLiteral("A tela de finalização da venda")};
        if (modoTeclado(ModoVenda)) {
            // The totals block on the preview the payment screen shows; a closing that does not
            // end takes out every line it added.
            const qsizetype linhasAntes = memCupom.size();
            Untfuncoes::TXTTotalizaCartao(memCupom, {.Bruto = vTotBruto, .ComplConsumacao = vVCA_CONSUMACAOREAL, .QtdMesa = iVCA_QTDMESA,
                                                     .VlrMesa = vVCA_TOTMESA, .Portaria = vVCA_VLRPORTARIA, .Total = vVEN_VLRTOTAL,
                                                     .Servico = vVCA_VLRTXSERV, .VlrCouvert = vVCA_TOTCOUVERT,
                                                     .VlrEstaciona = vVCA_TOTESTACIONA, .QtdCouvert = iVCA_QTDCOUVERT,
                                                     .QtdVeic = iVCA_QTDVEIC});
            pago = chamarOuAvisar(telas.FinalizaVenda, tela, entrada, &memCupom).value_or(ResultadoFinalizaVenda{});
            if (!pago)
                memCupom.resize(std::min(memCupom.size(), linhasAntes));
        } else if (ModoVenda == QLatin1String("TS") || ModoVenda == QLatin1String("TG")) {
            pago = chamarOuAvisar(telas.TouchFinalizaVenda, tela, entrada).value_or(ResultadoFinalizaVenda{});
        } else if (ModoVenda == QLatin1String("AA")) {
            pago = fecharNaContaCliente(entrada);
        } else {
            return parar(); // no sale screen of its own to take the payment
        }
        // A closing that cancelled the coupon the card's first item opened has marked the sale
        // without one: the card follows, so that neither its store nor its next closing counts on it.
        const ClientDataSet &venda = MDVenda->cdsVenda;
        if (venda.Active() && !venda.IsEmpty() && venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == iVEN_CONTROLE)
            sVEN_CF = venda.FieldByName(QStringLiteral("VEN_CF")).asString().trimmed();
        if (!pago)
            return parar();
    } else {
        AtualizarValoresVendaCartao(MDDatabase->DataHoraServidor());
        if (!cancelada && !MDVenda->EfetivarVenda(ModoVenda, Currency()))
            return true; // told by the sale model; the screen starts a new card
    }
    // A closing lost while the card's sale stays open (its coupon opens only at payment): the card
    // is stored as the closing left it, its joined cards stay joined and nobody leaves through the
    // turnstile; the card is paid another time.
    if (pago.VendaCancelada && MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() != QLatin1String("C")) {
        (void)parar();
        (void)guardarCartao(true); // a failed store was told and the changes dropped
        return true;
    }
    // The joined cards follow the main card.
    if (!situacaoJuntados(pago.VendaCancelada || cancelada ? QStringLiteral("C") : QStringLiteral("F"))) {
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        encerrarCartao();
        return true; // told by the database layer; nothing was stored
    }
    // The payment block on the keyboard preview, from the sale as it is being stored.
    if (modoTeclado(ModoVenda) && !semPagamento && !pago.VendaCancelada)
        Untfuncoes::TXTFinalizarCupom(memCupom, iVEN_CONTROLE, tvCartao, QString());
    (void)LiberarCartaoCatraca(); // a file not written was told
    // The card and its joined cards leave through the turnstile once the sale is stored.
    QStringList cartoes;
    const bool comCartoes = !ativa("CFG_CARCATRACA") || cartoesDaVenda(cartoes);
    const bool guardado = guardarCartao(true);
    if (guardado && cancelada)
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    if (guardado && comCartoes && ativa("CFG_CARCATRACA"))
        (void)mudarCatraca(false, cartoes); // the turnstile's own message tells a failure
    return true;
}

ResultadoFinalizaVenda TmdCartao::fecharNaContaCliente(const EntradaFinalizaVenda &entrada)
{
    // The payment state of the closing, as the touch payment screen would keep it, without the
    // screen: nothing is chosen nor confirmed by the customer beyond the station's own question.
    PagamentoTouch p;
    EntradaFinalizaVenda e = entrada;
    e.AutoAtendimento = true;
    if (!p.Preparar(e))
        return {};
    // Whatever the closing asks (the tip on an excess) on the payment screens' own dialogs.
    DialogosFechamento d;
    if (const TelasFinaliza &t = TelasFinaliza::instancia(); t.DialogosSemTela)
        t.DialogosSemTela(p.dialogos, d);
    p.bAutoAtendimento = false;
    p.bSemConfirmacao = true;
    p.iCLI_CODIGO = iCLI_CODIGO;
    p.sCLI_NOME = sCLI_NOME;
    p.sCLI_CARTAO = QString::number(rCAR_CODIGO);
    // What is still due goes on the customer's open account (the store's account method).
    const bool transferido = p.TransferirContaCliente(
        [](Currency, int &, QString &, const QString &, int, bool &fecharConta) {
            fecharConta = false;
            return true;
        });
    if (!transferido && p.Restante() > Currency())
        return {};
    FechamentoTouch fechamento(p, d);
    const FechamentoTouch::Resultado r = fechamento.Executar();
    // A closing the station could not end (its coupon refused, its store failed) leaves the card
    // open with its items for another try: nothing of it is cancelled.
    if (r != FechamentoTouch::Resultado::Concluida)
        return {};
    return ResultadoFinalizaVenda{.Finalizada = true, .VendaCancelada = p.bVendaCancelada};
}

bool TmdCartao::CancelarCartao(const QString &ModoVenda, QString sUSU_NOMEAut)
{
    if (!bVendaAberta)
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a venda do cartão ") + QString::number(rCAR_CODIGO) + QLatin1Char('?'))) {
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        return false;
    }
    auto parar = [this] {
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        return false;
    };
    if (!ativa("CFG_CARAUTCANCCART")) {
        sUSU_NOMEAut.clear();
    } else if (sUSU_NOMEAut.isEmpty() && (modoTeclado(ModoVenda) || ModoVenda == QLatin1String("TS"))
               && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), !modoTeclado(ModoVenda), sUSU_NOMEAut)) {
        return parar();
    }
    // In the cash-server mode the copy the cash server holds goes before anything here: a card
    // whose copy stays there is not cancelled on this terminal.
    if (ativa("CFG_CARTRABSERVIDORCAIXA") && !cancelarNoServidorCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possivel cancelar a venda no Caixa. Ela NÃO será cancelada neste terminal."));
        return parar();
    }
    // A coupon open on the printer for this card is cancelled there first, journalled.
    const bool cupomAberto = bSistemaECF && sVEN_CF == QLatin1String("S");
    if (cupomAberto) {
        QString coo;
        // The printer validated before its last COO is read.
        if (!Untecf::ValidacaoECF(false, true))
            return parar(); // the validation told why
        if (!Untecf::NumeroCupom(MDIdentity->iECF, coo) || coo.trimmed().toInt() <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível capturar o COO do último cupom. Portanto, não será permitido o "
                                                          "cancelamento. Tente novamente."));
            return parar();
        }
        if (!MDJournal->GravarControlepOperacaoCancelamento(5, sVEN_CF, MDIdentity->iLojaPadrao, dDataVenda, iVEN_CONTROLE, tvCartao,
                                                            sUSU_NOMEAut, coo))
            return parar();
        PontoQueda::Marcar("cartao.cancelamento.intencao");
        if (!Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, true)) {
            (void)MDJournal->ExcluirControleOperacao();
            return parar();
        }
        PontoQueda::Marcar("cartao.cancelamento.cupom"); // the printer cancelled the open coupon; its COO did not move
    }
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRBRUTO"), vTotBruto);
    v.setValue(QStringLiteral("VEN_VLRTOTAL"), vTotBruto);
    v.Post();
    if (!situacaoJuntados(QStringLiteral("C")))
        return parar();
    MDVenda->CancelarVenda(iVEN_CONTROLE, sUSU_NOMEAut, QStringLiteral("A"), false, 0);
    // A booking on the customer's account goes with the sale.
    const int conta = int(v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    if (conta > 0 && !TMDContaCliente::CancelarPagtoCliente(dDataVenda, iVEN_CONTROLE, conta))
        return parar();
    if (ativa("CFG_CARIMPRCANCCARTAO"))
        Untfuncoes::ImprimirCancelamento();
    sVEN_SITUACAO = QStringLiteral("C");
    // The turnstile database releases the card before the store: a failure (told) gives the
    // cancellation up.
    QStringList cartoes;
    if (ativa("CFG_CARCATRACA") && (!cartoesDaVenda(cartoes) || !mudarCatraca(false, cartoes))) {
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        return true;
    }
    (void)LiberarCartaoCatraca(); // a file not written was told
    PontoQueda::Marcar("cartao.cancelamento.antesgravar");
    const QDate data = dDataVenda;
    const int controle = iVEN_CONTROLE;
    if (guardarCartao(false)) {
        if (cupomAberto)
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        // The sale's promotional coupons are free again once the cancellation is stored (a store
        // that failed keeps them with the sale).
        (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade,
                             {false, QStringLiteral("A liberação dos cupons promocionais")}, data, controle);
    }
    if (modoTeclado(ModoVenda))
        Untfuncoes::TXTCancelaCartao(memCupom, controle, int(rCAR_CODIGO)); // CAR_CODIGO is an INTEGER column
    return true;
}

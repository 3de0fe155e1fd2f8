// The conference of a table or tab card printed on the fiscal printer as a management report:
// the text is composed whole from the loaded sale, then the report is opened, its numbers read,
// the text sent and the report closed.
#include "fiscal/ecf/Untfuncoes_contravale.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {

const QString kAguarde = QStringLiteral("AGUARDE A EMISSÃO DO CUPOM FISCAL");

bool ativo(const ClientDataSet &d) { return d.Active() && !d.IsEmpty(); }

Currency moedaSeAtivo(const ClientDataSet &d, const char *nome)
{
    return ativo(d) ? d.FieldByName(QString::fromLatin1(nome)).asCurrency() : Currency();
}

int inteiroSeAtivo(const ClientDataSet &d, const char *nome)
{
    return ativo(d) ? int(d.FieldByName(QString::fromLatin1(nome)).asInteger()) : 0;
}

QString texto(const ClientDataSet &d, const char *nome)
{
    return ativo(d) ? d.FieldByName(QString::fromLatin1(nome)).asString() : QString();
}

bool cfgS(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

QString acerta(const QString &t, char alinhamento, int largura)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char(alinhamento), largura);
}

// A totals line: 13 blanks, the label in 24, a blank and the amount in 10.
QString total(const QString &rotulo, Currency valor, const QString &mascara = QStringLiteral("###,###,##0.00"))
{
    return QString(13, QLatin1Char(' ')) + acerta(rotulo, 'E', 24) + QLatin1Char(' ') + acerta(valor.format(mascara), 'D', 10);
}

// "qtd x per-unit" of an addition counted by units (couvert, parking, table value).
QString porUnidade(int quantidade, int larguraQtde, Currency valor)
{
    const Currency unidade = quantidade > 0 ? valor / qint64(quantidade) : Currency();
    return acerta(QString::number(quantidade), 'D', larguraQtde) + QStringLiteral(" x ")
           + acerta(unidade.format(QStringLiteral("##0.00")), 'D', 6);
}

// The two lines of one item: code and description, then quantity, unit, price and subtotal.
void linhasItem(QStringList &l, int largura, const QString &codigo, const QString &descricao, const QString &quantidade,
                const QString &unidade, Currency unitario, Currency subtotal)
{
    const QString c = codigo.size() > 6 ? acerta(codigo, 'D', 14) : acerta(codigo, 'D', 6);
    l << (c + QLatin1Char(' ') + descricao).left(largura);
    l << QString(11, QLatin1Char(' ')) + acerta(quantidade, 'D', 7) + QLatin1Char(' ') + acerta(unidade, 'E', 3)
             + QStringLiteral(" x ") + acerta(unitario.format(QStringLiteral("###,##0.00")), 'D', 10) + QStringLiteral(" = ")
             + acerta(subtotal.format(QStringLiteral("###,##0.00")), 'D', 10);
}

} // namespace

namespace Untfuncoes {

QStringList TextoConferenciaFiscal(int Pessoas, bool Titulo)
{
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    const ClientDataSet &mesa = MDVenda(md).cdsVendaMesa;
    const ClientDataSet &cartao = MDVenda(md).cdsVendaCartao;
    const int W = Untecf::QuantidadeColunas(MDIdentity(md).iECF);
    const QString tracos(W, QLatin1Char('-'));
    const int tipo = inteiroSeAtivo(v, "VEN_TIPOVENDA");
    const bool ehMesa = tipo == 3;
    QStringList l;

    if (Titulo)
        l << acerta(QStringLiteral("CONFERENCIA"), 'C', 24) << tracos;
    l << acerta(ehMesa ? QStringLiteral("CONFERENCIA DE MESA") : QStringLiteral("CONFERENCIA DE CARTAO"), 'C', W) << tracos
      << acerta(kAguarde, 'C', W) << tracos;
    l << QStringLiteral("PDV: ") + QString::number(MDIdentity(md).iPDV_CODIGO).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" ABER: ")
             + QString::number(MDIdentity(md).iCAI_ABERTURA) + QStringLiteral(" OPE: ") + acerta(MDIdentity(md).sFUN_NOME, 'E', 15) + QLatin1Char(' ')
             + v.FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));

    QString linha = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")).left(5) + QLatin1Char(' ')
                    + TiraAcento(ObterNomeTipoVendaSite(inteiroSeAtivo(it, "VIT_TIPOVENDASITE"), tipo, 0));
    if (ehMesa) {
        const QString numero = QString::number(inteiroSeAtivo(mesa, "MES_CODIGO"));
        const QString area = texto(mesa, "VME_AREA").trimmed();
        const bool comArea = cfgS("CFG_MESAREA") && !area.isEmpty();
        const bool expandida = cfgS("CFG_MESAREAEXPANDIDA");
        if (comArea && !expandida) {
            linha += acerta(numero + QLatin1Char('-') + area.left(2), 'D', 6) + QStringLiteral(" CT: ")
                     + acerta(QString::number(inteiroSeAtivo(mesa, "VME_CONTROLE")), 'D', 4);
            l << linha;
        } else {
            linha += acerta(numero, 'D', 4) + QStringLiteral(" CT: ") + acerta(QString::number(inteiroSeAtivo(mesa, "VME_CONTROLE")), 'D', 6);
            l << linha;
            if (comArea && expandida)
                l << area;
        }
    } else {
        const QString area = texto(cartao, "VCA_AREA").trimmed();
        const QString numero = texto(cartao, "CAR_CODIGO").trimmed();
        const QString controle = texto(cartao, "VCA_CONTROLE").trimmed();
        if (!cfgS("CFG_CARAREA") || area.isEmpty()) {
            l << linha + numero + QStringLiteral(" CT: ") + controle;
        } else {
            l << linha + numero;
            l << MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARAREALEGENDA")) + QLatin1Char(' ') + area + QStringLiteral(" CTRL: ") + controle;
        }
    }
    l << tracos;

    if (const int conta = inteiroSeAtivo(v, "VCL_CONTROLE"); conta > 0) {
        // the customer of the account the sale goes to: code and name when the account is found
        QString cliente = QStringLiteral("Cliente: ");
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME FROM VENDACLIENTE VC INNER JOIN CADCLIENTE C ON "
                                                    "(C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO) "
                                                    "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCL_CONTROLE = :VCL"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"VCL", conta}})
                == TMDDatabase::rsOk
            && !ds->Eof())
            cliente += acerta(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asString().trimmed(), 'D', 6) + QLatin1Char(' ')
                       + acerta(ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed(), 'E', W - 16);
        l << cliente << tracos;
    }
    l << QStringLiteral("Produto       Qtde       Vlr. Unit.     Subtotal");

    const QString mascara = MascaraQTDE();
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        // every item row in launch order, the cancelled ones too
        const QString filtro = it.Filter(), indice = it.IndexFieldNames();
        const bool filtrado = it.Filtered();
        it.setFiltered(false);
        it.setIndexFieldNames(QStringLiteral("VIT_NUMLANCTO"));
        l << QString();
        for (it.First(); !it.Eof(); it.Next()) {
            const int comb = inteiroSeAtivo(it, "VIT_QTDCOMBINACAO");
            const QString qtde = inteiroSeAtivo(it, "VIT_COMBINADO") > 0 && comb > 0 ? QStringLiteral("1/") + QString::number(comb)
                                                                             : moedaSeAtivo(it, "VIT_QTDE").format(mascara);
            Currency sub = moedaSeAtivo(it, "VIT_SUBTOTAL");
            if (sub <= Currency())
                sub = moedaSeAtivo(it, "Subtotal");
            linhasItem(l, W, MDVenda(md).BuscarCodigoBarra(inteiroSeAtivo(it, "PRO_CODIGO")), RetoDescProdVendItem(), qtde, texto(it, "PRO_UNIDADE"),
                       moedaSeAtivo(it, "VIT_VLRUNIT"), sub);
            const QString nota = texto(it, ehMesa ? "MsgTransfMesa" : "MsgTransfCartao");
            if (!nota.isEmpty())
                l << nota;
            if (texto(it, "VIT_CANCELADO") == QLatin1String("S"))
                l << QStringLiteral("Item anterior cancelado") << QString();
        }
        it.setIndexFieldNames(indice);
        it.setFilter(filtro);
        it.setFiltered(filtrado);
    } else {
        (void)MDVenda(md).AgruparVendaItem(false); // the sale's own items: always there
        ClientDataSet &a = MDVenda(md).cdsItemAgrupado;
        int combAnterior = -1, compAnterior = -1;
        for (a.First(); !a.Eof(); a.Next()) {
            const int comb = inteiroSeAtivo(a, "VIT_COMBINADO"), comp = inteiroSeAtivo(a, "VIT_COMPOSTO");
            if (combAnterior >= 0 && (comb != combAnterior || comp != compAnterior))
                l << QString();
            combAnterior = comb;
            compAnterior = comp;
            const int partes = inteiroSeAtivo(a, "QtdeCombinacao");
            const QString qtde = texto(a, "Combinado") == QLatin1String("S") && partes > 0
                                     ? QStringLiteral("1/") + QString::number(partes)
                                     : moedaSeAtivo(a, "Qtde").format(mascara);
            const int produto = inteiroSeAtivo(a, "Codigo");
            linhasItem(l, W, MDVenda(md).BuscarCodigoBarra(produto), texto(a, "Descricao"), qtde, texto(a, "Unidade"), moedaSeAtivo(a, "VlrUnit"),
                       moedaSeAtivo(a, "Subtotal"));
        }
        a.Close();
    }
    l << tracos;

    const Currency bruto = moedaSeAtivo(v, "VEN_VLRBRUTO");
    const Currency desconto = moedaSeAtivo(v, "VEN_VLRDESCTO");
    Currency creditos;
    if (ativo(MDVenda(md).cdsVendaCredito)) {
        ClientDataSet &c = MDVenda(md).cdsVendaCredito;
        for (c.First(); !c.Eof(); c.Next())
            creditos += moedaSeAtivo(c, "VCR_VALOR");
    }
    const Currency zero;
    const bool semAdicoes = desconto <= zero && moedaSeAtivo(MDVenda(md).cdsVendaDelivery, "VDE_VLRTXENTR") <= zero
                            && moedaSeAtivo(mesa, "VME_VLRTXSERV") <= zero && moedaSeAtivo(mesa, "VME_TOTCOUVERT") <= zero
                            && moedaSeAtivo(mesa, "VME_TOTESTACIONA") <= zero && moedaSeAtivo(cartao, "VCA_TOTMESA") <= zero
                            && moedaSeAtivo(cartao, "VCA_VLRPORTARIA") <= zero && moedaSeAtivo(cartao, "VCA_VLRCONSUMACAO") <= bruto
                            && creditos <= zero;
    Currency valor = bruto;
    if (!semAdicoes)
        l << total(QStringLiteral("SUBTOTAL"), bruto);
    auto somar = [&](const QString &rotulo, Currency v_) {
        if (v_ > zero) {
            l << total(rotulo, v_);
            valor += v_;
        }
    };
    if (ehMesa) {
        QString legenda = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESLEGTXSERVICO")).trimmed().toUpper();
        if (legenda.isEmpty())
            legenda = QStringLiteral("TX. DE SERVICO ") + MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESTAXASERVICO")) + QStringLiteral(" %");
        somar(QStringLiteral("(+) ") + legenda, moedaSeAtivo(mesa, "VME_VLRTXSERV"));
        somar(QStringLiteral("(+) COUVERT ") + porUnidade(inteiroSeAtivo(mesa, "VME_QTDCOUVERT"), 3, moedaSeAtivo(mesa, "VME_TOTCOUVERT")),
              moedaSeAtivo(mesa, "VME_TOTCOUVERT"));
        somar(QStringLiteral("(+) ESTAC.  ") + porUnidade(inteiroSeAtivo(mesa, "VME_QTDVEIC"), 3, moedaSeAtivo(mesa, "VME_TOTESTACIONA")),
              moedaSeAtivo(mesa, "VME_TOTESTACIONA"));
        if (creditos > zero) {
            l << total(QStringLiteral("(-) CREDITO           "), creditos);
            valor -= creditos;
        }
    } else {
        Currency consumo = moedaSeAtivo(cartao, "VCA_CONSUMACAOREAL"), portaria = moedaSeAtivo(cartao, "VCA_VLRPORTARIA"),
                 servico = moedaSeAtivo(cartao, "VCA_VLRTXSERV");
        // the cards joined to this one add theirs
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT SUM(COALESCE(VCA_CONSUMACAOREAL, 0)) AS CONSUMO, SUM(COALESCE(VCA_VLRPORTARIA, 0)) "
                                        "AS PORTARIA, SUM(COALESCE(VCA_VLRTXSERV, 0)) AS SERVICO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ "
                                        "AND CAI_DATA = :DATA AND VCA_CARPRINCIPAL = 'N' AND VCA_CONTROLE_PRINCIPAL = :CTRL"),
                         ds, TMDDatabase::ibtAuxiliar,
                         {{"LOJ", MDIdentity(md).iLojaPadrao}, {"DATA", v.FieldByName(QStringLiteral("CAI_DATA"))},
                          {"CTRL", inteiroSeAtivo(cartao, "VCA_CONTROLE")}})
                == TMDDatabase::rsOk
            && ds->RecordCount() > 0) {
            consumo += ds->FieldByName(QStringLiteral("CONSUMO")).asCurrency();
            portaria += ds->FieldByName(QStringLiteral("PORTARIA")).asCurrency();
            servico += ds->FieldByName(QStringLiteral("SERVICO")).asCurrency();
        }
        QString legenda = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARLEGTXSERVICO")).trimmed().toUpper();
        if (legenda.isEmpty())
            legenda = QStringLiteral("TX. DE SERVICO 10%");
        somar(QStringLiteral("(+) ") + legenda, servico);
        somar(QStringLiteral("(+) CONSUMACAO"), consumo);
        somar(QStringLiteral("(+) PORTARIA"), portaria);
        somar(QStringLiteral("(+) VLR MESA ") + porUnidade(inteiroSeAtivo(cartao, "VCA_QTDMESA"), 2, moedaSeAtivo(cartao, "VCA_TOTMESA")),
              moedaSeAtivo(cartao, "VCA_TOTMESA"));
        somar(QStringLiteral("(+) COUVERT ") + porUnidade(inteiroSeAtivo(cartao, "VCA_QTDCOUVERT"), 3, moedaSeAtivo(cartao, "VCA_TOTCOUVERT")),
              moedaSeAtivo(cartao, "VCA_TOTCOUVERT"));
        somar(QStringLiteral("(+) ESTAC.  ") + porUnidade(inteiroSeAtivo(cartao, "VCA_QTDVEIC"), 3, moedaSeAtivo(cartao, "VCA_TOTESTACIONA")),
              moedaSeAtivo(cartao, "VCA_TOTESTACIONA"));
    }
    if (desconto > zero) {
        l << total(QStringLiteral("(-) DESCONTO"), desconto);
        valor -= desconto;
    }
    if (valor != bruto)
        l << QString(13 + 24, QLatin1Char(' ')) + QLatin1Char(' ') + QString(10, QLatin1Char('-'));
    l << total(QStringLiteral("TOTAL A PAGAR"), valor, QStringLiteral("###0.00"));
    if (Pessoas > 1) {
        l << tracos;
        l << acerta(QString::number(Pessoas), 'D', 2) + QStringLiteral(" PESSOAS - VLR. IND.  ") + MDIdentity(md).sMOE_SIMBOLO + QLatin1Char(' ')
                 + acerta((valor / qint64(Pessoas)).format(QStringLiteral("###0.00")), 'D', 7);
    }
    const int garcom = ehMesa ? inteiroSeAtivo(mesa, "GAR_CODIGOCONFERENCIA") : 0;
    if (garcom > 0) {
        QString nome;
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"), ds,
                         TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"FUN", garcom}})
                == TMDDatabase::rsOk
            && ds->RecordCount() > 0)
            nome = ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed();
        l << tracos << (QStringLiteral("Garcom: ") + QString::number(garcom) + QLatin1Char(' ') + nome).left(W) << tracos;
    }
    l << tracos << acerta(kAguarde, 'C', W);
    bool primeira = true;
    static const char *const rodapeMesa[] = {"CFG_MENSRODAVENDMESA1", "CFG_MENSRODAVENDMESA2", "CFG_MENSRODAVENDMESA3"};
    static const char *const rodapeCartao[] = {"CFG_MENSRODAVENDCART1", "CFG_MENSRODAVENDCART2", "CFG_MENSRODAVENDCART3"};
    for (const char *chave : ehMesa ? rodapeMesa : rodapeCartao) {
        const QString m = MDSettings(md).LerConfiguracao(QString::fromLatin1(chave)).trimmed();
        if (m.isEmpty())
            continue;
        if (primeira)
            l << tracos;
        primeira = false;
        l << acerta(m, 'E', W);
    }
    l << QString();
    return l;
}

bool ImprimirCupomFiscal(int Pessoas, QString &COO, QString &CER, QString &NumeroECF, const QString &Relatorio,
                         bool Titulo, const QString &Denominacao)
{
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    if (!MDConfigFiscal(md).gb_SISTHMLG && !ativo(MDVenda(md).cdsVendaItem))
        return false;
    if (!Untecf::ValidacaoECF(true, false))
        return false;
    const QStringList linhas = TextoConferenciaFiscal(Pessoas, Titulo);

    const QString rg = QStringLiteral("RG");
    if (!Untecf::AbrirRelatorioDestravando(Relatorio, Denominacao))
        return false;
    if (!Untecf::NumeroCupom(ecf, COO) || !Untecf::NumeroCER(ecf, Relatorio, CER) || !Untecf::NumeroECF(ecf, NumeroECF)) {
        (void)Untecf::FuncFecharCupomNFV(ecf, rg);
        return false;
    }
    // Printers with a detail memory of these makers take the text in batches: the first line, then
    // ten lines at a time.
    const bool lotes = MDIdentity(md).dDadosECF.ECF_MFD && (ecf == 1 || ecf == 2 || ecf == 7 || ecf == 8);
    if (lotes) {
        int i = 0;
        while (i < linhas.size()) {
            const int n = i == 0 ? 1 : 10;
            if (!Untecf::ImprTextoRelGerencial(ecf, linhas.mid(i, n).join(QStringLiteral("\r\n"))))
                return false;
            i += n;
        }
    } else {
        for (const QString &l : linhas)
            if (!Untecf::ImprTextoRelGerencial(ecf, l))
                return false;
    }
    return Untecf::FuncFecharCupomNFV(ecf, rg);
}

} // namespace Untfuncoes

// The credit voucher and the cancellation slip on the fiscal printer.
#include "fiscal/ecf/Untfuncoes_contravale.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {

const QString kTracos48(48, QLatin1Char('-'));

QString rg() { return QStringLiteral("RG"); }

} // namespace

namespace Untecf {

bool AbrirRelatorioDestravando(const QString &Relatorio, const QString &Denominacao)
{
    TMD &md = *MD;
    const int ecf = md.iECF;
    for (;;) {
        const bool aberto = md.dDadosECF.ECF_MFD ? AbrirRelGerencialMFD(ecf, Relatorio, Denominacao) : AbrirRelGerencial(ecf);
        if (aberto)
            return true;
        md.DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?"), false, 1))
            return false;
        if (CupomFiscalAberto(ecf))
            (void)CancelarCupom(ecf, true, QStringLiteral("0"), true, false); // the next opening tells
        else
            (void)FuncFecharCupomNFV(ecf, rg());
    }
}

} // namespace Untecf

namespace Untfuncoes {

QStringList TextoContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor)
{
    TMD &md = *MD;
    const ClientDataSet &v = md.cdsVenda;
    QStringList l;
    const QString cabecalho = md.LerConfiguracao(QStringLiteral("CFG_M1CABCVALE"));
    if (!cabecalho.isEmpty())
        l << PadC(cabecalho, 48) << kTracos48;
    l << md.sLOJ_RAZAOSOCIAL << md.sLOJ_CNPJ << (md.sLOJ_ENDERECO + QLatin1Char(' ') + md.sLOJ_COMPL).left(48)
      << (md.sLOJ_CIDADE + QLatin1Char('-') + md.sLOJ_UF).left(48) << md.sLOJ_FONE << kTracos48
      << PadC(QStringLiteral("CONTRA-VALE"), 48);
    l << QStringLiteral("PDV:") + QString::number(v.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()).rightJustified(2, QLatin1Char('0'))
             + QStringLiteral(" DATA: ") + v.FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
             + QStringLiteral(" ABER: ") + v.FieldByName(QStringLiteral("CAI_ABERTURA")).asString() + QString(8, QLatin1Char(' '))
             + QStringLiteral(" H: ") + Data.time().toString(QStringLiteral("hh:mm"));
    l << QStringLiteral("Numero: ") + QString::number(Numero) << QStringLiteral(" ")
      << QStringLiteral("Valor.: ") + Valor.format(md.sMOE_SIMBOLO + QStringLiteral(" ###,##0.00")) << QStringLiteral(" ")
      << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("assinatura/carimbo");
    return l;
}

bool ContraValeFiscalCNFV(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                          const QString &ValorPagto)
{
    if (Numero <= 0)
        return false;
    TMD &md = *MD;
    const int ecf = md.iECF;
    const ClientDataSet &v = md.cdsVenda;
    if (!Untecf::AbrirCupomNFV(ecf, v.FieldByName(QStringLiteral("VEN_NUMSERIE")).asString(),
                               v.FieldByName(QStringLiteral("VEN_CCF")).asString(), FormaPagto, ValorPagto,
                               v.FieldByName(QStringLiteral("VEN_COO")).asString()))
        return false;
    for (const QString &linha : TextoContraValeFiscal(Numero, Data, Valor))
        if (!Untecf::ImprimirTextoNF(ecf, linha))
            return false; // the bound receipt stays open: the next document's opening unlocks it
    Untecf::FecharCupomNFV(ecf, rg());
    return true;
}

bool ContraValeFiscalRelGerencial(int Numero, const QDateTime &Data, Currency Valor)
{
    if (Numero <= 0)
        return false;
    const int ecf = MD->iECF;
    if (!Untecf::AbrirRelatorioDestravando(QStringLiteral("CONTRA-VALE"), rg()))
        return false;
    for (const QString &linha : TextoContraValeFiscal(Numero, Data, Valor))
        if (!Untecf::ImprTextoRelGerencial(ecf, linha)) {
            (void)Untecf::FuncFecharCupomNFV(ecf, rg());
            return false;
        }
    return Untecf::FuncFecharCupomNFV(ecf, rg());
}

bool ImprimirContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                              const QString &ValorPagto, int Tipo)
{
    switch (Tipo) {
    case 0: return ContraValeFiscalCNFV(Numero, Data, Valor, FormaPagto, ValorPagto);
    case 1: return ContraValeFiscalRelGerencial(Numero, Data, Valor);
    default: return false;
    }
}

bool ImprimirCancelamentoFiscal(const QString &Relatorio)
{
    TMD &md = *MD;
    const int ecf = md.iECF;
    const ClientDataSet &v = md.cdsVenda;
    if (!v.Active() || v.IsEmpty() || v.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() != QLatin1String("C"))
        return false;
    if (!Untecf::AbrirRelatorioDestravando(Relatorio, rg()))
        return false;
    const int tipo = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    QString titulo;
    switch (tipo) {
    case 1: titulo = QStringLiteral("CANCELAMENTO BALCAO"); break;
    case 2: titulo = QStringLiteral("CANCELAMENTO DELIVERY"); break;
    case 3: titulo = QStringLiteral("CANCELAMENTO MESA"); break;
    case 4: titulo = QStringLiteral("CANCELAMENTO CARTAO"); break;
    default: break;
    }
    QStringList l;
    l << (titulo.isEmpty() ? QString() : PadC(titulo, 24)) << kTracos48;
    l << QStringLiteral("PDV: ") + QString::number(md.iPDV_CODIGO).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" ABER: ")
             + QString::number(md.iCAI_ABERTURA) + QStringLiteral(" OPE: ") + AcertaTexto(md.sFUN_NOME, QLatin1Char('E'), 15);
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    QString linha = tipo == 3 ? hora + QLatin1Char(' ') : QStringLiteral("HR: ") + hora + QLatin1Char(' ');
    const ClientDataSet &it = md.cdsVendaItem;
    const int site = it.Active() && !it.IsEmpty() ? int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : 0;
    linha += TiraAcento(ObterNomeTipoVendaSite(site, tipo, 0));
    auto campo = [](const ClientDataSet &d, const char *nome) {
        return d.Active() && !d.IsEmpty() ? d.FieldByName(QString::fromLatin1(nome)).asString().trimmed() : QString();
    };
    switch (tipo) {
    case 1: linha += AcertaTexto(campo(md.cdsVendaBalcao, "VBA_CTRLALEAT"), QLatin1Char('D'), 6); break;
    case 2: linha += AcertaTexto(campo(md.cdsVendaDelivery, "VDE_NUMPEDIDO"), QLatin1Char('D'), 6); break;
    case 3:
        if (md.LerConfiguracao(QStringLiteral("CFG_MESAREA")).trimmed().toUpper() == QLatin1String("S"))
            linha += AcertaTexto(campo(md.cdsVendaMesa, "MES_CODIGO") + QLatin1Char('-') + campo(md.cdsVendaMesa, "VME_AREA"),
                                 QLatin1Char('D'), 6)
                     + QStringLiteral(" CT: ") + AcertaTexto(campo(md.cdsVendaMesa, "VME_CONTROLE"), QLatin1Char('D'), 4);
        else
            linha += AcertaTexto(campo(md.cdsVendaMesa, "MES_CODIGO"), QLatin1Char('D'), 4) + QStringLiteral(" CT: ")
                     + AcertaTexto(campo(md.cdsVendaMesa, "VME_CONTROLE"), QLatin1Char('D'), 6);
        break;
    case 4:
        linha += campo(md.cdsVendaCartao, "CAR_CODIGO") + QStringLiteral(" CT: ") + campo(md.cdsVendaCartao, "VCA_CONTROLE");
        break;
    default: break;
    }
    l << linha << kTracos48 << QStringLiteral(" ")
      << QStringLiteral("VALOR TOTAL: ") + v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency().format(QStringLiteral("###0.00"))
      << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("Assinatura Gerente");
    for (const QString &t : l)
        if (!Untecf::ImprTextoRelGerencial(ecf, t)) {
            (void)Untecf::FuncFecharCupomNFV(ecf, rg());
            return false;
        }
    return Untecf::FuncFecharCupomNFV(ecf, rg());
}

} // namespace Untfuncoes

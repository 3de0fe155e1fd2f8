// The credit voucher and the cancellation slip on the fiscal printer.
#include "fiscal/ecf/Untfuncoes_contravale.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {

const QString kTracos48(48, QLatin1Char('-'));

// The same denomination serves for opening and for closing a report, so every caller here takes it
// from one place.
QString rg() { return QStringLiteral("RG"); }

} // namespace

namespace Untecf {

// Each round tries to open, and on failure frees the printer and tries again. There is no limit of
// attempts: only a successful opening or the operator's "no" ends the loop. Denominacao reaches
// the printer only through the named opening; the plain one takes no name and no kind.
bool AbrirRelatorioDestravando(const QString &Relatorio, const QString &Denominacao)
{
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    for (;;) {
        // The condition groups as (ECF_MFD and a name) ? named : plain. With Relatorio
        // "CONTRA-VALE" on a printer without ECF_MFD the plain report is opened and the name is
        // dropped.
        const bool aberto = MDIdentity(md).dDadosECF.ECF_MFD && !Relatorio.isEmpty() ? AbrirRelGerencialMFD(ecf, Relatorio, Denominacao) : AbrirRelGerencial(ecf);
        if (aberto)
            return true;
        // The question below needs an answer, so keyboard and mouse are released before it is
        // asked.
        MDInput(md).DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?"), false, 1))
            return false;
        // What blocks the report decides the remedy: an open fiscal coupon is cancelled, anything
        // else is closed as a non-fiscal document. A "yes" can therefore cancel a coupon.
        if (CupomFiscalAberto(ecf))
            (void)CancelarCupom(ecf, true, QStringLiteral("0"), true, false); // the next opening tells
        else
            (void)FuncFecharCupomNFV(ecf, rg());
    }
}

} // namespace Untecf

namespace Untfuncoes {

// Only builds text and sends nothing to the printer. Number, time and amount come from the caller,
// the terminal and cash session from the loaded sale, and the store from the identity, so the sale
// must be loaded before the call.
QStringList TextoContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor)
{
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    QStringList l;
    // Without a configured heading its dashed line is left out too, and the voucher starts at the
    // store's name.
    const QString cabecalho = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_M1CABCVALE"));
    if (!cabecalho.isEmpty())
        l << PadC(cabecalho, 48) << kTracos48;
    // Only the two joined lines, address and city, are cut to 48 columns; the other store fields
    // go as they are stored.
    l << MDIdentity(md).sLOJ_RAZAOSOCIAL << MDIdentity(md).sLOJ_CNPJ << (MDIdentity(md).sLOJ_ENDERECO + QLatin1Char(' ') + MDIdentity(md).sLOJ_COMPL).left(48)
      << (MDIdentity(md).sLOJ_CIDADE + QLatin1Char('-') + MDIdentity(md).sLOJ_UF).left(48) << MDIdentity(md).sLOJ_FONE << kTracos48
      << PadC(QStringLiteral("CONTRA-VALE"), 48);
    // The date is the cash session's, and only the time comes from Data. With CAI_DATA on 2 May
    // and Data at 00:40 on 3 May, the line shows 02/05 and 00:40. Terminal 3 is written "03".
    l << QStringLiteral("PDV:") + QString::number(v.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()).rightJustified(2, QLatin1Char('0'))
             + QStringLiteral(" DATA: ") + v.FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
             + QStringLiteral(" ABER: ") + v.FieldByName(QStringLiteral("CAI_ABERTURA")).asString() + QString(8, QLatin1Char(' '))
             + QStringLiteral(" H: ") + Data.time().toString(QStringLiteral("hh:mm"));
    // Blank lines are a single space, not an empty text; the three before the last line leave room
    // for the signature.
    l << QStringLiteral("Numero: ") + QString::number(Numero) << QStringLiteral(" ")
      << QStringLiteral("Valor.: ") + Valor.format(MDIdentity(md).sMOE_SIMBOLO + QStringLiteral(" ###,##0.00")) << QStringLiteral(" ")
      << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("assinatura/carimbo");
    return l;
}

// The serial number, CCF and COO of the loaded sale tie the receipt to its coupon, so the record
// set must still stand on that sale. True means that every line was accepted; the closing has no
// part in the result.
bool ContraValeFiscalCNFV(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                          const QString &ValorPagto)
{
    // Checked before the printer is touched, so a voucher without a number opens nothing.
    if (Numero <= 0)
        return false;
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    const ClientDataSet &v = MDVenda(md).cdsVenda;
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

// Needs no coupon data to open, unlike the bound receipt, and may ask the operator to unlock the
// printer. Here the closing decides the result: a report that does not close counts as not
// printed.
bool ContraValeFiscalRelGerencial(int Numero, const QDateTime &Data, Currency Valor)
{
    if (Numero <= 0)
        return false;
    const int ecf = MDIdentity->iECF;
    if (!Untecf::AbrirRelatorioDestravando(QStringLiteral("CONTRA-VALE"), rg()))
        return false;
    // A refused line closes the report at once, so that it does not stay open and block the next
    // document.
    for (const QString &linha : TextoContraValeFiscal(Numero, Data, Valor))
        if (!Untecf::ImprTextoRelGerencial(ecf, linha)) {
            (void)Untecf::FuncFecharCupomNFV(ecf, rg());
            return false;
        }
    return Untecf::FuncFecharCupomNFV(ecf, rg());
}

// FormaPagto and ValorPagto matter only to kind 0; the management report ignores them.
bool ImprimirContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                              const QString &ValorPagto, int Tipo)
{
    switch (Tipo) {
    case 0: return ContraValeFiscalCNFV(Numero, Data, Valor, FormaPagto, ValorPagto);
    case 1: return ContraValeFiscalRelGerencial(Numero, Data, Valor);
    default: return false;
    }
}

// Sale type, read once, picks both the title and the identification after the time. All text is
// gathered first and sent line by line to the report already opened.
bool ImprimirCancelamentoFiscal(const QString &Relatorio)
{
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    // The record set is tested for being open and filled before its field is read, and all this
    // comes before the opening, so a sale that is not cancelled never reaches the printer.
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
    // An unknown sale type keeps an empty line in place of the title.
    l << (titulo.isEmpty() ? QString() : PadC(titulo, 24)) << kTracos48;
    l << QStringLiteral("PDV: ") + QString::number(MDIdentity(md).iPDV_CODIGO).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" ABER: ")
             + QString::number(MDIdentity(md).iCAI_ABERTURA) + QStringLiteral(" OPE: ") + AcertaTexto(MDIdentity(md).sFUN_NOME, QLatin1Char('E'), 15);
    const QString hora = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    // A table sale drops the "HR: " prefix, which gives its longer identification four more
    // columns: "14:05 " instead of "HR: 14:05 ".
    QString linha = tipo == 3 ? hora + QLatin1Char(' ') : QStringLiteral("HR: ") + hora + QLatin1Char(' ');
    const ClientDataSet &it = MDVenda(md).cdsVendaItem;
    // The site type comes from the item the record set stands on; without items it is 0.
    const int site = it.Active() && !it.IsEmpty() ? int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : 0;
    linha += TiraAcento(ObterNomeTipoVendaSite(site, tipo, 0));
    // A detail set that is closed or empty gives an empty text, so the slip is still printed, with
    // that identification blank.
    auto campo = [](const ClientDataSet &d, const char *nome) {
        return d.Active() && !d.IsEmpty() ? d.FieldByName(QString::fromLatin1(nome)).asString().trimmed() : QString();
    };
    switch (tipo) {
    case 1: linha += AcertaTexto(campo(MDVenda(md).cdsVendaBalcao, "VBA_CTRLALEAT"), QLatin1Char('D'), 6); break;
    case 2: linha += AcertaTexto(campo(MDVenda(md).cdsVendaDelivery, "VDE_NUMPEDIDO"), QLatin1Char('D'), 6); break;
    case 3:
        // The widths asked for add up to 10 either way: 6 for table and area with 4 for the
        // control, or 4 for the table alone with 6 for the control.
        if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESAREA")).trimmed().toUpper() == QLatin1String("S"))
            linha += AcertaTexto(campo(MDVenda(md).cdsVendaMesa, "MES_CODIGO") + QLatin1Char('-') + campo(MDVenda(md).cdsVendaMesa, "VME_AREA"),
                                 QLatin1Char('D'), 6)
                     + QStringLiteral(" CT: ") + AcertaTexto(campo(MDVenda(md).cdsVendaMesa, "VME_CONTROLE"), QLatin1Char('D'), 4);
        else
            linha += AcertaTexto(campo(MDVenda(md).cdsVendaMesa, "MES_CODIGO"), QLatin1Char('D'), 4) + QStringLiteral(" CT: ")
                     + AcertaTexto(campo(MDVenda(md).cdsVendaMesa, "VME_CONTROLE"), QLatin1Char('D'), 6);
        break;
    case 4:
        linha += campo(MDVenda(md).cdsVendaCartao, "CAR_CODIGO") + QStringLiteral(" CT: ") + campo(MDVenda(md).cdsVendaCartao, "VCA_CONTROLE");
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
